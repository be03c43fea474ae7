#pragma once
// The grandfather's dog in the village. It trots after "GrandPA" until his first walk reaches the village
// trigger (game2_PosGrandPA), then patrols "DogPos0".."DogPos3" (only the first two while "doorKeyDark" is
// locked, "DogPos2" while the paddle is in hand, "DogPos3" while the planks are). It sees all around
// except in Easy mode, sprints at the player, bites at close range and eats meat dropped near it for a
// minute (meat lying at its resting place, game2_meatCoor, is not dropped). Its bite opens no panel: the village starts over while the dark door is locked, otherwise the
// player is back at "SpawnPoint" and the dog at its start. A stun hit stops it for five seconds.
#include "antagonists/Hunter.h"

namespace hush {

class Animator;
class Door;

class DogGrandpa : public Hunter {
public:
    DogGrandpa() {
        AngleSee = 210;
        TimerAttack = 1.5f;
    }
    void Start() override;
    void Update() override;
    std::string ValidateSceneValues() const override;

    // One step towards PositionGo; within 2.5 units it waits (five seconds once released, none while it
    // follows the grandfather).
    void GoDefault();
    // The next target into PositionGo: the grandfather while following, else a patrol spot.
    void GeneratePosition();

    ObjectRef GrandPA;      // "GrandPA"
    ObjectRef gm_meat;      // "gm_meat", the meat the player drops
    ObjectRef doorKeyDark;  // "doorKeyDark", whose Lock the dog reads
    Vector3 DogPos1{};
    Vector3 DogPos2{};
    Vector3 DogPos3{};
    Vector3 DogPos0{};
    Vector3 HumanMaPos{};  // its own start; where it goes back after a bite
    float TimerEat = 0;    // eating time left

    static inline Vector3 PositionGo{};
    static inline Vector3 PositionOld{};

    static constexpr float kArriveRange = 2.5f;
    static constexpr float kSprintSpeed = 9;
    static constexpr float kStartSpeed = 3.6f;
    static constexpr float kEatSpeed = 3;
    static constexpr float kMeatRange = 7;
    static constexpr float kRestTolerance = 0.25f;  // meat this near its resting place lies at rest
    static constexpr float kEatRange = 2;
    static constexpr float kMealSeconds = 60;
    static constexpr float kMessageRange = 10;
    static constexpr float kBiteForce = 40;

    static void Register();

protected:
    Vector3& Goal() override { return PositionGo; }
    Vector3& LastPosition() override { return PositionOld; }
    int& SeeFlag() override;
    float KnockOutSeconds() const override { return 5; }
    void Laugh() override {}
    std::span<const char* const> AnimFlags() const override;
    bool IsWalkFlag(const std::string& name) const override { return name == "isWalking" || name == "isWalking2"; }
    const char* IdleFlag() const override { return "isIdle"; }
    float SightMemory() const override { return 4.0f; }
    float NoticeRange() const override { return 12; }
    bool Blind() const override { return State == 2 || State == 5; }

private:
    bool DoorLocked() const;
    void SetSpeed(float speed);
    void BiteStep();
    void BittenStep();
    void EatStep();
    void MeatCheck();

    ComponentRef<Door> door_;
    ComponentRef<Animator> animator_;
};

}  // namespace hush
