#pragma once
// A name only: a door component that scenes may carry and that does nothing.
#include "platform/core/Behaviour.h"

namespace hush {

class DoorPistol : public Behaviour {
public:
    static void Register();
};

}  // namespace hush
