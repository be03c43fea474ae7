/*
 * Swaps the smashed object for its pieces; both kinds share this method and differ only in the
 * prefab and offset their constructors pass.
 */
#include "world/ActionBochka.h"

#include "platform/core/Engine.h"
#include "world/WorldCalls.h"

namespace hush {

void ActionBochka::TakeObject() {
    if (SoundKick && Player) CallGrandmother(Player->transform.position());
    Vector3 at = transform().position();
    engine().Instantiate(pieces_, at + offset_, Quaternion::identity());
    PlaySound("Sound/breakwood", at);
    SetNavArea(gameObject(), true);
    engine().Destroy(&gameObject());
}

void ActionBochka::Register() {
    static const bool done = [] {
        RegisterFamily<ActionBochka>("ActionBochka", false).Field("SoundKick", &ActionBochka::SoundKick);
        // SoundKick belongs to the base, so the cast makes its pointer a member pointer of
        // ActionBox.
        RegisterFamily<ActionBox>("ActionBox", false).Field("SoundKick", static_cast<bool ActionBox::*>(&ActionBochka::SoundKick));
        return true;
    }();
    (void)done;
}

}  // namespace hush
