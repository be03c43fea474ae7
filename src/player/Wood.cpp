/*
 * Swaps the nailed board for the loose one: PressAccepted checks the selected item and TakeObject
 * makes the exchange.
 */
#include "player/Wood.h"

#include "platform/core/Engine.h"
#include "player/ItemPickup.h"
#include "state/VariblesGlobal.h"

namespace hush {

void Wood::Start() {
    ClickPickup::Start();
    gm_wood = engine().FindRequired("gm_wood", gameObject().name);
    // Hidden at start whatever state the scene gave it.
    if (gm_wood) gm_wood->SetActive(false);
}

bool Wood::PressAccepted() {
    if (VariblesGlobal::SelectObject == "Saw") return true;
    ShowInfoText("Text8");
    return false;
}

void Wood::TakeObject() {
    // A missing loose board does not stop this one from being removed.
    if (gm_wood) gm_wood->SetActive(true);
    engine().Destroy(&gameObject());
}

void Wood::Register() {
    static const bool done = [] {
        RegisterFamily<Wood>("Wood", false).Field("gm_wood", &Wood::gm_wood);
        return true;
    }();
    (void)done;
}

}  // namespace hush
