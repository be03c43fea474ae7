/*
 * Passes a click on the settings button to the host bridge as a state change.
 */
#include "player/IcoSetup.h"

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "publisher/Constant.h"

namespace hush {

void IcoSetup::ShowSetup() {
    // Without a bridge there is nobody to tell, so the click is only logged.
    if (!Constant::instance) {
        Log::Error("ShowSetup: no host bridge");
        return;
    }
    Constant::instance->changeState(5);
}

void IcoSetup::Register() {
    static const bool done = [] {
        Registry::Instance().Add<IcoSetup>("IcoSetup").Action("ShowSetup", &IcoSetup::ShowSetup);
        return true;
    }();
    (void)done;
}

}  // namespace hush
