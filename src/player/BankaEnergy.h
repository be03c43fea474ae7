#pragma once
// An energy-drink can lying in the world. Taking it adds one drink to the player's stock, says once what the
// drink does, brings up the drink button "IcoBankaEnergy" when it is not on the screen, and removes the can.
#include "player/ClickPickup.h"

namespace hush {

class BankaEnergy : public ClickPickup {
public:
    BankaEnergy() : ClickPickup(ClickVariant::Plain, 3.0f) {}
    void TakeObject() override;

    int StateMessage = 0;  // 1 once this can has shown its message

    static void Register();
};

}  // namespace hush
