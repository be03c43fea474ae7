#pragma once
// The assembled stun gun lying in the world (reach 3, guarded against the drop button). Taking it puts
// "Pistol" in the hand and hides it; the first time, the info box says what it does.
#include "player/ClickPickup.h"

namespace hush {

class Pistol : public ClickPickup {
public:
    Pistol() : ClickPickup(ClickVariant::Guarded, 3.0f) {}
    void TakeObject() override;

    int StateText = 0;  // 1 once the pick-up message has been offered

    static void Register();
};

}  // namespace hush
