/*
 * Supplies the senses, movement and catch that both hunters share, while each subclass picks which
 * step to run from its State. LookForPlayer turns a sighting into a goal or, at close range, into
 * State 3. AttackStep then holds the player until the blow and passes to State 4, whose timing
 * belongs to the subclass; EndCatch undoes the catch and returns to State 0. Goals, last positions
 * and sight flags are reached through virtual accessors, so each hunter keeps its own. The catch
 * itself is written to shared globals.
 */
#include "antagonists/Hunter.h"

#include <array>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/CharacterBody.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "player/PlayerSeams.h"
#include "state/DisplayText.h"
#include "state/VariblesGlobal.h"

namespace hush {

namespace {
using VG = VariblesGlobal;
constexpr std::array<const char*, 5> kFlags = {"die", "search", "idle", "attack", "walk"};
// Measured per frame, not per second: walking at 1.8 units a second covers 0.03 units in a frame
// at 60 frames a second, well above it.
constexpr float kStillDistance = 0.01f;
constexpr float kStuckSeconds = 6.0f;

Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }
}  // namespace

std::span<const char* const> Hunter::AnimFlags() const { return kFlags; }

// Clears the whole set before raising one flag, so two are not left up together. The early return
// keeps a step that repeats its request each frame from resetting the animator.
void Hunter::SetAnimate(const std::string& name) {
    if (name == AnimT2) return;
    AnimT2 = name;
    for (const char* flag : AnimFlags()) seam::SetAnimatorBool(gameObject(), flag, false);
    seam::SetAnimatorBool(gameObject(), name, true);
    // The step sound is muted by volume rather than stopped.
    if (StepSound) StepSound->volume = IsWalkFlag(name) ? 1.0f : 0.0f;
}

// Also the way to stand still: called with the hunter's own position, it drops the path and the
// speed.
void Hunter::TeleporteT(Vector3 point) {
    // The path is lost, so the next WalkTo must send its goal again even if it is the same one.
    goalSent_ = false;
    if (navMeshAgent && navMeshAgent->isOnNavMesh()) {
        navMeshAgent->Stop();
        navMeshAgent->ResetPath();
        navMeshAgent->Warp(point);  // a warp also takes away the speed she had
        return;
    }
    transform().SetPosition(point);
}

void Hunter::WalkToGoal() { WalkTo(Goal()); }

void Hunter::WalkTo(Vector3 goal) {
    if (!navMeshAgent) return;
    // Callers ask each frame; an unchanged goal is not sent again, so the path under way is left
    // alone.
    if (goalSent_ && goal == sentGoal_ && !navMeshAgent->isStopped()) return;
    sentGoal_ = goal;
    // A refused goal leaves goalSent_ false, and the next frame tries again.
    goalSent_ = navMeshAgent->SetDestination(goal);
}

bool Hunter::StartCommon(const char* cameraName) {
    sceneName = engine().activeSceneName();
    StepSound = gameObject().GetComponent<AudioSource>();
    navMeshAgent = gameObject().GetComponent<NavAgent>();
    const std::string& from = gameObject().name;
    Player = engine().FindRequired("FPSController", from);
    CatchCamera = engine().FindRequired(cameraName, from);
    // On false the subclass leaves its Start early and its Update stays idle.
    if (!Player || !CatchCamera) return false;
    return true;
}

// Needs Player to be set. The distance is filled in before any test can fail. Cheap tests come
// first and the ray after them.
bool Hunter::SeesPlayer(float& distance) {
    const Vector3 p = Player->transform.position();
    const Vector3 g = transform().position();
    distance = Vector3::Distance(g, p);
    if (VG::PlayerHide != 0 || Blind() || VG::GameMode < 1 || distance > kSightRange) return false;
    const Vector3 eyes = g + Vector3{0, kEyeHeight, 0};
    const Vector3 head = p + Vector3{0, kHeadHeight, 0};
    // The head is a trigger, so the ray meets triggers; the invisible volumes sit on the "Ignore Raycast"
    // layer that the default mask leaves out. Whatever the ray meets past the head cannot be the head (nor
    // hide it): the ray ends a little beyond it, not at the end of the world.
    RaycastHit hit;
    const float reach = Vector3::Distance(eyes, head) + kHeadReach;
    if (!Physics::Raycast(eyes, (head - eyes).normalized(), hit, reach, Physics::DefaultRaycastLayers,
                          QueryTriggers::Collide))
        return false;
    if (!hit.object || !hit.object->CompareTag("PlayerHead")) return false;
    // The angle is taken from straight ahead to one side, so 90 covers the whole front half and
    // 180 nearly all around. Height is removed so that stairs do not count as turning away.
    const float angle = Vector3::Angle(transform().forward(), Flat(p - g));
    // Within NoticeRange the direction no longer matters, but the ray must still have reached the
    // head.
    return angle < AngleSee || distance <= NoticeRange();
}

bool Hunter::LookForPlayer() {
    // Repeated on each paused frame, which keeps the agent from walking on.
    if (VG::PauseGame) TeleporteT(transform().position());
    if (!Player) return false;
    float distance = 0;
    const bool seen = SeesPlayer(distance);
    int& see = SeeFlag();
    if (seen) {
        see = 1;
        TimerSee = 0;
        TimerSearch = 0;
        // A catch under way is not started again.
        if (distance <= kAttackRange && State != 3 && State != 4) State = 3;
        Goal() = Player->transform.position();
    }
    // Sight memory: the hunter keeps following for a while after losing sight, then heads for where the
    // player is at that moment.
    if (see == 1) {
        TimerSee += Time::deltaTime();
        // Until this runs out, an unseen player's movements do not change the goal here; it stays
        // at the last place of sighting.
        if (TimerSee > SightMemory()) {
            see = 0;
            Goal() = Player->transform.position();
        }
    }
    return seen;
}

void Hunter::KnockedOutStep() {
    TeleporteT(transform().position());
    SetAnimate("die");
    TimerDie -= Time::deltaTime();
    // The goal is kept, so the hunter takes up the old walk again.
    if (TimerDie <= 0) State = 0;
}

void Hunter::AttackStep() {
    // Also makes SeesPlayer fail for both hunters, so the other one cannot begin a catch during
    // this one.
    VG::PlayerHide = 1;
    VG::BankaEnergyTime = 0;
    TeleporteT(transform().position());
    if (CatchCamera) CatchCamera->SetActive(true);
    SetAnimate("attack");
    TimerAttack -= Time::deltaTime();
    if (TimerAttack > 0) return;
    // The blow: the hand is emptied, the blood shows and the view topples sideways to the floor.
    VG::SelectObject = "";
    VG::ActionDropDown = 1;
    VG::tCanvasBlood = 1;
    // Refilled for the next catch, since this one has used it up.
    TimerAttack = 1.0f;
    ToppleCatchCamera(VG::SpeedKick);
    State = 4;
    // Lets CaughtStep raise StateAD once more for this catch.
    StateAD = 0;
    engine().Instantiate("sound/kickSound");
    engine().Instantiate("sound/deadman");
    Laugh();
}

void Hunter::ToppleCatchCamera(float force) {
    if (!CatchCamera) return;
    Vector3 e = CatchCamera->transform.eulerAngles();
    // Tilted before the push, so that right() already points along the slanted view and the force
    // follows it.
    CatchCamera->transform.SetEulerAngles({e.x, e.y, e.z - 45});
    if (Rigidbody* body = CatchCamera->GetComponent<Rigidbody>()) {
        // Must come before the force, because a kinematic body does not respond to forces.
        body->SetKinematic(false);
        body->AddForce(CatchCamera->transform.right() * force);
    }
}

// Returns true on one frame after more than six seconds without movement in State 0, then starts
// counting afresh. The subclass chooses the new goal.
bool Hunter::StuckStep() {
    bool stuck = false;
    const Vector3 here = transform().position();
    if (Vector3::Distance(LastPosition(), here) < kStillDistance && State == 0) {
        // Stops the walking animation and its step sound while the hunter makes no headway.
        SetAnimate(IdleFlag());
        TimerZastryala += Time::deltaTime();
        if (TimerZastryala > kStuckSeconds) {
            TimerZastryala = 0;
            stuck = true;
        }
    } else {
        TimerZastryala = 0;
    }
    // Updated in other states as well, so a return to State 0 is compared with the previous frame.
    LastPosition() = here;
    return stuck;
}

void Hunter::EndCatch() {
    VG::tCanvasUpDown = 0;
    // Makes the player visible to the hunters again.
    VG::PlayerHide = 0;
    VG::Death += 1;
    if (GameObject* skull = engine().FindRequired("IcoSkullText", gameObject().name))
        SetDisplayedText(*skull, std::to_string(VG::Death));
    if (CatchCamera) {
        // Back to kinematic before the pose is restored, so that physics does not go on moving the
        // camera.
        if (Rigidbody* body = CatchCamera->GetComponent<Rigidbody>()) body->SetKinematic(true);
        CatchCamera->transform.SetLocalEulerAngles(CatchCameraRot);
        CatchCamera->transform.SetLocalPosition(CatchCameraPos);
    }
    // The wait that the next catch will count down in State 4.
    TimerAttackOfftime = 4.0f;
    VG::tCanvasBlood = 0;
    State = 0;
    if (CatchCamera) CatchCamera->SetActive(false);
}

bool Hunter::PutPlayerAtSpawn(Vector3 home) {
    GameObject* spawn = engine().FindRequired("SpawnPoint", gameObject().name);
    // Fails before anything has moved, so neither the player nor the hunter is left halfway.
    if (!spawn || !Player) return false;
    // The body leaves the physics world for the move, so it is not swept through the house.
    CharacterBody* body = Player->GetComponent<CharacterBody>();
    if (body) body->SetEnabled(false);
    Player->transform.SetPosition(spawn->transform.position());
    if (body) body->SetEnabled(true);
    // Sends the hunter away too, so that the catch does not repeat where it happened.
    TeleporteT(home);
    return true;
}

void Hunter::OnTriggerEnter(GameObject& other) {
    // A shot during the attack or the wait after it has no effect. One during a knock-out starts
    // the full time again: 120 seconds for HumanMa, 200 for HumanPa.
    if (!other.CompareTag("bullet") || State == 3 || State == 4) return;
    TimerDie = KnockOutSeconds();
    State = 2;
}

}  // namespace hush
