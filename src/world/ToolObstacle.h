#pragma once
// An obstacle that needs a tool: within reach, a press counts only with the tool in hand; without it the
// press shows the obstacle's message (if it has one). The release follows the plain tap of the pickups
// and does not look at the hand again. Tools are never used up here.
#include "player/ClickPickup.h"

namespace hush {

class ToolObstacle : public ClickPickup {
protected:
    ToolObstacle(float reach, const char* tool, const char* message)
        : ClickPickup(ClickVariant::Plain, reach), tool_(tool), message_(message) {}
    bool PressAccepted() override;
    // The extra condition beside the tool (the ladder also needs the nails).
    virtual bool AlsoNeeded() const { return true; }

private:
    const char* tool_;
    const char* message_;  // text key, or nullptr for a silent refusal
};

}  // namespace hush
