/*
 * Turns a click on the drop button into a request passed through two globals, with a put-down
 * sound.
 */
#include "player/IcoDropDown.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "state/VariblesGlobal.h"

namespace hush {

void IcoDropDown::ClickIco() {
    // MeHuman still has the name in SelectObjectOld, so clearing it here does not lose the item.
    VariblesGlobal::SelectObject.clear();
    VariblesGlobal::ActionDropDown = 1;
    engine().Instantiate("Sound/SoundPut");
}

void IcoDropDown::Register() {
    static const bool done = [] {
        Registry::Instance().Add<IcoDropDown>("IcoDropDown").Action("ClickIco", &IcoDropDown::ClickIco);
        return true;
    }();
    (void)done;
}

}  // namespace hush
