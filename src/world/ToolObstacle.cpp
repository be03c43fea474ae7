/*
 * Checks the hand before a press on an obstacle counts.
 */
#include "world/ToolObstacle.h"

#include "player/ItemPickup.h"
#include "state/VariblesGlobal.h"

namespace hush {

bool ToolObstacle::PressAccepted() {
    if (VariblesGlobal::SelectObject == tool_ && AlsoNeeded()) return true;
    // The same message covers a missing tool and a failed AlsoNeeded.
    if (message_) ShowInfoText(message_);
    return false;
}

}  // namespace hush
