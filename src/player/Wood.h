#pragma once
// The board nailed across the attic wall. Only a press made with the saw in hand counts (without it, a
// press within reach says that a saw is needed); sawing it off shows the loose board "gm_wood", which the
// player then picks up as the item "Wood", and removes this board.
#include "player/ClickPickup.h"

namespace hush {

class Wood : public ClickPickup {
public:
    Wood() : ClickPickup(ClickVariant::Plain, 8.0f) {}
    void Start() override;
    void TakeObject() override;

    ObjectRef gm_wood;  // the loose board, hidden until this board is sawn off

    static void Register();

protected:
    bool PressAccepted() override;
};

}  // namespace hush
