#pragma once
// Removes its object after DestroyTimer seconds of game time: for one-shot sounds, icons and debris.
#include "platform/core/Behaviour.h"

namespace hush {

class Destroy : public Behaviour {
public:
    void Update() override;

    float DestroyTimer = 0;

    static void Register();
};

}  // namespace hush
