/*
 * A tap shows the info text, sets game2_Gvozdi to 1 and removes the object from the world.
 */
#include "player/Gvozi.h"

#include "platform/core/Engine.h"
#include "player/ItemPickup.h"
#include "state/VariblesGlobal.h"

namespace hush {

void Gvozi::TakeObject() {
    ShowInfoText("Text45");
    VariblesGlobal::game2_Gvozdi = 1;
    engine().Destroy(&gameObject());
}

void Gvozi::Register() {
    static const bool done = (RegisterFamily<Gvozi>("Gvozi", false), true);
    (void)done;
}

}  // namespace hush
