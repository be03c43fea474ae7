#pragma once
// The broken ladder of the village: the hammer in hand and the nails collected mend it (reach 5). The
// mended ladder "ladderLong811u82" (hidden until then) takes its place; hammer and nails stay.
#include "world/ToolObstacle.h"
#include "platform/core/ObjectRef.h"

namespace hush {

class ladderBroken : public ToolObstacle {
public:
    ladderBroken() : ToolObstacle(5.0f, "Molotok", "Text44") {}
    void Start() override;
    void TakeObject() override;

    ObjectRef set_ladderLong;

    static void Register();

protected:
    bool AlsoNeeded() const override;
};

}  // namespace hush
