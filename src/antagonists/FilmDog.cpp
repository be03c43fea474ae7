/*
 * Plays a waiting animation until the shared whistle flag is set, then sends the dog once to where
 * the master stands at that moment.
 */
#include "antagonists/FilmDog.h"

#include <array>

#include "platform/core/Engine.h"
#include "platform/nav/NavAgent.h"
#include "player/PlayerSeams.h"
#include "state/VariblesGlobal.h"

namespace hush {

namespace {
constexpr std::array<const char*, 5> kFlags = {"isIdle", "isWalking", "isWalking2", "isAttacking", "isEat"};
}

void FilmDog::Start() {
    navMeshAgent = gameObject().GetComponent<NavAgent>();
    if (navMeshAgent) navMeshAgent->SetSpeed(StartSpeed());
    SetAnimate("isWalking2");
}

void FilmDog::Update() {
    if (VariblesGlobal::BadEndDog1 == 1 && Action == 0) Action = 1;
    if (Action == 1) {
        // Moves on before the lookup, so a missing master is not searched for again on later
        // frames.
        Action = 2;
        if (GameObject* master = engine().FindRequired("GrandPa1", gameObject().name))
            if (navMeshAgent) navMeshAgent->SetDestination(master->transform.position());
    }
    // Runs on waiting frames too, so an override has to check Action itself.
    AfterRun();
}

void FilmDog::SetAnimate(const std::string& name) {
    if (name == AnimT2) return;
    AnimT2 = name;
    for (const char* flag : kFlags) seam::SetAnimatorBool(gameObject(), flag, false);
    seam::SetAnimatorBool(gameObject(), name, true);
}

}  // namespace hush
