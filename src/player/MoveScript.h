#pragma once
// Carries the on-screen controls into the controller on the same object, each frame: the joystick
// "Fixed Joystick" (which also takes the keyboard and the gamepad's left stick) into RunAxis, frozen while
// the player hides, and the look field "TouchField" (touch drag, captured mouse, right stick) into the look.
#include "platform/core/Behaviour.h"

namespace hush {

class FirstPersonController;
class FixedTouchField;

class MoveScript : public Behaviour {
public:
    void Start() override;
    void Update() override;

    GameObject* MoveJoystick = nullptr;  // "Fixed Joystick"
    GameObject* JumpButton = nullptr;    // "JoyButton": found, not used (the player never jumps)
    GameObject* TouchField = nullptr;    // "TouchField"
    int State = 0;
    float TimerAchiev = 0;

    static void Register();

private:
    FirstPersonController* controller_ = nullptr;
    FixedTouchField* touchField_ = nullptr;
};

}  // namespace hush
