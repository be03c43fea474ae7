/*
 * Counts a gun part into the global total when it is taken.
 */
#include "world/PartPistol.h"

#include "platform/core/Engine.h"
#include "player/ItemPickup.h"
#include "state/VariblesGlobal.h"

namespace hush {

void PartPistol::TakeObject() {
    // The new total picks the message, so it follows the order of taking; a third part would show
    // none.
    int parts = ++VariblesGlobal::PartPistol;
    if (parts == 1) ShowInfoText("Text9");
    if (parts == 2) ShowInfoText("Text10");
    engine().Destroy(&gameObject());
}

void PartPistol::Register() {
    static const bool done = (RegisterFamily<PartPistol>("PartPistol", false), true);
    (void)done;
}

}  // namespace hush
