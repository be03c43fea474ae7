#pragma once
// The nails of the village: a tap takes them for good (they are not held) and records them for the ladder.
#include "player/ClickPickup.h"

namespace hush {

class Gvozi : public ClickPickup {
public:
    Gvozi() : ClickPickup(ClickVariant::Plain, 3.0f) {}
    void TakeObject() override;

    static void Register();
};

}  // namespace hush
