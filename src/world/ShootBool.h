#pragma once
// A marker component without fields or behaviour; scenes may carry it on the gun's rig.
#include "platform/core/Behaviour.h"

namespace hush {

class ShootBool : public Behaviour {
public:
    static void Register();
};

}  // namespace hush
