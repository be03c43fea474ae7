#pragma once
// A loading panel's continue button: straight into the house.
#include "platform/core/Behaviour.h"

namespace hush {

class PanelLoad2 : public Behaviour {
public:
    void btnContinue();

    static void Register();
};

}  // namespace hush
