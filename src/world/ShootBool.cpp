/*
 * Registers the type name alone, with no fields to load.
 */
#include "world/ShootBool.h"

#include "platform/core/Registry.h"

namespace hush {

void ShootBool::Register() {
    static const bool done = (Registry::Instance().Add<ShootBool>("ShootBool"), true);
    (void)done;
}

}  // namespace hush
