/*
 * Registers the dog under its class name, once however often Register is called.
 */
#include "antagonists/chapter1dog3.h"

#include "platform/nav/NavAgent.h"

namespace hush {

void chapter1dog3::Register() {
    static const bool done = [] {
        RegisterDog<chapter1dog3>("chapter1dog3");
        return true;
    }();
    (void)done;
}

}  // namespace hush
