/*
 * Turns a chapter button into a delayed scene load. Choose checks the scene and stores its name,
 * and a name that is not empty is the signal for Update to start counting game time. The chapter
 * lock is kept in the preferences, so Start and the reward callback both store the value first and
 * then let ApplyLock hide the overlay.
 */
#include "menus/selectchapter.h"

#include "menus/LoadingBar.h"
#include "menus/PrefKeys.h"
#include "platform/app/Preferences.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "publisher/Constant.h"

namespace hush {

void selectchapter::Start() {
    if (!Constant::instance) {
        Log::Error("selectchapter: there is no host bridge (Constant)");
        return;
    }
    if (!Constant::instance->getReward()) PlayerPrefs::SetInt(PrefKeys::kLevelLock, 1);
    // Runs whether or not rewards are offered, so an unlock stored on an earlier visit is honoured
    // too.
    ApplyLock();
    Constant::instance->changeState(7);
}

void selectchapter::ApplyLock() {
    if (PlayerPrefs::GetInt(PrefKeys::kLevelLock, 0) == 1) LevelLock->SetActive(false);
}

void selectchapter::Update() {
    if (!NameChapter.empty()) {
        state = 1;
        timerLoad += Time::deltaTime();
    }
    // The limit itself is not enough: with frames of 0.5 s the sum is 0.5, then 1.0, and the load
    // is requested at 1.5. While the time scale is 0 the sum does not grow.
    if (timerLoad > kLoadDelay && state == 1) {
        state = 2;
        engine().LoadScene(NameChapter);
    }
}

void selectchapter::Choose(const char* scene) {
    // Checked before the panel appears, so a refused chapter leaves no loading panel behind and an
    // earlier choice stays in force.
    if (!engine().SceneExists(scene)) {
        Log::Info(Str("chapter \"", scene, "\" is not available yet"));
        return;
    }
    ShowLoadingPanel(gameObject().name);
    NameChapter = scene;
}

void selectchapter::Chapter1() { Choose("game"); }
void selectchapter::Chapter2() { Choose("game2"); }
void selectchapter::Chapter3() { Choose("game3"); }
void selectchapter::Bakc() { engine().LoadScene("pregame"); }

void selectchapter::UnLockLevel() {
    if (!Constant::instance) {
        Log::Error("UnLockLevel: there is no host bridge (Constant)");
        return;
    }
    Engine* e = &engine();
    // Copied for the callback, which may run after this object is gone; the stored unlock then
    // takes effect at the next Start.
    std::string self = gameObject().name;
    Constant::instance->openVideo([e, self] {
        PlayerPrefs::SetInt(PrefKeys::kLevelLock, 1);
        if (GameObject* o = e->Find(self))
            if (auto* screen = o->GetComponent<selectchapter>()) screen->ApplyLock();
    });
}

// ApplyLock uses LevelLock directly and relies on it being set, which is the condition reported
// here.
std::string selectchapter::ValidateSceneValues() const {
    return LevelLock ? std::string{} : "LevelLock is not set";
}

void selectchapter::Register() {
    static const bool done = [] {
        Registry::Instance()
            .Add<selectchapter>("selectchapter")
            .Field("LevelLock", &selectchapter::LevelLock)
            .Field("NameChapter", &selectchapter::NameChapter)
            .Field("state", &selectchapter::state)
            .Field("timerLoad", &selectchapter::timerLoad)
            .Action("Chapter1", &selectchapter::Chapter1)
            .Action("Chapter2", &selectchapter::Chapter2)
            .Action("Chapter3", &selectchapter::Chapter3)
            .Action("Bakc", &selectchapter::Bakc)
            .Action("UnLockLevel", &selectchapter::UnLockLevel);
        return true;
    }();
    (void)done;
}

}  // namespace hush
