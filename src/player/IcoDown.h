#pragma once
// The crouch and stand-up buttons ("IcoDown" while standing, "IcoUp" while crouching). The posture goes
// into VariblesGlobal::PositionUP, which the controller reads for the speed. Crouching shrinks the body to
// 0.2 about its centre, so the player sinks onto the floor, and raises the drop point by 0.7 to keep dropped
// items near the same place; standing reverses both and lifts the body clear of the floor. Under a roof too
// low for the standing body (the duct) the player stays crouched.
#include "platform/core/Behaviour.h"
#include "platform/core/ObjectRef.h"

namespace hush {

class IcoDown : public Behaviour {
public:
    void Start() override;

    void HumanDown();
    void HumanUp();

    ObjectRef Player;
    ObjectRef FPSimpulse;
    ObjectRef icoUp;
    ObjectRef icoDown;
    bool PositionUP = true;

    // Body heights of the two postures (a crouched capsule is never shorter than twice its radius).
    static constexpr float kCrouchHeight = 0.2f;
    static constexpr float kStandHeight = 1.8f;

    static void Register();
};

}  // namespace hush
