#include "antagonists/GameOver.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "publisher/Constant.h"
#include "state/VariblesGlobal.h"

namespace hush {

std::string GameOver::ValidateSceneValues() const {
    return FailPanel ? std::string() : "FailPanel: declining the offer shows the failure panel";
}

void GameOver::No() {
    if (FailPanel) FailPanel->SetActive(true);
    if (Constant::instance) Constant::instance->changeState(3);
}

namespace {
// The level start does not clear what a catch left behind: without this the blood overlay and the
// hunters' last sighting would carry into the new game.
void ClearCatch() {
    using VG = VariblesGlobal;
    VG::tCanvasBlood = 0;
    VG::tCanvasUpDown = 0;
    VG::MaSee = 0;
    VG::PaSee = 0;
}
}  // namespace

void GameOver::Restart() {
    Time::SetTimeScale(1);
    ClearCatch();
    engine().LoadScene(engine().activeSceneName());
}

void GameOver::Home() {
    Time::SetTimeScale(1);
    ClearCatch();
    engine().LoadScene("Main");
}

void GameOver::Register() {
    static const bool done = [] {
        Registry::Instance()
            .Add<GameOver>("GameOver")
            .Field("FailPanel", &GameOver::FailPanel)
            .Action("No", &GameOver::No)
            .Action("Restart", &GameOver::Restart)
            .Action("Home", &GameOver::Home)
            .Action("Revive", &GameOver::Revive);
        return true;
    }();
    (void)done;
}

}  // namespace hush
