/*
 * Moves the grandfather's figure through a chain kept in the static Action: 1 walks, 2 searches, 3
 * idles. chapter1grandpa1 sets 1 at the blow, and the two timers here do the rest; until then the
 * figure only turns to the player.
 */
#include "antagonists/chapter1grandpa1grandpa.h"

#include "platform/core/Engine.h"
#include "state/VariblesGlobal.h"

namespace hush {

void chapter1grandpa1grandpa::Start() {
    if (VariblesGlobal::BadEndNumber != 1) {
        engine().Destroy(&gameObject());
        return;
    }
    Action = 0;
    Pos = transform().position();
}

void chapter1grandpa1grandpa::Update() {
    TurnToPlayer();
    const float dt = Time::deltaTime();
    // Tested in this order, so the walk's last frame already searches.
    if (Action == 1) {
        SetAnimate("walk");
        // Pos starts from the place stored at Start and overwrites the transform during the walk,
        // so any other shift of the figure in that time is lost.
        Pos.z -= kWalkSpeed * dt;
        Timer1 -= dt;
        if (Timer1 <= 0) Action = 2;
        transform().SetPosition(Pos);
    }
    if (Action == 2) {
        SetAnimate("search");
        Timer2 -= dt;
        if (Timer2 <= 0) Action = 3;
    }
    // Nothing here leaves 3, so the idle flag is asked for every frame until Action is set from
    // outside.
    if (Action == 3) SetAnimate("idle");
}

void chapter1grandpa1grandpa::Register() {
    static const bool done = [] {
        RegisterFigure<chapter1grandpa1grandpa>("chapter1grandpa1grandpa")
            .Field("Timer1", &chapter1grandpa1grandpa::Timer1)
            .Field("Timer2", &chapter1grandpa1grandpa::Timer2)
            .Field("Pos", &chapter1grandpa1grandpa::Pos)
            .Static("Action", &chapter1grandpa1grandpa::Action);
        return true;
    }();
    (void)done;
}

}  // namespace hush
