#pragma once
// The finale's camera: two crashes are heard at 1.1 s and 1.6 s; from 3 s on it turns towards the yaw
// Angle, and as it comes round it retargets twice (to 95, then 90 degrees) to follow the car away.
#include "platform/core/Behaviour.h"

namespace hush {

class CameraFinish : public Behaviour {
public:
    void Update() override;

    float Angle = 0;      // target yaw in degrees; the scene sets the first
    float Speed = 0.3f;   // share of the remaining turn covered per second
    int State = 0;
    int State2 = 0;       // first crash played
    int State3 = 0;       // second crash played
    float Time1 = 3.0f;   // seconds before the turn starts
    float Time2 = 1.1f;   // seconds before the first crash

    static void Register();
};

}  // namespace hush
