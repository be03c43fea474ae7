#pragma once
// Lines up the publisher's buttons of a screen: its shown children, in order, one below the other from
// its top-right corner, `spacing` apart. The channel decides which buttons show, so a hidden one must
// leave no gap. Runs after every frame step, so a button shown or hidden this frame is placed at once.
#include "platform/core/Behaviour.h"

namespace hush {

class PublisherButtonStack : public Behaviour {
public:
    void LateUpdate() override;

    float spacing = 16;

    static void Register();
};

}  // namespace hush
