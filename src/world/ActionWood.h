#pragma once
// The hole in the floor: a board in hand ("Wood") laid within 3 units covers it. The board is used up,
// the hole's own look is switched off and the laid boards "set_wood" (hidden until then) carry the player.
#include "world/ToolObstacle.h"
#include "platform/core/ObjectRef.h"

namespace hush {

class ActionWood : public ToolObstacle {
public:
    ActionWood() : ToolObstacle(3.0f, "Wood", nullptr) {}
    void Start() override;
    void OnPointerDown() override;
    void TakeObject() override;

    ObjectRef set_wood;

    static void Register();
};

}  // namespace hush
