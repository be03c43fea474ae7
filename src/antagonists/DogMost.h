#pragma once
// A component the village scene may name. It has no fields and no behaviour; it is registered so that a
// scene naming it loads.
#include "platform/core/Behaviour.h"

namespace hush {

class DogMost : public Behaviour {
public:
    static void Register();
};

}  // namespace hush
