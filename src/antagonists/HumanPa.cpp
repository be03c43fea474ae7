/*
 * Runs the grandfather as a state machine around one home point: 0 stays at home or walks to a
 * goal, 1 searches, 2 lies knocked out, 3 strikes, 4 waits after the blow. A sighting or a call
 * through State2 replaces the goal in PositionGo; a finished search or a stalled walk sets it back
 * to home. CameraPosition, State2 and both positions are static, so code outside can read or set
 * them without holding the object. Each frame handles sight first, then a call, then the state's
 * step.
 */
#include "antagonists/HumanPa.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavWorld.h"
#include "state/VariblesGlobal.h"

namespace hush {

namespace {
using VG = VariblesGlobal;
// Smaller than the attack range of 2 units that counts as reaching a goal, so he can reach his
// goal near home without being at home yet.
constexpr float kHomeRadius = 1.0f;
constexpr float kHomeSnap = 2.0f;
}  // namespace

int& HumanPa::SeeFlag() { return VG::PaSee; }

void HumanPa::Start() {
    if (!StartCommon("CameraGrandPA")) return;
    GameObject* mark = engine().FindRequired("PosGrandPA", gameObject().name);
    if (!mark) return;
    // The marker may stand inside his armchair, where no agent can stand: his home is the nearest point he
    // can walk to, or he would never count as being at home.
    Vector3 home = mark->transform.position();
    if (NavWorld* nav = engine().GetSystem<NavWorld>(); nav && nav->hasNavMesh()) {
        Vector3 reachable;
        // If nothing walkable lies within 2 units, the marker's own position stays his home.
        if (nav->SamplePosition(home, kHomeSnap, reachable)) home = reachable;
    }
    // The goal must be an exact copy of home, because Update compares the two for equality to tell
    // waiting from walking.
    PositionGo = DefaultPosition = HumanPAPos = home;
    SetAnimate("idle");
    CatchCameraPos = CatchCamera->transform.localPosition();
    CatchCameraRot = CatchCamera->transform.localEulerAngles();
    CatchCamera->SetActive(false);
    // The marker goes, unless it is the furniture he sits by (a chair with a body of its own).
    if (mark->transform.childCount() == 0 && mark->components().empty()) engine().Destroy(mark);
    // Replaces the 150 degrees of the constructor; other modes keep that or the scene's value.
    if (VG::GameMode == 2) {
        AngleSee = 180;
        if (navMeshAgent) navMeshAgent->SetSpeed(3.8f);
    } else if (VG::GameMode == 3) {
        AngleSee = 100;
        if (navMeshAgent) navMeshAgent->SetSpeed(2.0f);
    }
    ready_ = true;
}

void HumanPa::Update() {
    if (!ready_) return;
    if (LookForPlayer()) Log::Info("111");
    if (State2 == 1) {
        // Cleared as it is read, so one call gives one goal: the place where the player stands
        // now, not a chase.
        State2 = 0;
        PositionGo = Player->transform.position();
    }
    switch (State) {
        case 0:
            // Has to come before GoDefault, which reads CameraPosition to choose between staying
            // and searching.
            if (Vector3::Distance(DefaultPosition, transform().position()) <= kHomeRadius) {
                CameraPosition = true;
                SetAnimate("idle");
            } else {
                CameraPosition = false;
            }
            GoDefault();
            break;
        case 1:
            SetAnimate("search");
            TimerSearch -= Time::deltaTime();
            if (TimerSearch <= 0) {
                State = 0;
                // The search ends with the walk home, whatever drew him out.
                PositionGo = DefaultPosition;
                Log::Info("111");
            }
            break;
        case 2: KnockedOutStep(); break;
        case 3: AttackStep(); break;
        case 4: CaughtStep(); break;
        default: break;
    }
    // Waiting at home is not being stuck: only a walk that stalls sends him home.
    const bool waitingAtHome = CameraPosition && PositionGo == DefaultPosition && State == 0;
    if (waitingAtHome) {
        // StuckStep is skipped here, so its timer and last position are kept up by hand; otherwise
        // the first step away from home would be judged by stale values.
        TimerZastryala = 0;
        PositionOld = transform().position();
    } else if (StuckStep()) {
        PositionGo = DefaultPosition;
        Log::Info("222");
    }
}

void HumanPa::GoDefault() {
    if (Vector3::Distance(PositionGo, transform().position()) > kAttackRange) {
        SetAnimate("walk");
        // Leaving for a goal re-arms the arrival message.
        home_ = false;
    } else if (CameraPosition) {
        // A goal close by does not draw him out: at home, a call from 1.5 units away is dropped
        // and home becomes the goal again.
        PositionGo = DefaultPosition;
        if (!home_) Log::Info("333");
        home_ = true;
    } else {
        State = 1;
        TimerSearch = 5.0f;
    }
    // Also reached when a search begins; WalkTo ignores a goal the agent is already walking to.
    WalkToGoal();
}

void HumanPa::Laugh() {
    // Two of the four draws stay silent, so half of his blows have no laugh.
    switch (Random::Range(0, 4)) {
        case 0: engine().Instantiate("soundHuman/SoundGrandpaLaught1"); break;
        case 1: engine().Instantiate("soundHuman/SoundGrannyLaught1"); break;
        default: break;
    }
}

void HumanPa::CaughtStep() {
    TimerAttackOfftime -= Time::deltaTime();
    if (TimerAttackOfftime <= 1.0f && StateAD == 0) StateAD = 1;
    if (TimerAttackOfftime > 0) return;
    // The bad ending loads only when ReturnPlayer reports success.
    if (ReturnPlayer(HumanPAPos) && VG::GameMode == 2) {
        VG::BadEndNumber = 1;
        engine().LoadScene("badend");
    }
}

void HumanPa::Register() {
    static const bool done = [] {
        RegisterFamily<HumanPa>("HumanPa", "CameraGrandPA")
            .Field("HumanPAPos", &HumanPa::HumanPAPos)
            .Field("DefaultPosition", &HumanPa::DefaultPosition)
            .Static("PositionGo", &HumanPa::PositionGo)
            .Static("PositionOld", &HumanPa::PositionOld)
            .Static("CameraPosition", &HumanPa::CameraPosition)
            .Static("State2", &HumanPa::State2)
            .Action("GoDefault", &HumanPa::GoDefault);
        return true;
    }();
    (void)done;
}

}  // namespace hush
