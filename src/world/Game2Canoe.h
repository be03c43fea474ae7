#pragma once
// The canoe's finale: the canoe paddles off to "SphereCanoe" while "CameraCanoe" sweeps its look target
// upstream for 4 s (40 units per second, rising), holds 3 s, and sweeps back for 3 s (48 units per second,
// sinking) to watch the canoe go. Plays only after the canoe escape; otherwise it removes itself and its
// camera at scene start, so the walk's camera is the one on screen.
#include "platform/core/Behaviour.h"
#include "platform/core/ObjectRef.h"

namespace hush {

class NavAgent;

class Game2Canoe : public Behaviour {
public:
    void Start() override;
    void Update() override;
    std::string ValidateSceneValues() const override;

    ComponentRef<NavAgent> navMeshAgent;  // the canoe's own agent when the scene names none
    ObjectRef CameraCanoe;
    ObjectRef CameraLookCanoe;
    float Timer1 = 4.0f;  // the sweep upstream
    float Timer2 = 3.0f;  // the hold
    float Timer3 = 3.0f;  // the sweep back
    float CamX1 = 0;      // the look target's x and y
    float CamY1 = 0;
    int State1 = 0;
    int State2 = 1;
    int State3 = 1;

    static void Register();

private:
    void PlaceTarget();
};

}  // namespace hush
