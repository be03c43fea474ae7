/*
 * Holds back a panel's close button each time the panel is enabled. OnEnable finds the button if
 * it is not set yet, then starts a coroutine that hides it, waits and brings it back as the
 * controller's flags say.
 */
#include "publisher/RewardPanel.h"

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "publisher/RewardController.h"

namespace hush {

void RewardPanel::OnEnable() {
    if (!closeBtn) {
        Transform* child = transform().Find("CloseBtn");
        if (!child) {
            Log::Error(Str("'CloseBtn' not found (from '", gameObject().name, "')"));
            return;
        }
        closeBtn = &child->gameObject();
    }
    StartCoroutine(ShowCloseButton());
}

Coroutine RewardPanel::ShowCloseButton() {
    GameObject& button = *closeBtn;
    button.SetActive(false);
    const RewardController* c = RewardController::Instance.get();
    // With no controller the button is both delayed and animated.
    if (!c || c->isDelayShows) co_await WaitRealSeconds(delayTime);
    if (c && !c->isShowAni) {
        button.SetActive(true);
        co_return;
    }
    Transform& t = button.transform;
    t.SetLocalScale({0.1f, 0.1f, 1});
    button.SetActive(true);
    // The scale climbs from 0.1 in steps of 0.1; the tolerance stops a sum rounded to just under 1
    // from growing to 1.1.
    while (t.localScale().x < 1.0f - 1e-4f) {
        Vector3 s = t.localScale();
        t.SetLocalScale({s.x + 0.1f, s.y + 0.1f, s.z});
        co_await WaitRealSeconds(0.005);
    }
}

void RewardPanel::Register() {
    Registry::Instance()
        .Add<RewardPanel>("RewardPanel")
        .Field("panelState", &RewardPanel::panelState)
        .Field("isChangeState", &RewardPanel::isChangeState)
        .Field("closeBtn", &RewardPanel::closeBtn)
        .Field("delayTime", &RewardPanel::delayTime);
}

}  // namespace hush
