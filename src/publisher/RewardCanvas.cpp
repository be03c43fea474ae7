/*
 * Shows a reward panel chosen by name with a pop animation, and closes it with or without a
 * rewarded video. Start hides the container and the listed panels, then ShowThisRewardPanel hides
 * the others and starts PopIn on the chosen one. The button handlers find their panel by name and
 * go through Close, which hides it, may report its state to the bridge and closes the native icon.
 * On the video path Close comes first and the request follows.
 */
#include "publisher/RewardCanvas.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "publisher/Constant.h"
#include "publisher/RewardController.h"
#include "publisher/RewardPanel.h"

namespace hush {

namespace {
constexpr float kTolerance = 1e-4f;  // steps of 0.05 and 0.075 must land on their bounds
}

void RewardCanvas::Start() {
    Transform* container = transform().Find("RewardPanel");
    if (!container) {
        Log::Error(Str("'RewardPanel' not found (from '", gameObject().name, "')"));
    } else {
        rewardPanel = &container->gameObject();
        rewardPanel->SetActive(false);
    }
    if (rewardPanels.empty()) {
        Log::Error("未找到指定对象，无法初始化");
        return;
    }
    for (const ObjectRef& p : rewardPanels)
        if (p) p->SetActive(false);
}

void RewardCanvas::ShowThisRewardPanel(const std::string& name) {
    if (rewardPanels.empty()) {
        Log::Error("未找到指定对象，请添加后再试");
        return;
    }
    GameObject* chosen = nullptr;
    for (const ObjectRef& p : rewardPanels) {
        if (!p) continue;
        if (p->name == name) chosen = p.get();
        else p->SetActive(false);
    }
    // The loop has already hidden the listed panels by now, so an unknown name leaves none of them
    // showing.
    if (!chosen) {
        Log::Error(Str("'", gameObject().name, "': no reward panel named \"", name, "\""));
        return;
    }
    // Ends a pop still under way, which could otherwise go on changing a panel's scale beside the
    // new one.
    StopAllCoroutines();
    StartCoroutine(PopIn(chosen));
}

// The panel reference is taken by value because a coroutine keeps its own copy of such a
// parameter, which stays usable after the caller has returned.
Coroutine RewardCanvas::PopIn(ObjectRef panel) {
    if (rewardPanel) rewardPanel->SetActive(true);
    // Without a controller the pop plays; only a controller with isShowAni off suppresses it.
    const bool animate = !RewardController::Instance || RewardController::Instance->isShowAni;
    if (!animate) {
        panel->SetActive(true);
        co_return;
    }
    // Made small before it is activated, so the panel does not appear at its old scale first.
    panel->transform.SetLocalScale({0.1f, 0.1f, 1});
    panel->SetActive(true);
    // The panel may be destroyed between two beats: the pop ends with it.
    while (panel && panel->transform.localScale().x < 1.2f - kTolerance) {
        Vector3 s = panel->transform.localScale();
        panel->transform.SetLocalScale({s.x + 0.075f, s.y + 0.075f, s.z});
        // Waits in real time, so the pop also runs while the game is paused with a time scale of
        // 0.
        co_await WaitRealSeconds(0.01);
    }
    while (panel && panel->transform.localScale().x > 1.0f + kTolerance) {
        Vector3 s = panel->transform.localScale();
        panel->transform.SetLocalScale({s.x - 0.05f, s.y - 0.05f, s.z});
        co_await WaitRealSeconds(0.01);
    }
}

RewardPanel* RewardCanvas::Panel(const std::string& panelName) {
    // An object with the right name but no RewardPanel component is passed over and the search
    // goes on.
    for (const ObjectRef& p : rewardPanels)
        if (p && p->name == panelName)
            if (RewardPanel* panel = p->GetComponent<RewardPanel>()) return panel;
    Log::Error(Str("'", gameObject().name, "': no reward panel named \"", panelName, "\""));
    return nullptr;
}

void RewardCanvas::Close(RewardPanel& panel) {
    panel.gameObject().SetActive(false);
    if (rewardPanel) rewardPanel->SetActive(false);
    // The panel and its container are hidden before the bridge is looked up, so the screen closes
    // even when there is no bridge to tell.
    Constant* bridge = Constant::Required("RewardCanvas");
    if (!bridge) return;
    // The state is reported only for panels that set isChangeState, while the native icon is
    // closed after each of them.
    if (panel.isChangeState) bridge->changeState(panel.panelState);
    bridge->closeNativeIcon();
}

void RewardCanvas::OnCloseBtnClick(const std::string& panelName) {
    if (RewardPanel* panel = Panel(panelName)) Close(*panel);
}

// The action keeps `granted` as a bare pointer and may run much later, so callers must pass a
// string literal or other static text.
void RewardCanvas::RewardVideo(const std::string& panelName, const char* granted) {
    RewardPanel* panel = Panel(panelName);
    if (!panel) return;
    Close(*panel);
    Constant* bridge = Constant::Required("RewardCanvas");
    if (!bridge) return;
    // Copied out now, because the reward may arrive after the panel is gone and the action must
    // not touch it.
    const int state = panel->panelState;
    bridge->openVideo([granted, state] {
        Log::Info(granted);
        if (state == 1) Log::Info("111");
        else if (state == 2) Log::Info("222");
    });
}

void RewardCanvas::OnGetRewardBtnClick(const std::string& panelName) { RewardVideo(panelName, "领取奖励"); }
void RewardCanvas::OnDoubleRewardBtnClick(const std::string& panelName) { RewardVideo(panelName, "领取双倍奖励"); }

void RewardCanvas::Register() {
    Registry::Instance()
        .Add<RewardCanvas>("RewardCanvas")
        .Field("rewardPanels", &RewardCanvas::rewardPanels)
        .Action("ShowThisRewardPanel", &RewardCanvas::ShowThisRewardPanel)
        .Action("OnCloseBtnClick", &RewardCanvas::OnCloseBtnClick)
        .Action("OnGetRewardBtnClick", &RewardCanvas::OnGetRewardBtnClick)
        .Action("OnDoubleRewardBtnClick", &RewardCanvas::OnDoubleRewardBtnClick);
}

}  // namespace hush
