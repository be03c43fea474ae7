/*
 * Fills the prompt's labels at Start and then only answers its two registered actions: one opens a
 * store address built from the application's own identifier, the other destroys the prompt.
 */
#include "antagonists/PanelSafeZone.h"

#include <string>

#include "menus/VariblesGlobalText.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "state/DisplayText.h"

namespace hush {

void PanelSafeZone::Start() {
    using T = VariblesGlobalText;
    const std::pair<const char*, const std::string*> texts[] = {
        {"TextRateSafe", &T::Text34}, {"TextCloseBtn", &T::Text32}, {"TextRateSafe2", &T::Text35}, {"TextRateZone68", &T::Text33}};
    for (const auto& [name, text] : texts) {
        GameObject* o = engine().FindRequired(name, gameObject().name);
        // A missing label ends the whole loop: those listed before it already have their text,
        // those after it keep what they had.
        if (!o) return;
        SetDisplayedText(*o, *text);
    }
}

void PanelSafeZone::RateIt() { Application::OpenURL("market://details?id=" + Application::identifier()); }

void PanelSafeZone::CloseRate() {
    // Found by name, the one SafeZoneRate gives the prompt it makes; when no such object exists,
    // nothing happens.
    if (GameObject* panel = engine().Find("PanelSafeZone")) engine().Destroy(panel);
}

void PanelSafeZone::Register() {
    static const bool done = [] {
        Registry::Instance()
            .Add<PanelSafeZone>("PanelSafeZone")
            .Action("RateIt", &PanelSafeZone::RateIt)
            .Action("CloseRate", &PanelSafeZone::CloseRate);
        return true;
    }();
    (void)done;
}

}  // namespace hush
