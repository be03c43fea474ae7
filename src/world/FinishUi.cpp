/*
 * Offers two actions, registered by name, for leaving the win screen. The menu path puts up the
 * loading panel before it asks for the scene; the store path hands Android a market link built
 * from the application's own identifier.
 */
#include "world/FinishUi.h"

#include <string>

#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "world/WorldCalls.h"

namespace hush {

void FinishUi::ButtonMainMenu() {
    CreateUnderCanvas("UI/PanelLoad", "PanelLoad");
    engine().LoadScene("main");
}

void FinishUi::RateGame() { Application::OpenURL("market://details?id=" + Application::identifier()); }

void FinishUi::Register() {
    static const bool done = [] {
        Registry::Instance()
            .Add<FinishUi>("FinishUi")
            .Action("ButtonMainMenu", &FinishUi::ButtonMainMenu)
            .Action("RateGame", &FinishUi::RateGame);
        return true;
    }();
    (void)done;
}

}  // namespace hush
