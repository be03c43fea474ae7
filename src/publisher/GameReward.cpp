/*
 * Hides and re-shows an offer panel on a timer, mirrors the stored count "PropsNum" into a text,
 * and grants unlocks or a spell of invincibility through the bridge's rewarded video. A click sets
 * isShow, which makes Update count game time until the panel comes back. Both video actions
 * capture just the object's name and find the component again when they run, so they hold no
 * pointer across a scene load. Invincible switches the head collider off and leaves it to the
 * delayed Invalid to switch it on again.
 */
#include "publisher/GameReward.h"

#include "platform/app/Preferences.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "publisher/Constant.h"

namespace hush {

void GameReward::Start() {
    for (const ObjectRef& o : btns) {
        ui::Button* button = o ? o->GetComponent<ui::Button>() : nullptr;
        if (!button) {
            Log::Error(Str("'", gameObject().name, "': btns entry '", o ? o->name : "", "' has no button"));
            continue;
        }
        // The buttons are other objects' and may outlive this component.
        button->AddListener([self = ComponentRef<GameReward>(this)] {
            if (!self) return;
            if (self->RewardProps) self->RewardProps->SetActive(false);
            self->isShow = true;
        });
    }
}

void GameReward::Update() {
    // A click while the panel is already hidden does not restart the wait, as time simply runs on.
    // With 29.9 s counted and a frame of 0.2 s the sum is 30.1, so the panel returns and time goes
    // back to 0 for the next round.
    if (isShow) {
        time += Time::deltaTime();
        if (time >= kHiddenSeconds) {
            isShow = false;
            if (RewardProps) RewardProps->SetActive(true);
            time = 0;
        }
    }
    // Rewritten only when the count changes: no text is built in a steady frame.
    const int count = PlayerPrefs::GetInt("PropsNum");
    // shownCount_ starts at -1, so a stored count of 0 is written too.
    if (PropsNum && count != shownCount_) {
        if (ui::Text* text = PropsNum->GetComponent<ui::Text>())
            text->text.assign("已找到").append(std::to_string(count)).append("个道具");  // in its own buffer
        // Set even when the object has no text component, so the lookup is not repeated until the
        // count changes.
        shownCount_ = count;
    }
}

void GameReward::UnLockLevels() {
    Constant* bridge = Constant::Required("GameReward");
    if (!bridge) return;
    // The host answers later, perhaps after a scene load: the action looks its component up by name.
    const std::string myName = gameObject().name;
    bridge->openVideo([myName] {
        PlayerPrefs::SetInt("ModeLock1", 1);
        PlayerPrefs::SetInt("ModeLock2", 1);
        PlayerPrefs::SetInt("LevelLock", 1);
        // The unlocks are already stored at this point. Only hiding the button needs a running
        // engine and a component that still exists.
        if (!Engine::HasCurrent()) return;
        GameObject* o = Engine::Current().FindIncludingInactive(myName);
        GameReward* me = o ? o->GetComponent<GameReward>() : nullptr;
        if (me && me->UnLockLevelBt) me->UnLockLevelBt->SetActive(false);
    });
}

void GameReward::Invincible() {
    Constant* bridge = Constant::Required("GameReward");
    if (!bridge) return;
    const std::string myName = gameObject().name;
    bridge->openVideo([myName] {
        if (!Engine::HasCurrent()) return;
        GameObject* o = Engine::Current().FindIncludingInactive(myName);
        GameReward* me = o ? o->GetComponent<GameReward>() : nullptr;
        if (!me) return;
        me->SetHeadCollider(false);
        if (Constant::instance) Constant::instance->showTip("开启无敌！");
        // Drops an Invalid still pending from an earlier grant. With a second video granted at 20
        // s, the old call would end the protection at 30 s instead of 50 s.
        me->CancelInvoke();
        me->Invoke("Invalid", kInvincibleSeconds);
    });
}

void GameReward::Invalid() {
    SetHeadCollider(true);
    if (Constant::instance) Constant::instance->showTip("无敌失效！");
}

void GameReward::SetHeadCollider(bool enabled) {
    if (!Hero_Head) {
        Log::Error(Str("'Hero_Head' not found (from '", gameObject().name, "')"));
        return;
    }
    // Other collider shapes on the same object keep their state.
    for (Collider* c : Hero_Head->GetComponents<Collider>())
        if (c->shape == ColliderShape::Sphere) c->SetEnabled(enabled);
}

void GameReward::Register() {
    Registry::Instance()
        .Add<GameReward>("GameReward")
        .Field("btns", &GameReward::btns)
        .Field("time", &GameReward::time)
        .Field("isShow", &GameReward::isShow)
        .Field("RewardProps", &GameReward::RewardProps)
        .Field("UnLockLevelBt", &GameReward::UnLockLevelBt)
        .Field("Hero_Head", &GameReward::Hero_Head)
        .Field("PropsNum", &GameReward::PropsNum)
        .Action("UnLockLevels", &GameReward::UnLockLevels)
        .Action("Invincible", &GameReward::Invincible)
        .Action("Invalid", &GameReward::Invalid);
}

}  // namespace hush
