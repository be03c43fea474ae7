/*
 * Holds the global tCanvasUpDown at 1 from the player's entry into the trigger volume until the
 * exit; other objects are ignored.
 */
#include "antagonists/Ventilyaciya.h"

#include "antagonists/CameraZone.h"
#include "platform/core/Registry.h"
#include "state/VariblesGlobal.h"

namespace hush {

void Ventilyaciya::Start() { HideOwnMesh(gameObject()); }

void Ventilyaciya::OnTriggerEnter(GameObject& other) {
    // A plain value, not a count, so a single exit undoes repeated entries.
    if (other.CompareTag("Player")) VariblesGlobal::tCanvasUpDown = 1;
}

void Ventilyaciya::OnTriggerExit(GameObject& other) {
    if (other.CompareTag("Player")) VariblesGlobal::tCanvasUpDown = 0;
}

void Ventilyaciya::Register() {
    static const bool done = [] {
        Registry::Instance().Add<Ventilyaciya>("Ventilyaciya");
        return true;
    }();
    (void)done;
}

}  // namespace hush
