/*
 * Sends the figure to the bench with its NavAgent and watches the distance until it is close
 * enough. Start either gets a walk going or goes straight to Arrive, where Update ends a finished
 * walk too. walking_ marks a walk in progress, so Arrive knows whether to stop the agent and
 * OnDestroy whether the flag is still up.
 */
#include "world/PromoStart.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/nav/NavAgent.h"
#include "state/VariblesGlobal.h"

namespace hush {

void PromoStart::Start() {
    const std::string& me = gameObject().name;
    GameObject* bench = engine().FindRequired("benchCushion782q1", me);
    if (!bench) {
        Arrive();
        return;
    }
    toPos = bench->transform.position();
    if (!navMeshAgent) navMeshAgent = gameObject().GetComponent<NavAgent>();
    if (!navMeshAgent || !navMeshAgent->SetDestination(toPos)) {
        Log::Warning(Str("'", me, "' has no walk to 'benchCushion782q1': it stays where it is"));
        Arrive();
        return;
    }
    // Raised only once the agent has accepted the destination, so a refused walk never sets it.
    VariblesGlobal::tCanvasBlood = 1;
    walking_ = true;
}

void PromoStart::Update() {
    if (walking_ && Vector3::Distance(transform().position(), toPos) <= kArrived) Arrive();
}

void PromoStart::Arrive() {
    if (walking_ && navMeshAgent) navMeshAgent->ResetPath();  // she stops by the bench, not on it
    // Cleared before the component is destroyed, so OnDestroy finds nothing to undo.
    walking_ = false;
    VariblesGlobal::tCanvasBlood = 0;
    if (mCanvasBlack) engine().Destroy(mCanvasBlack);
    engine().Destroy(this);
}

void PromoStart::OnDestroy() {
    // Still true only when the component goes before arriving; after Arrive, a later value of the
    // flag is left alone.
    if (walking_) VariblesGlobal::tCanvasBlood = 0;
    walking_ = false;
}

std::string PromoStart::ValidateSceneValues() const {
    if (navMeshAgent || gameObject().GetComponent<NavAgent>()) return {};
    return "navMeshAgent: the figure walks to the bench with a navAgent on its object";
}

void PromoStart::Register() {
    static const bool done = [] {
        Registry::Instance()
            .Add<PromoStart>("PromoStart")
            .Field("navMeshAgent", &PromoStart::navMeshAgent)
            .Field("toPos", &PromoStart::toPos)
            .Field("mCanvasBlack", &PromoStart::mCanvasBlack);
        return true;
    }();
    (void)done;
}

}  // namespace hush
