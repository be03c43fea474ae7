#include "menus/MenusBehaviours.h"

#include "menus/ChangeLanguage.h"
#include "menus/SaveLoadG.h"
#include "menus/VariblesGlobalText.h"

namespace hush {

void RegisterMenusBehaviours() {
    VariblesGlobalText::Register();
    ChangeLanguage::Register();
    SaveLoadG::Register();
}

}  // namespace hush
