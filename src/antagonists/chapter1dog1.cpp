/*
 * Registers the dog under its class name; the static local makes repeated calls harmless.
 */
#include "antagonists/chapter1dog1.h"

#include "platform/nav/NavAgent.h"

namespace hush {

void chapter1dog1::Register() {
    static const bool done = [] {
        RegisterDog<chapter1dog1>("chapter1dog1");
        return true;
    }();
    (void)done;
}

}  // namespace hush
