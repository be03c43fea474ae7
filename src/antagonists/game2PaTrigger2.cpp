/*
 * Signals HumanPa through its static state when the player enters, and stays in place to do so
 * again.
 */
#include "antagonists/game2PaTrigger2.h"

#include "antagonists/CameraZone.h"
#include "antagonists/HumanPa.h"
#include "platform/core/Registry.h"

namespace hush {

void game2PaTrigger2::Start() { HideOwnMesh(gameObject()); }

void game2PaTrigger2::OnTriggerEnter(GameObject& other) {
    // While CameraPosition is unset, an entry is dropped, not remembered for later.
    if (other.CompareTag("Player") && HumanPa::CameraPosition) HumanPa::State2 = 1;
}

void game2PaTrigger2::Register() {
    static const bool done = (Registry::Instance().Add<game2PaTrigger2>("game2PaTrigger2"), true);
    (void)done;
}

}  // namespace hush
