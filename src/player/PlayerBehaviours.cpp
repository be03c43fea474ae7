/*
 * Makes the player's scripts known to the engine by calling each one's own registration function
 * in turn, with no state kept here.
 */
#include "player/PlayerBehaviours.h"

#include "player/BankaEnergy.h"
#include "player/CameraLadderDefaultPos.h"
#include "player/CaptionBoard.h"
#include "player/ControlKeys.h"
#include "player/FirstPersonController.h"
#include "player/FixedButton.h"
#include "player/FixedTouchField.h"
#include "player/Gvozi.h"
#include "player/IcoBankaEnergy.h"
#include "player/IcoCamera.h"
#include "player/IcoDown.h"
#include "player/IcoDropDown.h"
#include "player/IcoSetup.h"
#include "player/ItemPickup.h"
#include "player/MeHuman.h"
#include "player/MoveScript.h"
#include "player/RadioAchiv.h"
#include "player/Reticle.h"
#include "player/TouchFade.h"
#include "player/Wood.h"
#include "player/ladder.h"

namespace hush {

// This function has no once-only guard of its own. Calling it twice is harmless only while each
// callee guards itself, as Reticle, Wood and ladder do with a static that runs their registration
// a single time. A new behaviour added to the list needs the same pattern.
void RegisterPlayerBehaviours() {
    MeHuman::Register();
    FirstPersonController::Register();
    MoveScript::Register();
    FixedTouchField::Register();
    FixedButton::Register();
    RegisterItemPickups();
    Gvozi::Register();
    Wood::Register();
    RadioAchiv::Register();
    BankaEnergy::Register();
    IcoDropDown::Register();
    IcoDown::Register();
    IcoBankaEnergy::Register();
    IcoSetup::Register();
    IcoCamera::Register();
    ladder::Register();
    CameraLadderDefaultPos::Register();
    CaptionBoard::Register();
    Reticle::Register();
    TouchFade::Register();
    ControlKeys::Register();
}

}  // namespace hush
