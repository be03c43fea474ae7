#pragma once
// The in-game rewarded offers: the offer panel RewardProps (hidden for 30 s of game time after any of its
// buttons is clicked), the found-items counter, "unlock every mode and chapter" and 30 s of invincibility
// (the player's head collider off, so no hunter's sight ray finds it) for a rewarded video.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Registry.h"

namespace hush {

class GameReward : public Behaviour {
public:
    void Start() override;
    void Update() override;

    ObjectRefList btns;  // buttons that put the offer panel away
    float time = 0;
    bool isShow = false;
    ObjectRef RewardProps;
    ObjectRef UnLockLevelBt;
    ObjectRef Hero_Head;
    ObjectRef PropsNum;  // a text

    void UnLockLevels();
    void Invincible();
    void Invalid();

    static constexpr float kHiddenSeconds = 30.0f;
    static constexpr float kInvincibleSeconds = 30.0f;
    static void Register();

private:
    void SetHeadCollider(bool enabled);
    int shownCount_ = -1;  // the count PropsNum shows
};

}  // namespace hush
