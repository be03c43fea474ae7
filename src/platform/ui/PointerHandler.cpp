/*
 * Makes the event system forget a handler as soon as it is disabled.
 */
#include "platform/ui/PointerHandler.h"

#include "platform/ui/EventSystem.h"

namespace hush::ui {

void PointerHandler::OnDisable() { EventSystem::Of(engine()).Forget(this); }

}  // namespace hush::ui
