/*
 * Counts the charge before anything else, so a missing counter or an occupied info box never costs
 * the player the shot.
 */
#include "world/Battery.h"

#include <string>

#include "platform/core/Engine.h"
#include "player/ItemPickup.h"
#include "state/DisplayText.h"
#include "state/VariblesGlobal.h"
#include "state/infoboxText.h"

namespace hush {

void Battery::TakeObject() {
    ++VariblesGlobal::Ammo;
    if (GameObject* counter = engine().Find("IcoBulletText")) SetDisplayedText(*counter, std::to_string(VariblesGlobal::Ammo));
    // While another box shows, this message is skipped and StateMessage stays 0; the charge is
    // removed either way.
    if (!engine().Find("infobox") && !infoboxText::Showing() && StateMessage == 0) {
        StateMessage = 1;
        ShowInfoText("Text2");
    }
    engine().Destroy(&gameObject());
}

void Battery::Register() {
    static const bool done = (RegisterFamily<Battery>("Battery", false).Field("StateMessage", &Battery::StateMessage), true);
    (void)done;
}

}  // namespace hush
