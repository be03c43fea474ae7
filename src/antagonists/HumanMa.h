#pragma once
// The grandmother: patrols the spots of her scene, sees and chases the player, searches where she lost
// them, and catches at close range. Her catch pauses the game on the revive offer (when the host has
// rewarded videos) or on the failure panel; a watched video puts the player back at "SpawnPoint" and her
// at her start, or, in Hard mode, plays her bad ending.
#include <vector>

#include "antagonists/Hunter.h"

namespace hush {

class HumanMa : public Hunter {
public:
    void Start() override;
    void Update() override;
    std::string ValidateSceneValues() const override;

    // One step of walking towards PositionGo; within 2 units she starts a five-second search.
    void GoDefault();
    // Picks the next patrol spot of her scene into PositionGo.
    void GeneratePosition();
    // Asks the host for a rewarded video; the revive runs when the host reports the reward.
    void Revive();
    // The revive itself (run by the host bridge after a watched video).
    void ReviveComplete();

    bool B = true;  // the catch may still open a panel
    Vector3 HumanMaPos{};
    ObjectRef RevivePanel;
    ObjectRef FailPanel;

    static inline Vector3 PositionGo{};
    static inline Vector3 PositionOld{};

    static void Register();

protected:
    Vector3& Goal() override { return PositionGo; }
    Vector3& LastPosition() override { return PositionOld; }
    int& SeeFlag() override;
    float KnockOutSeconds() const override { return 120; }
    void Laugh() override;

private:
    void CaughtStep();
};

}  // namespace hush
