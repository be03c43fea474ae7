/*
 * Feeds the touch controls to the FirstPersonController on the same object. Start finds the
 * controls and keeps the controller and the touch field; Update then copies the joystick's
 * direction into RunAxis and the drag into LookAxis each frame, or does nothing without a
 * controller.
 */
#include "player/MoveScript.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/ui/Joystick.h"
#include "player/FirstPersonController.h"
#include "player/FixedTouchField.h"
#include "state/VariblesGlobal.h"

namespace hush {

void MoveScript::Start() {
    const std::string& me = gameObject().name;
    controller_ = gameObject().GetComponent<FirstPersonController>();
    MoveJoystick = engine().FindRequired("Fixed Joystick", me);
    JumpButton = engine().FindRequired("JoyButton", me);
    TouchField = engine().FindRequired("TouchField", me);
    if (TouchField) touchField_ = TouchField->GetComponent<FixedTouchField>();
}

void MoveScript::Update() {
    if (!controller_) return;
    // Stays zero while the player is hidden or the joystick is missing, and is still written, so
    // the controller does not keep running in the last direction. Looking around is not blocked by
    // hiding.
    Vector2 run{};
    if (VariblesGlobal::PlayerHide == 0 && MoveJoystick)
        if (auto* joystick = MoveJoystick->GetComponent<ui::Joystick>()) run = joystick->Direction();
    controller_->RunAxis = run;
    controller_->m_MouseLook.LookAxis = touchField_ ? touchField_->TouchDist : Vector2{};
}

void MoveScript::Register() {
    static const bool done = [] {
        Registry::Instance()
            .Add<MoveScript>("MoveScript")
            .Field("MoveJoystick", &MoveScript::MoveJoystick)
            .Field("JumpButton", &MoveScript::JumpButton)
            .Field("TouchField", &MoveScript::TouchField)
            .Field("State", &MoveScript::State)
            .Field("TimerAchiev", &MoveScript::TimerAchiev);
        return true;
    }();
    (void)done;
}

}  // namespace hush
