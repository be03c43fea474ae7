/*
 * Drives the start-up screen on two tracks: a coroutine waits, shows the panel and starts the
 * load, while Update feeds the panel's bar. They meet in two fields. panelShownAt_ stays negative
 * until the panel is up, which keeps Update idle, and load_ is empty until the main scene's load
 * begins.
 */
#include "menus/LoadScene.h"

#include <algorithm>

#include "menus/LoadingBar.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace hush {

void LoadScene::Start() { StartCoroutine(Sequence()); }

Coroutine LoadScene::Sequence() {
    co_await WaitRealSeconds(kTitleSeconds);
    LoadingPanel->SetActive(true);
    panelShownAt_ = engine().time().realTime;
    co_await WaitRealSeconds(kPanelSeconds);
    load_ = engine().LoadSceneAsync("main");
}

void LoadScene::Update() {
    if (panelShownAt_ < 0) return;
    LoadingBar* bar = LoadingPanel->GetComponentInChildren<LoadingBar>();
    if (!bar) return;
    // Four fifths for the wait, the rest for the load.
    const double waited = (engine().time().realTime - panelShownAt_) / kPanelSeconds;
    // Half way through the wait, at 1.25 s, this gives 0.4; a load at progress 0.5 later gives
    // 0.9.
    float fraction = 0.8f * static_cast<float>(std::min(waited, 1.0));
    if (load_) fraction = 0.8f + 0.2f * load_->progress;
    bar->progress = fraction;
}

std::string LoadScene::ValidateSceneValues() const {
    return LoadingPanel ? std::string{} : "LoadingPanel is not set";
}

void LoadScene::Register() {
    static const bool done = [] {
        Registry::Instance().Add<LoadScene>("LoadScene").Field("LoadingPanel", &LoadScene::LoadingPanel);
        return true;
    }();
    (void)done;
}

}  // namespace hush
