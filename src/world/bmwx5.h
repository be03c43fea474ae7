#pragma once
// The finale's car, driving off along +x: it gathers 3 units per second each second up to 60.
#include "platform/core/Behaviour.h"

namespace hush {

class bmwx5 : public Behaviour {
public:
    void Update() override;

    float Speed = 0;  // units per second

    static constexpr float kTopSpeed = 60.0f;
    static constexpr float kAcceleration = 3.0f;

    static void Register();
};

}  // namespace hush
