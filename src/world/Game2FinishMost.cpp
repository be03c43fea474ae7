/*
 * Ends the village level when the player enters the volume. Start hides the volume's own renderer,
 * and OnTriggerEnter saves the escape, puts up the loading panel, plays the sound and loads the
 * finale.
 */
#include "world/Game2FinishMost.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "state/VariblesGlobal.h"
#include "world/WorldCalls.h"
#include "world/canoe.h"

namespace hush {

void Game2FinishMost::Start() {
    Player = engine().FindRequired("FPSController", gameObject().name);
    SetOwnRenderer(gameObject(), false);
}

void Game2FinishMost::SoundComplete() { PlaySound("Sound/SoundComplete"); }

void Game2FinishMost::OnTriggerEnter(GameObject& other) {
    if (escaped_ || !other.CompareTag("Player")) return;
    // Raised before the rest, so another contact while the scene is loading stops at the test
    // above and saves nothing twice.
    escaped_ = true;
    SaveVillageEscape(VariblesGlobal::Achievement2, 1);
    CreateUnderCanvas("UI/PanelLoad", "PanelLoad");
    SoundComplete();
    engine().LoadScene("final2");
}

void Game2FinishMost::Register() {
    static const bool done = [] {
        Registry::Instance()
            .Add<Game2FinishMost>("Game2FinishMost")
            .Field("Player", &Game2FinishMost::Player)
            .Action("SoundComplete", &Game2FinishMost::SoundComplete);
        return true;
    }();
    (void)done;
}

}  // namespace hush
