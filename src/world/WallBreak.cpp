/*
 * Breaks the wall: noise, rubble, an opened path, then removal.
 */
#include "world/WallBreak.h"

#include "platform/core/Engine.h"
#include "world/WorldCalls.h"

namespace hush {

void WallBreak::TakeObject() {
    PlaySound("Sound/wallBreak");
    if (Player) CallGrandmother(Player->transform.position());
    engine().Instantiate("WallEmu", transform().position() + Vector3{0.26f, 1.5f, 0}, Quaternion::identity());
    // Opened while the wall still exists, since the NavArea is looked up on this very object.
    SetNavArea(gameObject(), true);
    engine().Destroy(&gameObject());
}

void WallBreak::Register() {
    static const bool done = (RegisterFamily<WallBreak>("WallBreak", false), true);
    (void)done;
}

}  // namespace hush
