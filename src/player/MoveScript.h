#pragma once
// Carries the on-screen controls into the controller on the same object, each frame: the joystick
// "Fixed Joystick" (which also takes the keyboard and the gamepad's left stick) into RunAxis, frozen while
// the player hides, and the look field "TouchField" (touch drag, captured mouse, right stick) into the look.
#include "platform/core/Behaviour.h"
#include "platform/core/ObjectRef.h"

namespace hush {

class FirstPersonController;
class FixedTouchField;

class MoveScript : public Behaviour {
public:
    void Start() override;
    void Update() override;

    ObjectRef MoveJoystick;  // "Fixed Joystick"
    ObjectRef JumpButton;    // "JoyButton": found, not used (the player never jumps)
    ObjectRef TouchField;    // "TouchField"
    int State = 0;
    float TimerAchiev = 0;

    static void Register();

private:
    ComponentRef<FirstPersonController> controller_;
    ComponentRef<FixedTouchField> touchField_;
};

}  // namespace hush
