/*
 * Steps the win screen through its panels with two countdowns and one State that only moves
 * forward. Start fills in the texts and hides both panels, Update shows them in turn and fades the
 * music between, and the two button actions leave the screen.
 */
#include "world/Game2FinishPromo.h"

#include <algorithm>
#include <string>

#include "platform/app/Application.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "world/WorldCalls.h"

namespace hush {

void Game2FinishPromo::Start() {
    const std::string& me = gameObject().name;
    SetTextFromKey("TextRate", "Text30", me);
    SetTextFromKey("TextMain", "Text31", me);
    SetTextFromKey("FinishText", "Text29", me);
    // Overrides a State set in the scene, so the sequence begins at the first panel.
    State = 0;
    if (Panel1) Panel1->SetActive(false);
    if (Panel2) Panel2->SetActive(false);
}

void Game2FinishPromo::Fade(std::string_view source, float dt) {
    GameObject* o = engine().Find(source);
    AudioSource* sound = o ? o->GetComponent<AudioSource>() : nullptr;
    // Clamped at zero. From volume 1, frames of 0.02 s give 0.98, 0.96 and so on, silent after
    // about a second. A missing object or AudioSource is skipped.
    if (sound) sound->volume = std::max(0.0f, sound->volume - dt);
}

void Game2FinishPromo::Update() {
    const float dt = Time::deltaTime();
    Timer1 -= dt;
    if (Timer1 < 0 && State == 0) {
        State = 1;
        if (Panel1) Panel1->SetActive(true);
    }
    if (State == 1) {
        Fade("Finish1", dt);
        Fade("Finish2", dt);
    }
    // Both timers count from the start, so the panels are 28 - 18 = 10 s apart.
    Timer2 -= dt;
    // Needing State 1 keeps the order: the second panel cannot come before the first, whatever the
    // timers hold.
    if (Timer2 < 0 && State == 1) {
        State = 2;
        if (Panel2) Panel2->SetActive(true);
    }
}

void Game2FinishPromo::ButtonMainMenu() {
    CreateUnderCanvas("UI/PanelLoad", "PanelLoad");
    engine().LoadScene("main");
}

void Game2FinishPromo::RateGame() { Application::OpenURL("market://details?id=" + Application::identifier()); }

std::string Game2FinishPromo::ValidateSceneValues() const {
    // Update tolerates an unset panel, so this is where it gets reported, the first one missing by
    // name.
    if (!Panel1) return "Panel1 is not set";
    if (!Panel2) return "Panel2 is not set";
    return {};
}

void Game2FinishPromo::Register() {
    static const bool done = [] {
        Registry::Instance()
            .Add<Game2FinishPromo>("Game2FinishPromo")
            .Field("Panel1", &Game2FinishPromo::Panel1)
            .Field("Panel2", &Game2FinishPromo::Panel2)
            .Field("Timer1", &Game2FinishPromo::Timer1)
            .Field("Timer2", &Game2FinishPromo::Timer2)
            .Field("State", &Game2FinishPromo::State)
            .Action("ButtonMainMenu", &Game2FinishPromo::ButtonMainMenu)
            .Action("RateGame", &Game2FinishPromo::RateGame);
        return true;
    }();
    (void)done;
}

}  // namespace hush
