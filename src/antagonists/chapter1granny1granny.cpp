/*
 * Turns the figure to the player every frame and plays her attack once the camera sets the shared
 * static Action to 1.
 */
#include "antagonists/chapter1granny1granny.h"

#include "platform/core/Engine.h"
#include "state/VariblesGlobal.h"

namespace hush {

void chapter1granny1granny::Start() {
    if (VariblesGlobal::BadEndNumber != 0) {
        engine().Destroy(&gameObject());
        return;
    }
    // A static outlives the scene, so a cue left from an earlier run would make her strike at
    // once.
    Action = 0;
}

void chapter1granny1granny::Update() {
    TurnToPlayer();
    if (Action == 1) SetAnimate("attack");
}

void chapter1granny1granny::Register() {
    static const bool done = [] {
        RegisterFigure<chapter1granny1granny>("chapter1granny1granny").Static("Action", &chapter1granny1granny::Action);
        return true;
    }();
    (void)done;
}

}  // namespace hush
