/*
 * Runs the walking film of the finale, or takes it out when the other one plays. Start sends the
 * walker to SphereWalk and finds the camera, its look-at target and CopCar. Update moves the
 * target, first in a timed pan and then with CopCar, and turns the camera to it. CameraLookWalk
 * doubles as the go-ahead: while it is null, Update does nothing.
 */
#include "world/game2WalkFinish.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/nav/NavAgent.h"
#include "world/WorldCalls.h"

namespace hush {

void game2WalkFinish::Start() {
    if (VillageFinaleFilm() != VillageFilm::Walk) {
        RemoveFinaleFilm(*this, "CameraWalk");
        return;
    }
    Engine& e = engine();
    const std::string& me = gameObject().name;
    if (!navMeshAgent) navMeshAgent = gameObject().GetComponent<NavAgent>();
    GameObject* sphere = e.FindRequired("SphereWalk", me);
    if (!sphere) return;
    if (navMeshAgent) navMeshAgent->SetDestination(sphere->transform.position());
    CameraLookWalk = e.FindRequired("CameraLookWalk", me);
    CameraWalk = e.FindRequired("CameraWalk", me);
    CopCar = e.FindRequired("CopCar", me);
    if (!CameraLookWalk) return;
    const Vector3 target = CameraLookWalk->transform.position();
    CamX1 = target.x;
    CamY1 = target.y;
}

void game2WalkFinish::Update() {
    // Start may have destroyed this object already; an Update still arriving then must not move
    // the target.
    if (gameObject().isDestroyed() || !CameraLookWalk) return;
    const float dt = Time::deltaTime();
    Transform& target = CameraLookWalk->transform;
    if (State1 == 0) {
        Timer1 -= dt;
        if (Timer1 > 0) {
            // Over 2 s the target goes 60 units towards -x and 2 up, while z stays whatever the
            // object has.
            CamX1 -= 30 * dt;
            CamY1 += dt;
            target.SetPosition({CamX1, CamY1, target.position().z});
        } else {
            State1 = 1;
            // Zero turns on the follow step just below in this same frame, so the camera goes from
            // pan to car without a gap.
            State2 = 0;
        }
    }
    // Without CopCar the target stays where the pan left it.
    if (State2 == 0 && CopCar) target.SetPosition(CopCar->transform.position());
    if (CameraWalk) CameraWalk->transform.LookAt(target.position());
}

std::string game2WalkFinish::ValidateSceneValues() const {
    if (navMeshAgent || gameObject().GetComponent<NavAgent>()) return {};
    return "navMeshAgent: the walker walks with a navAgent on its object";
}

void game2WalkFinish::Register() {
    static const bool done = [] {
        Registry::Instance()
            .Add<game2WalkFinish>("game2WalkFinish")
            .Field("navMeshAgent", &game2WalkFinish::navMeshAgent)
            .Field("CameraLookWalk", &game2WalkFinish::CameraLookWalk)
            .Field("CameraWalk", &game2WalkFinish::CameraWalk)
            .Field("CopCar", &game2WalkFinish::CopCar)
            .Field("Timer1", &game2WalkFinish::Timer1)
            .Field("CamX1", &game2WalkFinish::CamX1)
            .Field("CamY1", &game2WalkFinish::CamY1)
            .Field("State1", &game2WalkFinish::State1)
            .Field("State2", &game2WalkFinish::State2);
        return true;
    }();
    (void)done;
}

}  // namespace hush
