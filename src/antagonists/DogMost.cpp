/*
 * Registers the empty DogMost component under its name.
 */
#include "antagonists/DogMost.h"

#include "platform/core/Registry.h"

namespace hush {

void DogMost::Register() {
    // The comma expression runs Add first and then yields true, so registration happens once.
    static const bool done = (Registry::Instance().Add<DogMost>("DogMost"), true);
    (void)done;
}

}  // namespace hush
