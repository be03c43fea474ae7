/*
 * Loads the scene "game" when the registered action btnContinue is called; Register adds the type
 * and its action once.
 */
#include "menus/PanelLoad2.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace hush {

void PanelLoad2::btnContinue() { engine().LoadScene("game"); }

void PanelLoad2::Register() {
    static const bool done = [] {
        Registry::Instance().Add<PanelLoad2>("PanelLoad2").Action("btnContinue", &PanelLoad2::btnContinue);
        return true;
    }();
    (void)done;
}

}  // namespace hush
