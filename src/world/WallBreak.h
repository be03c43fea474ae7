#pragma once
// A wall the hammer breaks (reach 5). Breaking it is loud: the grandmother is sent to where the player
// stands. The broken pieces ("WallEmu") fall where the wall stood; the hammer stays in the hand.
#include "world/ToolObstacle.h"

namespace hush {

class WallBreak : public ToolObstacle {
public:
    WallBreak() : ToolObstacle(5.0f, "Molotok", "Text15") {}
    void TakeObject() override;

    static void Register();
};

}  // namespace hush
