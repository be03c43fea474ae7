#include "antagonists/GameOver.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "publisher/Constant.h"

namespace hush {

void GameOver::No() {
    if (FailPanel) FailPanel->SetActive(true);
    else Log::Error(Str("GameOver on '", gameObject().name, "': FailPanel is not set"));
    if (Constant::instance) Constant::instance->changeState(3);
}

void GameOver::Restart() {
    Time::SetTimeScale(1);
    engine().LoadScene(engine().activeSceneName());
}

void GameOver::Home() {
    Time::SetTimeScale(1);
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
