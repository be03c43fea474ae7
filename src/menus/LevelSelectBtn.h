#pragma once
// A numbered level button: shows its number, loads the scene named by it when the level is unlocked
// ("UnlockLevel", 1 when absent), and otherwise offers a rewarded video for the next level only, or a tip.
// Level 1 is always open. The lock picture follows "UnlockLevel" at every physics step.
//
// The locked path asks the rewarded-offer controller (the component "RewardController", field "isReward",
// read through the registry) whether offers are enabled; a scene with numbered buttons must hold one. Tips
// are in Chinese when the base language "lang" is "zh", else in English.
#include "platform/core/Behaviour.h"
#include "platform/core/ObjectRef.h"

namespace hush {

class LevelSelectBtn : public Behaviour {
public:
    void Start() override;
    void FixedUpdate() override;

    void LoadSelectScene();

    int levelName = 1;
    ObjectRef lockImg;    // default: the child "Lock"
    ObjectRef buttonNum;  // default: the child "Num"

    static void Register();

private:
    bool RewardsEnabled(bool& known) const;
};

}  // namespace hush
