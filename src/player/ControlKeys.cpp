/*
 * Polls every binding in kControls once per frame and turns each one that went down into a click
 * on its on-screen button.
 */
#include "player/ControlKeys.h"

#include "menus/MenuFocus.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"

namespace hush {

void ControlKeys::Update() {
    input::InputSystem* input = input::InputSystem::Current();
    if (!input || Time::timeScale() <= 0 || MenuFocus::Active()) return;
    for (const Control& c : kControls) {
        if (!input->ActionDown(c.action)) continue;
        for (const char* name : c.buttons) {
            if (!name) continue;
            GameObject* o = engine().Find(name);
            ui::Button* b = o ? o->GetComponent<ui::Button>() : nullptr;
            // A refused click moves on to the next name: with IcoDown missing or refusing, Crouch
            // tries IcoUp, and one press clicks at most one button.
            if (b && b->Click()) break;
        }
    }
}

void ControlKeys::Register() {
    static const bool done = [] {
        Registry::Instance().Add<ControlKeys>("ControlKeys");
        return true;
    }();
    (void)done;
}

}  // namespace hush
