#pragma once
// The camera warning icon made by the camera zones: it pulses between 140 and 180 reference pixels at 70
// per second. The step changes sign only at the turning points, so a slow frame may overshoot slightly.
#include "platform/core/Behaviour.h"

namespace hush {

class IcoCamera : public Behaviour {
public:
    void Update() override;

    int State = 0;
    float Size = 140.0f;
    float SizePlus = 0;

    static void Register();
};

}  // namespace hush
