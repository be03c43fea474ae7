/*
 * Runs a cabinet the player can hide in. PressAccepted decides whether a press counts, and
 * TakeObject leads to HideMe, which puts up the button to come out, marks the player hidden in
 * VariblesGlobal and turns on the cabinet's camera. Start must have found that camera first,
 * because HideMe and the button both use it.
 */
#include "antagonists/CameraHide.h"

#include "antagonists/HumanMa.h"
#include "antagonists/ShowMe.h"
#include "menus/VariblesGlobalText.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/Camera.h"
#include "state/InfoBox.h"
#include "state/VariblesGlobal.h"

namespace hush {

using VG = VariblesGlobal;

void CameraHide::Start() {
    ClickPickup::Start();
    Cam = gameObject().GetComponent<Camera>();
    // Without a camera the cabinet still hides the player, but the view does not change.
    if (!Cam) Log::Error(Str("CameraHide on '", gameObject().name, "': no camera on the cabinet"));
    else Cam->SetEnabled(false);
}

bool CameraHide::PressAccepted() {
    if (VG::MaSee == 0 && VG::PaSee == 0) return true;
    // The lookup keeps repeated presses from stacking message boxes.
    if (!engine().Find("infobox")) ShowInfoBox(VariblesGlobalText::Text4);
    return false;
}

void CameraHide::HideMe() {
    // A tap on the cabinet from inside it (the world behind the cabinet view is still tappable) must not
    // hide the player twice.
    if (engine().Find("icoShowMe")) return;
    // Range leaves out its upper end, so it gives 0, 1 or 2 and the call comes one time in three.
    // PositionGo is static, so no reference to her is needed.
    if (CallGrandMA && Random::Range(0, 3) == 0 && Player) HumanMa::PositionGo = Player->transform.position();
    if (GameObject* canvas = engine().FindRequired("Canvas", gameObject().name)) {
        if (GameObject* button = engine().Instantiate("UI/icoShowMe", &canvas->transform)) {
            // The check at the top of HideMe searches for this exact name.
            button->name = "icoShowMe";
            if (ShowMe* show = button->GetComponent<ShowMe>()) show->Cam = Cam;
            else Log::Error("UI/icoShowMe: no ShowMe component");
        }
    }
    engine().Instantiate("Sound/SoundCabinet");
    VG::PlayerHide = 1;
    if (Cam) Cam->SetEnabled(true);
}

void CameraHide::Register() {
    static const bool done = [] {
        RegisterFamily<CameraHide>("CameraHide", false)
            .Field("Cam", &CameraHide::Cam)
            .Field("CallGrandMA", &CameraHide::CallGrandMA)
            .Action("HideMe", &CameraHide::HideMe);
        return true;
    }();
    (void)done;
}

}  // namespace hush
