/*
 * Fills the achievements panel once, at Start: it writes four texts and then removes the check
 * marks of the achievements not earned. Both passes find their objects by name, with a number from
 * 1 to 4 at the end.
 */
#include "menus/PanelAchievements.h"

#include <string>

#include "menus/VariblesGlobalText.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "state/DisplayText.h"
#include "state/VariblesGlobal.h"

namespace hush {

void PanelAchievements::Start() {
    using T = VariblesGlobalText;
    using V = VariblesGlobal;
    Engine& e = engine();
    // Rows 2 and 3 take Text60 and Text59, so the text numbers don't follow the row order.
    const std::string* rows[4] = {&T::Text58, &T::Text60, &T::Text59, &T::Text61};
    const int earned[4] = {V::Achievement1, V::Achievement2, V::Achievement3, V::Achievement4};
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i + 1);
        GameObject* row = e.FindRequired("TextAchive" + n, gameObject().name);
        if (!row) return;
        SetDisplayedText(*row, *rows[i]);
    }
    for (int i = 0; i < 4; ++i) {
        // A value of 0 means not earned: {1, 0, 1, 0} destroys Acheck2 and Acheck4.
        if (earned[i] != 0) continue;
        GameObject* check = e.FindRequired("Acheck" + std::to_string(i + 1), gameObject().name);
        if (!check) return;
        e.Destroy(check);
    }
}

void PanelAchievements::Register() {
    static const bool done = [] {
        Registry::Instance().Add<PanelAchievements>("PanelAchievements");
        return true;
    }();
    (void)done;
}

}  // namespace hush
