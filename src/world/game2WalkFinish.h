#pragma once
// The bridge's finale: the walker heads for "SphereWalk" while "CameraWalk" sweeps its look target up the
// road for 2 s (30 units per second, rising); from then on the camera follows "CopCar". Plays only after the
// bridge escape; otherwise it removes itself and its camera at scene start.
#include "platform/core/Behaviour.h"
#include "platform/core/ObjectRef.h"

namespace hush {

class NavAgent;

class game2WalkFinish : public Behaviour {
public:
    void Start() override;
    void Update() override;
    std::string ValidateSceneValues() const override;

    ComponentRef<NavAgent> navMeshAgent;  // the walker's own agent when the scene names none
    ObjectRef CameraLookWalk;
    ObjectRef CameraWalk;
    ObjectRef CopCar;
    float Timer1 = 2.0f;  // the sweep up the road
    float CamX1 = 0;      // the look target's x and y
    float CamY1 = 0;
    int State1 = 0;
    int State2 = 1;

    static void Register();
};

}  // namespace hush
