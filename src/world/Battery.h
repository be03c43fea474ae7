#pragma once
// A stun-gun charge (reach 3): one more shot in Ammo, shown at once on the charge counter when it is up.
#include "player/ClickPickup.h"

namespace hush {

class Battery : public ClickPickup {
public:
    Battery() : ClickPickup(ClickVariant::Plain, 3.0f) {}
    void TakeObject() override;

    int StateMessage = 0;  // 1 once this charge has shown its message

    static void Register();
};

}  // namespace hush
