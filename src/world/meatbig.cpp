/*
 * Moves the single existing "gm_meat" one unit below this object on each cut rather than creating
 * a new piece.
 */
#include "world/meatbig.h"

#include "platform/core/Engine.h"
#include "world/WorldCalls.h"

namespace hush {

void meatbig::TakeObject() {
    PlaySound("Sound/SoundPut");
    if (GameObject* meat = engine().Find("gm_meat")) meat->transform.SetPosition(transform().position() - Vector3{0, 1, 0});
}

void meatbig::Register() {
    static const bool done = (RegisterFamily<meatbig>("meatbig", false), true);
    (void)done;
}

}  // namespace hush
