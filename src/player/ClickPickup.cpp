#include "player/ClickPickup.h"

#include "platform/core/Engine.h"
#include "platform/ui/EventSystem.h"

namespace hush {

namespace {
constexpr float kTolerance = 1e-4f;
}

bool ReleasedOnDropButton() {
    ui::EventSystem* ui = ui::EventSystem::Current();
    if (!ui || !ui->IsPointerOverUI()) return false;
    GameObject* selected = ui->selected();
    return selected && selected->name == "IcoDropDown";
}

bool PressedOnControl() {
    ui::EventSystem* ui = ui::EventSystem::Current();
    return ui && ui->PressedOnControl();
}

void ClickPickup::Start() { Player = engine().FindRequired("FPSController", gameObject().name); }

bool ClickPickup::WithinReach() const {
    return Vector3::Distance(Player->transform.position(), transform().position()) <= reach_ + kTolerance;
}

void ClickPickup::OnPointerDown() {
    pressAccepted_ = false;
    if (!Player || PressedOnControl() || !WithinReach()) return;
    if (!PressAccepted()) return;
    clickTime = Time::time();
    pressAccepted_ = true;
}

void ClickPickup::OnPointerUp() {
    if (!Player) return;
    ClickUI = false;
    if (variant_ == ClickVariant::Guarded && ReleasedOnDropButton()) ClickUI = true;
    // A timed tap needs its own press accepted: clickTime alone (0 at scene start, or an older press) would
    // let a release shortly after the start, or after an earlier tap, count for a press made out of reach.
    bool inTime = variant_ == ClickVariant::ReachOnly ||
                  (pressAccepted_ && Time::time() - clickTime <= kClickWindow + kTolerance);
    pressAccepted_ = false;
    if (inTime && !ClickUI && !PressedOnControl() && WithinReach()) TakeObject();
}

}  // namespace hush
