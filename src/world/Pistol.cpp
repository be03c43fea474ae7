/*
 * Puts the gun in the hand through the shared SelectObject.
 */
#include "world/Pistol.h"

#include "platform/core/Engine.h"
#include "player/ItemPickup.h"
#include "state/VariblesGlobal.h"

namespace hush {

void Pistol::TakeObject() {
    VariblesGlobal::SelectObject = "Pistol";
    if (StateText == 0) {
        StateText = 1;
        ShowInfoText("Text3");
    }
    // Hidden, not destroyed, so StateText survives and a second taking stays silent.
    gameObject().SetActive(false);
}

void Pistol::Register() {
    static const bool done = (RegisterFamily<Pistol>("Pistol", true).Field("StateText", &Pistol::StateText), true);
    (void)done;
}

}  // namespace hush
