/*
 * Labels the button and hides it at Start, counts TimerLeft down in Update and shows the button
 * once the time is up; the registered MainMenu action then loads the scene "main".
 */
#include "antagonists/PanelDeath.h"

#include "menus/VariblesGlobalText.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "state/DisplayText.h"

namespace hush {

void PanelDeath::Start() {
    if (GameObject* label = engine().FindRequired("TextMainMenu", gameObject().name))
        SetDisplayedText(*label, VariblesGlobalText::Text31);
    bMainMenu = engine().FindRequired("MainMenu", gameObject().name);
    if (bMainMenu) bMainMenu->SetActive(false);
}

void PanelDeath::Update() {
    TimerLeft -= Time::deltaTime();
    // The timer keeps falling below zero, so SetActive(true) repeats every frame from then on; if
    // Start found no button, the null test skips it.
    if (TimerLeft <= 0 && bMainMenu) bMainMenu->SetActive(true);
}

void PanelDeath::MainMenu() { engine().LoadScene("main"); }

void PanelDeath::Register() {
    static const bool done = [] {
        Registry::Instance()
            .Add<PanelDeath>("PanelDeath")
            .Field("TimerLeft", &PanelDeath::TimerLeft)
            .Field("bMainMenu", &PanelDeath::bMainMenu)
            .Action("MainMenu", &PanelDeath::MainMenu);
        return true;
    }();
    (void)done;
}

}  // namespace hush
