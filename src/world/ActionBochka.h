#pragma once
// Barrels and boxes the axe smashes (reach 5). Unless SoundKick is off, the crash sends the grandmother to
// the player. The pieces fall where it stood, and the object is gone.
#include "world/ToolObstacle.h"

namespace hush {

class ActionBochka : public ToolObstacle {
public:
    ActionBochka() : ActionBochka("BochkaEmu", {1.5f, 0.6f, 1.5f}) {}
    void TakeObject() override;

    bool SoundKick = true;

    static void Register();

protected:
    ActionBochka(const char* pieces, Vector3 offset) : ToolObstacle(5.0f, "Axe", "Text18"), pieces_(pieces), offset_(offset) {}

private:
    const char* pieces_;
    Vector3 offset_;
};

// A box: the barrel's rules with its own pieces.
class ActionBox : public ActionBochka {
public:
    ActionBox() : ActionBochka("BoxEmu", {1.2f, 0.6f, 1.2f}) {}
};

}  // namespace hush
