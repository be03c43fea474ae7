/*
 * Keeps Pressed true between the pointer's down and up events; Register adds the class and that
 * field once, however often it is called.
 */
#include "player/FixedButton.h"

#include "platform/core/Registry.h"

namespace hush {

void FixedButton::OnUiPointerDown(const ui::PointerEvent&) { Pressed = true; }
void FixedButton::OnUiPointerUp(const ui::PointerEvent&) { Pressed = false; }

void FixedButton::Register() {
    static const bool done = [] {
        Registry::Instance().Add<FixedButton>("FixedButton").Field("Pressed", &FixedButton::Pressed);
        return true;
    }();
    (void)done;
}

}  // namespace hush
