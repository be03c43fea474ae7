#include "antagonists/DogGrandpa.h"

#include <array>

#include "menus/LoadingBar.h"
#include "menus/VariblesGlobalText.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/nav/NavAgent.h"
#include "state/InfoBox.h"
#include "state/VariblesGlobal.h"
#include "world/Door.h"

namespace hush {

namespace {
using VG = VariblesGlobal;
// The dog rig's flags: the five of its controller, and "die" and "walk", which its scene start and the
// stun raise; every new flag clears all seven, so a stunned dog gets up again.
constexpr std::array<const char*, 7> kDogFlags = {"isIdle", "isWalking", "isWalking2", "isAttacking", "isEat", "die", "walk"};
}  // namespace

int& DogGrandpa::SeeFlag() { return VG::DogSee; }

std::span<const char* const> DogGrandpa::AnimFlags() const { return kDogFlags; }

std::string DogGrandpa::ValidateSceneValues() const {
    // The prefab "Hunters/DogGrandPa" carries the dog; a scene entry that lists it again adds a second one.
    for (const auto& c : gameObject().components()) {
        if (c.get() == this) break;
        if (dynamic_cast<const DogGrandpa*>(c.get()))
            return "a second DogGrandpa on one dog (the prefab \"Hunters/DogGrandPa\" carries one already)";
    }
    return {};
}

void DogGrandpa::Start() {
    TimerEat = 0;
    const std::string& from = gameObject().name;
    std::array<GameObject*, 4> spots{};
    const std::array<const char*, 4> spotNames = {"DogPos0", "DogPos1", "DogPos2", "DogPos3"};
    bool found = true;
    for (size_t i = 0; i < spots.size(); ++i) {
        spots[i] = engine().FindRequired(spotNames[i], from);
        found = found && spots[i];
    }
    if (!doorKeyDark) doorKeyDark = engine().FindRequired("doorKeyDark", from);
    if (!GrandPA) GrandPA = engine().FindRequired("GrandPA", from);
    if (!gm_meat) gm_meat = engine().FindRequired("gm_meat", from);
    if (doorKeyDark) {
        door_ = doorKeyDark->GetComponent<Door>();
        if (!door_) Log::Error(Str("'doorKeyDark' has no door (from '", from, "'): the dog cannot tell whether it is locked"));
    }
    if (!StartCommon("CameraDogPA") || !found || !door_ || !GrandPA || !gm_meat) return;
    animator_ = gameObject().GetComponent<Animator>();
    DogPos0 = spots[0]->transform.position();
    DogPos1 = spots[1]->transform.position();
    DogPos2 = spots[2]->transform.position();
    DogPos3 = spots[3]->transform.position();
    SetSpeed(kStartSpeed);
    PositionGo = GrandPA->transform.position();
    HumanMaPos = transform().position();
    SetAnimate("walk");
    CatchCameraPos = CatchCamera->transform.localPosition();
    CatchCameraRot = CatchCamera->transform.localEulerAngles();
    CatchCamera->SetActive(false);
    for (GameObject* spot : spots) engine().Destroy(spot);
    if (VG::GameMode == 2) AngleSee = 240;
    else if (VG::GameMode == 3) AngleSee = 140;
    ready_ = true;
}

void DogGrandpa::Update() {
    if (!ready_) return;
    const int before = State;
    if (LookForPlayer()) {
        SetSpeed(kSprintSpeed);
        if (State == 3 && before != 3) engine().Instantiate("sound/soundDogAttack");
        Log::Info("111");
    }
    switch (State) {
        case 0:
            SetAnimate("isWalking");
            GoDefault();
            break;
        case 1:
            SetAnimate("isIdle");
            TimerSearch -= Time::deltaTime();
            if (TimerSearch <= 0) {
                GeneratePosition();
                State = 0;
            }
            break;
        case 2: KnockedOutStep(); break;
        case 3: BiteStep(); break;
        case 4: BittenStep(); break;
        case 5: EatStep(); break;
        default: break;
    }
    if (StuckStep()) GeneratePosition();
    // At the grandfather's side it picks him as its target every other frame; it stands there rather than
    // walking on the spot.
    if (VG::game2_PosGrandPA == 0 && (State == 0 || State == 1) &&
        Vector3::Distance(PositionGo, transform().position()) <= kArriveRange)
        SetAnimate("isIdle");
    MeatCheck();
    // Its paws keep pace with its speed: at a sprint the walk plays faster rather than gliding.
    if (animator_ && navMeshAgent)
        animator_->speed = IsWalkFlag(AnimT2) ? navMeshAgent->speed / kStartSpeed : 1.0f;
}

void DogGrandpa::GoDefault() {
    if (Vector3::Distance(PositionGo, transform().position()) > kArriveRange) {
        WalkToGoal();
        return;
    }
    State = 1;
    if (VG::game2_PosGrandPA != 0) {
        TimerSearch = 5.0f;
        SetSpeed(kSprintSpeed);
    } else {
        TimerSearch = 0;
    }
}

void DogGrandpa::GeneratePosition() {
    SetAnimate("isWalking");
    if (VG::game2_PosGrandPA == 0) {
        if (GrandPA) PositionGo = GrandPA->transform.position();
        return;
    }
    const Vector3 spots[] = {DogPos0, DogPos1, DogPos2, DogPos3};
    PositionGo = spots[Random::Range(0, DoorLocked() ? 2 : 4)];
    // It watches where the player is headed: the landing stage with the paddle, the ladder with the planks.
    if (VG::SelectObject == "canoePaddle") PositionGo = DogPos2;
    else if (VG::SelectObject == "Wood") PositionGo = DogPos3;
}

bool DogGrandpa::DoorLocked() const { return door_ && door_->Lock; }

void DogGrandpa::SetSpeed(float speed) {
    if (navMeshAgent) navMeshAgent->SetSpeed(speed);
}

void DogGrandpa::BiteStep() {
    VG::PlayerHide = 1;
    VG::tCanvasBlood = 1;
    VG::BankaEnergyTime = 0;
    TeleporteT(transform().position());
    if (CatchCamera) CatchCamera->SetActive(true);
    TimerAttack -= Time::deltaTime();
    if (TimerAttack > 0) {
        SetAnimate("isAttacking");
        return;
    }
    // The bite: the hand is emptied and the view falls over sideways, more gently than an old person's blow.
    VG::SelectObject = "";
    VG::ActionDropDown = 1;
    TimerAttack = 1.5f;
    ToppleCatchCamera(kBiteForce);
    State = 4;
    StateAD = 0;
    engine().Instantiate("sound/deadman");
    SetAnimate("isIdle");
}

void DogGrandpa::BittenStep() {
    TimerAttackOfftime -= Time::deltaTime();
    if (TimerAttackOfftime <= 1.0f && StateAD == 0) StateAD = 1;
    if (TimerAttackOfftime > 0) return;
    EndCatch();
    State = 1;  // a wait that ends at once: it picks a new target on its next frame
    if (DoorLocked()) {
        // The dark shed still shut: the village starts over.
        ShowLoadingPanel(gameObject().name);
        engine().LoadScene("game2");
        return;
    }
    PutPlayerAtSpawn(HumanMaPos);
}

void DogGrandpa::EatStep() {
    TimerEat -= Time::deltaTime();
    if (TimerEat > 0) {
        if (!gm_meat) return;
        const Vector3 meat = gm_meat->transform.position();
        WalkTo(meat);
        SetAnimate(Vector3::Distance(meat, transform().position()) <= kEatRange ? "isEat" : "isWalking");
        return;
    }
    SetSpeed(kSprintSpeed);
    if (gm_meat) gm_meat->transform.SetPosition(VG::game2_meatCoor);
    State = 0;
}

void DogGrandpa::MeatCheck() {
    // Only meat the player has put down counts. Held meat is hidden at its resting place, and meat at rest
    // is where a finished meal puts it back: were that near the dog's way, one meal would follow another.
    const bool dropped = gm_meat && gm_meat->activeInHierarchy() &&
                         Vector3::Distance(gm_meat->transform.position(), VG::game2_meatCoor) > kRestTolerance;
    if (!dropped || Vector3::Distance(gm_meat->transform.position(), transform().position()) > kMeatRange) {
        TimerEat = 0;
        return;
    }
    if (State == 3 || State == 4 || State == 5) return;
    SetSpeed(kEatSpeed);
    TimerEat = kMealSeconds;
    State = 5;
    if (Player && Vector3::Distance(Player->transform.position(), transform().position()) <= kMessageRange)
        ShowInfoBox(VariblesGlobalText::Text51);
}

void DogGrandpa::Register() {
    static const bool done = [] {
        RegisterFamily<DogGrandpa>("DogGrandpa", "CameraGrandMA")
            .Field("GrandPA", &DogGrandpa::GrandPA)
            .Field("gm_meat", &DogGrandpa::gm_meat)
            .Field("doorKeyDark", &DogGrandpa::doorKeyDark)
            .Field("DogPos1", &DogGrandpa::DogPos1)
            .Field("DogPos2", &DogGrandpa::DogPos2)
            .Field("DogPos3", &DogGrandpa::DogPos3)
            .Field("DogPos0", &DogGrandpa::DogPos0)
            .Field("HumanMaPos", &DogGrandpa::HumanMaPos)
            .Field("TimerEat", &DogGrandpa::TimerEat)
            .Static("PositionGo", &DogGrandpa::PositionGo)
            .Static("PositionOld", &DogGrandpa::PositionOld)
            .Action("GoDefault", &DogGrandpa::GoDefault)
            .Action("GeneratePosition", &DogGrandpa::GeneratePosition);
        return true;
    }();
    (void)done;
}

}  // namespace hush
