/*
 * Adds the class to the registry once, however often Register runs.
 */
#include "world/DoorPistol.h"

#include "platform/core/Registry.h"

namespace hush {

void DoorPistol::Register() {
    static const bool done = (Registry::Instance().Add<DoorPistol>("DoorPistol"), true);
    (void)done;
}

}  // namespace hush
