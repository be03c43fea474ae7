/*
 * Decides whether a change of screen state goes straight to the host or opens a reward panel
 * instead. Start picks the canvas for the orientation and asks the bridge whether rewards are on
 * offer; ChangeThePanelState depends on both results. Scene bindings enter through the text form,
 * which is split into a state and a panel name and then takes the same path.
 */
#include "publisher/RewardController.h"

#include <charconv>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "publisher/Constant.h"
#include "publisher/RewardCanvas.h"

namespace hush {

void RewardController::Awake() {
    // A duplicate leaves before DontDestroyOnLoad, so it is not kept across scene loads.
    if (Instance && Instance != this) {
        engine().Destroy(&gameObject());
        return;
    }
    Instance = this;
    engine().DontDestroyOnLoad(&gameObject());
}

void RewardController::OnDestroy() {
    // A duplicate that goes away must not clear the reference to the surviving controller.
    if (Instance == this) Instance = nullptr;
}

void RewardController::Start() {
    if (Instance != this) return;
    Transform* portrait = transform().Find("RewardCanvas_Portrait");
    Transform* landscape = transform().Find("RewardCanvas_Landscape");
    if (!portrait || !landscape) {
        // When both children are missing, the message names the portrait one.
        Log::Error(Str("'", portrait ? "RewardCanvas_Landscape" : "RewardCanvas_Portrait", "' not found (from '",
                       gameObject().name, "')"));
        return;
    }
    Transform* shown = isPortrait ? portrait : landscape;
    shown->gameObject().SetActive(true);
    (isPortrait ? landscape : portrait)->gameObject().SetActive(false);
    currentCanvas = shown->gameObject().GetComponent<RewardCanvas>();
    if (!currentCanvas) Log::Error(Str("'", shown->gameObject().name, "' has no RewardCanvas (from '", gameObject().name, "')"));
    // The bridge's answer replaces the scene value of isReward; without a bridge the scene value
    // stands.
    if (Constant* bridge = Constant::Required("RewardController")) isReward = bridge->getReward();
}

void RewardController::ChangeThePanelState(int state, const std::string& panelName) {
    Constant* bridge = Constant::Required("RewardController");
    if (!bridge) return;
    if (!isReward || panelName.empty()) {
        bridge->changeState(state);
        return;
    }
    // On this channel state 1 goes to the host even when a panel is named; other states still open
    // their panel.
    if (state == 1 && bridge->getChannel() == "vivo") {
        bridge->changeState(1);
        return;
    }
    if (!currentCanvas) {
        Log::Error(Str("'RewardCanvas' not found (from '", gameObject().name, "')"));
        return;
    }
    // `state` is not sent on this path.
    currentCanvas->ShowThisRewardPanel(panelName);
    bridge->openNativeIcon();
}

void RewardController::ChangeThePanelStateAction(const std::string& argument) {
    const size_t slash = argument.find('/');
    const std::string number = argument.substr(0, slash);
    int state = 0;
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), state);
    // The number must be consumed whole: "3/Win" gives state 3 and panel "Win", while "3x/Win" and
    // "/Win" are rejected.
    if (ec != std::errc() || end != number.data() + number.size()) {
        Log::Error(Str("ChangeThePanelState: \"", argument, "\" is not STATE or STATE/PanelName"));
        return;
    }
    ChangeThePanelState(state, slash == std::string::npos ? std::string() : argument.substr(slash + 1));
}

void RewardController::Register() {
    Registry::Instance()
        .Add<RewardController>("RewardController")
        .Field("isPortrait", &RewardController::isPortrait)
        .Field("isShowAni", &RewardController::isShowAni)
        .Field("isDelayShows", &RewardController::isDelayShows)
        .Field("isReward", &RewardController::isReward)
        .Action("ChangeThePanelState", &RewardController::ChangeThePanelStateAction);
}

}  // namespace hush
