/*
 * Runs the grandmother as a state machine on top of the shared hunter steps: 0 walks to a patrol
 * spot, 1 searches there, 2 lies knocked out, 3 strikes, 4 waits after the blow. Each frame looks
 * for the player first, which may change the state or the goal, then runs the step of the current
 * state, then checks for a stalled walk. After a catch the game stands still behind a panel until
 * ReviveComplete or a scene change sets time running again. Nothing runs until Start has found all
 * it needs.
 */
#include "antagonists/HumanMa.h"

#include <algorithm>
#include <array>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/nav/NavAgent.h"
#include "publisher/Constant.h"
#include "state/VariblesGlobal.h"

namespace hush {

namespace {
using VG = VariblesGlobal;
constexpr std::array<const char*, 5> kHouseSpots = {"table45", "ChairMainRoom", "pumpkin371", "kitchenFridge", "sideTable_4"};
constexpr std::array<const char*, 4> kVillageSpots = {"campfireStones", "treeStump1", "Stairs758", "treeStump2"};
}  // namespace

int& HumanMa::SeeFlag() { return VG::MaSee; }

void HumanMa::Start() {
    if (!StartCommon("CameraGrandMA")) return;
    // Other scenes have no first spot, and PositionGo, being static, keeps the value it had.
    const char* first = sceneName == "game" ? "table45" : sceneName == "game2" ? "Stairs758" : nullptr;
    if (first) {
        GameObject* spot = engine().FindRequired(first, gameObject().name);
        if (!spot) return;
        PositionGo = spot->transform.position();
    }
    HumanMaPos = transform().position();
    SetAnimate("walk");
    // The resting pose has to be stored before the first catch topples the camera; EndCatch puts
    // it back from these values.
    CatchCameraPos = CatchCamera->transform.localPosition();
    CatchCameraRot = CatchCamera->transform.localEulerAngles();
    CatchCamera->SetActive(false);
    // Modes other than 2 and 3 keep the sight angle and speed they already have.
    if (VG::GameMode == 3) {
        AngleSee = 90;
        if (navMeshAgent) navMeshAgent->SetSpeed(1.8f);
        Time::SetTimeScale(1);
    } else if (VG::GameMode == 2) {
        AngleSee = 160;
        if (navMeshAgent) navMeshAgent->SetSpeed(3.5f);
    }
    ready_ = true;
}

std::string HumanMa::ValidateSceneValues() const {
    if (!RevivePanel) return "RevivePanel: a catch needs the revive offer's panel";
    if (!FailPanel) return "FailPanel: a catch needs the failure panel";
    return {};
}

void HumanMa::Update() {
    if (!ready_) return;
    // Comes before the switch so that a player found within reach is attacked in this same frame.
    LookForPlayer();
    switch (State) {
        case 0:
            SetAnimate("walk");
            GoDefault();
            break;
        case 1:
            SetAnimate("search");
            // Seeing the player zeroes TimerSearch in LookForPlayer, so a sighting ends the search
            // at once instead of after the five seconds.
            TimerSearch -= Time::deltaTime();
            if (TimerSearch <= 0) {
                GeneratePosition();
                State = 0;
            }
            break;
        case 2: KnockedOutStep(); break;
        case 3: AttackStep(); break;
        case 4: CaughtStep(); break;
        default: break;
    }
    // Called in all states, because it also records the position that the next frame is compared
    // with.
    if (StuckStep()) GeneratePosition();
}

void HumanMa::GoDefault() {
    // Returns without a new walking order, but the agent is not stopped either: it may finish its
    // path while she searches.
    if (Vector3::Distance(PositionGo, transform().position()) <= kAttackRange) {
        State = 1;
        TimerSearch = 5.0f;
        return;
    }
    WalkToGoal();
}

void HumanMa::GeneratePosition() {
    SetAnimate("walk");
    const char* spot = nullptr;
    // The bound has to match the length of the array. The same spot can come up twice in a row.
    if (sceneName == "game") spot = kHouseSpots[static_cast<size_t>(Random::Range(0, 5))];
    else if (sceneName == "game2") spot = kVillageSpots[static_cast<size_t>(Random::Range(0, 4))];
    if (!spot) return;
    if (GameObject* o = engine().FindRequired(spot, gameObject().name)) PositionGo = o->transform.position();
}

void HumanMa::Laugh() {
    // One blow in three is followed by a laugh.
    if (Random::Range(0, 3) == 0) engine().Instantiate("soundHuman/SoundGrannyLaught2");
}

void HumanMa::CaughtStep() {
    TimerAttackOfftime -= Time::deltaTime();
    // With 4 seconds on the timer, StateAD turns 1 after 3 seconds and the panel opens after 4.
    if (TimerAttackOfftime <= 1.0f && StateAD == 0) StateAD = 1;
    // The timer stays at or below zero once it has run out, so B is what keeps the panel from
    // opening again on later frames.
    if (TimerAttackOfftime > 0 || !B) return;
    Log::Info("被抓到了");
    Constant* bridge = Constant::instance.get();
    if (!bridge) Log::Error(Str("'Constant' not found (from '", gameObject().name, "'): no revive offer"));
    // Without a bridge, or without a rewarded video to offer, the catch goes straight to the
    // failure panel.
    if (bridge && bridge->getReward()) {
        if (RevivePanel) RevivePanel->SetActive(true);
        bridge->changeState(8);
    } else {
        if (RevivePanel) RevivePanel->SetActive(false);
        if (FailPanel) FailPanel->SetActive(true);
        if (bridge) bridge->changeState(3);
    }
    Time::SetTimeScale(0);
    B = false;
}

void HumanMa::Revive() {
    Constant* bridge = Constant::instance.get();
    if (!bridge) {
        Log::Error(Str("'Constant' not found (from '", gameObject().name, "'): no rewarded video"));
        return;
    }
    // A revive granted after she is gone (a scene change while the video played) does nothing.
    bridge->openVideo([self = ComponentRef<HumanMa>(this)] {
        if (self) self->ReviveComplete();
    });
}

void HumanMa::ReviveComplete() {
    // The catch stopped time, so it has to run again before play can go on.
    Time::SetTimeScale(1);
    if (RevivePanel) RevivePanel->SetActive(false);
    const bool back = ReturnPlayer(HumanMaPos);
    // Lets the next catch open a panel again.
    B = true;
    // Last: a load made outside a frame replaces the scene, this grandmother included, at once.
    if (back && VG::GameMode == 2) {
        // Set before the load, so that the ending's scene finds the number in place; HumanPa uses
        // 1.
        VG::BadEndNumber = 0;
        engine().LoadScene("badend");
    }
}

void HumanMa::Register() {
    static const bool done = [] {
        RegisterFamily<HumanMa>("HumanMa", "CameraGrandMA")
            .Field("B", &HumanMa::B)
            .Field("HumanMaPos", &HumanMa::HumanMaPos)
            .Field("RevivePanel", &HumanMa::RevivePanel)
            .Field("FailPanel", &HumanMa::FailPanel)
            .Static("PositionGo", &HumanMa::PositionGo)
            .Static("PositionOld", &HumanMa::PositionOld)
            .Action("GoDefault", &HumanMa::GoDefault)
            .Action("GeneratePosition", &HumanMa::GeneratePosition)
            .Action("Revive", &HumanMa::Revive)
            .Action("ReviveComplete", &HumanMa::ReviveComplete);
        return true;
    }();
    (void)done;
}

}  // namespace hush
