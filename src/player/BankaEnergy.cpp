/*
 * Handles taking an energy can: it raises the shared count, updates the parts of the HUD that are
 * present, and destroys the can last.
 */
#include "player/BankaEnergy.h"

#include <string>

#include "platform/core/Engine.h"
#include "player/ItemPickup.h"
#include "state/DisplayText.h"
#include "state/VariblesGlobal.h"

namespace hush {

void BankaEnergy::TakeObject() {
    Engine& e = engine();
    VariblesGlobal::BankaEnergy += 1;
    if (GameObject* text = e.Find("TextBankaEnergy")) SetDisplayedText(*text, std::to_string(VariblesGlobal::BankaEnergy));
    // No message is started while an "infobox" object exists, and the can is still taken.
    if (!e.Find("infobox") && StateMessage == 0) {
        StateMessage = 1;
        ShowInfoText("Text57");
    }
    // The name given to the new button is the one searched for here, so a later can finds it
    // instead of adding another.
    if (!e.Find("IcoBankaEnergy")) {
        if (GameObject* canvas = e.FindRequired("Canvas", gameObject().name))
            if (GameObject* button = e.Instantiate("UI/IcoBankaEnergy", &canvas->transform)) button->name = "IcoBankaEnergy";
    }
    e.Destroy(&gameObject());
}

void BankaEnergy::Register() {
    static const bool done = [] {
        RegisterFamily<BankaEnergy>("BankaEnergy", false).Field("StateMessage", &BankaEnergy::StateMessage);
        return true;
    }();
    (void)done;
}

}  // namespace hush
