#pragma once
// One of the two parts of the stun gun (reach 3). Taking it counts it in PartPistol, says which part it
// was (unless a message is showing) and removes it.
#include "player/ClickPickup.h"

namespace hush {

class PartPistol : public ClickPickup {
public:
    PartPistol() : ClickPickup(ClickVariant::Plain, 3.0f) {}
    void TakeObject() override;

    static void Register();
};

}  // namespace hush
