/*
 * Treats each tap as a fitting pass followed by a checking pass, with the fitted parts counted in
 * the global record. Fitting empties the hand, so a tap that fits the last part still ends at the
 * key message, and the escape needs another tap with the key held.
 */
#include "world/ActionCar.h"

#include "menus/SaveLoadG.h"
#include "platform/core/Engine.h"
#include "player/ItemPickup.h"
#include "state/VariblesGlobal.h"
#include "world/WorldCalls.h"

namespace hush {

void ActionCar::Start() {
    ClickPickup::Start();
    NormalCar1_FrontLeftWheel = engine().FindRequired("NormalCar1_FrontLeftWheel", gameObject().name);
    NormalCar1_FrontRightWheel = engine().FindRequired("NormalCar1_FrontRightWheel", gameObject().name);
    if (NormalCar1_FrontLeftWheel) NormalCar1_FrontLeftWheel->SetActive(false);
    if (NormalCar1_FrontRightWheel) NormalCar1_FrontRightWheel->SetActive(false);
    // The counts outlive a scene load, so they return to zero together with the hidden wheels;
    // otherwise the car would claim parts it does not show.
    VariblesGlobal::carKoleso = 0;
    VariblesGlobal::carBenzin = 0;
}

void ActionCar::SoundComplete() { PlaySound("Sound/SoundComplete"); }

void ActionCar::TakeObject() {
    using VG = VariblesGlobal;
    // Fitting runs first and falls through to the checks, so every part fitted is followed by what is
    // still missing.
    if (VG::SelectObject == "wheel1") {
        if (NormalCar1_FrontLeftWheel) NormalCar1_FrontLeftWheel->SetActive(true);
        ++VG::carKoleso;
        VG::SelectObject.clear();
        SoundComplete();
    }
    if (VG::SelectObject == "wheel2") {
        if (NormalCar1_FrontRightWheel) NormalCar1_FrontRightWheel->SetActive(true);
        ++VG::carKoleso;
        VG::SelectObject.clear();
        SoundComplete();
    }
    if (VG::SelectObject == "jerrycan") {
        ++VG::carBenzin;
        VG::SelectObject.clear();
        SoundComplete();
    }
    // One wheel leaves carKoleso at 1 and shows Text5; at 2 the petrol check takes over.
    if (VG::carKoleso <= 1) return ShowInfoText("Text5");
    if (VG::carBenzin == 0) return ShowInfoText("Text6");
    if (VG::SelectObject != "keycar") return ShowInfoText("Text7");

    // A Level of 0 becomes 1, while 2 or more is kept, so an escape here never lowers progress.
    if (VG::Level <= 1) {
        VG::Level = 1;
        SaveLoadG::SaveData();
    }
    CreateUnderCanvas("UI/PanelLoad", "PanelLoad");
    SoundComplete();
    // Set after the save above, which is skipped for a higher Level, so it needs the save that
    // follows.
    VG::Achievement1 = 1;
    SaveLoadG::SaveData();
    engine().LoadScene("final");
}

void ActionCar::Register() {
    static const bool done = [] {
        RegisterFamily<ActionCar>("ActionCar", false)
            .Field("NormalCar1_FrontLeftWheel", &ActionCar::NormalCar1_FrontLeftWheel)
            .Field("NormalCar1_FrontRightWheel", &ActionCar::NormalCar1_FrontRightWheel)
            .Action("SoundComplete", &ActionCar::SoundComplete);
        return true;
    }();
    (void)done;
}

}  // namespace hush
