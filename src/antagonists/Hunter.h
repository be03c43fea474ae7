#pragma once
// What the hunters share: the line-of-sight test with its memory, the knock-out by a stun hit, the attack
// and the blow with the falling catch camera, the stuck check, the hold in place and the animation flags.
// HumanMa, HumanPa and DogGrandpa add their walks and how a catch ends; the dog also changes the flags,
// how long it remembers a sighting and how near it notices the player from any side.
//
// Hooks run on the frame loop only; the shared steps touch the global record, the hunter's own agent,
// animator and catch camera, and the player's body.
#include <span>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjectRef.h"
#include "antagonists/HunterFields.h"
#include "platform/core/Registry.h"
#include "platform/math/Vector.h"

namespace hush {

class AudioSource;
class NavAgent;

class Hunter : public Behaviour, public HunterFields {
public:
    void OnTriggerEnter(GameObject& other) override;

    // Raises one flag of the hunter's controller ("die", "search", "idle", "attack", "walk" for the old
    // people), clearing the others; the steps are heard only while walking. The same name twice in a row
    // does nothing.
    void SetAnimate(const std::string& name);
    // Holds the hunter at `point`: the agent stops, forgets its path and stands there until the next
    // destination is set.
    void TeleporteT(Vector3 point);

    float AngleSee = 130;

    static constexpr float kEyeHeight = 1.7f;
    static constexpr float kHeadHeight = 0.8f;
    static constexpr float kHeadReach = 2;  // how far past the aimed point the head's collider may reach
    static constexpr float kSightRange = 50;
    static constexpr float kNoticeRange = 7;
    static constexpr float kAttackRange = 2;

    // Registers the shared fields under the names class C uses for them.
    template <class C>
    static ClassBuilder<C> RegisterFamily(const std::string& name, const std::string& cameraField) {
        ClassBuilder<C> b = Registry::Instance().Add<C>(name);
        HunterFields::Register(b, cameraField);
        b.Field("AngleSee", static_cast<float C::*>(&Hunter::AngleSee))
            .Action("SetAnimate", static_cast<void (C::*)(const std::string&)>(&Hunter::SetAnimate));
        return b;
    }

protected:
    // The hunter's own shared values: where it goes, where it stood last frame, the global flag that
    // says it sees the player, and how long a stun hit knocks it out.
    virtual Vector3& Goal() = 0;
    virtual Vector3& LastPosition() = 0;
    virtual int& SeeFlag() = 0;
    virtual float KnockOutSeconds() const = 0;
    // The laugh after a blow, if any (drawn from the engine's random numbers).
    virtual void Laugh() = 0;
    // The flags SetAnimate clears, and whether a flag is a walk (the steps are heard).
    virtual std::span<const char* const> AnimFlags() const;
    virtual bool IsWalkFlag(const std::string& name) const { return name == "walk"; }
    // The flag shown while a walk is stuck.
    virtual const char* IdleFlag() const { return "idle"; }
    // Seconds the hunter keeps following after losing sight; within NoticeRange it sees all around.
    virtual float SightMemory() const { return 1.0f; }
    virtual float NoticeRange() const { return kNoticeRange; }
    // States in which the hunter sees nothing (knocked out; the dog also while it eats).
    virtual bool Blind() const { return State == 2; }

    // Scene start, shared part: finds the player and the catch camera, keeps the camera's local pose and
    // hides it. False (with the usual log line) when one of them is missing.
    bool StartCommon(const char* cameraName);
    // Walks towards Goal(); a destination is sent to the agent only when the goal has moved or the agent
    // was stopped, so following a goal costs no path search per frame.
    void WalkToGoal();
    // The pause hold, the sight test and the sight memory (frame steps 1 to 3). True when the player was
    // seen this frame.
    bool LookForPlayer();
    // True when the player is in sight now: the ray from the eyes meets the head first, within range and
    // angle (or within the notice range), nobody is hidden, the hunter is awake and the mode lets it see.
    bool SeesPlayer(float& distance);
    void KnockedOutStep();
    void AttackStep();
    // Counts still time while walking; true once the hunter has stood still for more than six seconds.
    bool StuckStep();
    // Walks towards `goal`, sending it to the agent only when it moved or the agent was stopped.
    void WalkTo(Vector3 goal);
    // The blow's fall of the view: the catch camera turns 45 degrees about its view axis, becomes a free
    // body and is pushed sideways with `force`.
    void ToppleCatchCamera(float force);
    // What every catch that ends with the player back in the game resets: the overlay, the hiding flag,
    // the death counter, the catch camera, the hunter's timers and state (0).
    void EndCatch();
    // The player back at "SpawnPoint", the hunter at `home`. False when "SpawnPoint" is missing.
    bool PutPlayerAtSpawn(Vector3 home);
    // EndCatch, then PutPlayerAtSpawn; false when "SpawnPoint" is missing (the rest of the step is skipped).
    bool ReturnPlayer(Vector3 home) {
        EndCatch();
        return PutPlayerAtSpawn(home);
    }

    // Set once the scene start found everything; a hunter that is missing something stands still.
    bool ready_ = false;

private:
    Vector3 sentGoal_{};
    bool goalSent_ = false;
};

}  // namespace hush
