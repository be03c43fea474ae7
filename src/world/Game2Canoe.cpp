/*
 * Sends the canoe to its goal and steers the camera by moving a look target. Start picks the film
 * and finds the objects, then Update runs three timed stages that hand over to each other through
 * State1 to State3, where 0 means running. CamX1 and CamY1 hold the target's position between
 * frames.
 */
#include "world/Game2Canoe.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/nav/NavAgent.h"
#include "world/WorldCalls.h"

namespace hush {

void Game2Canoe::Start() {
    if (VillageFinaleFilm() != VillageFilm::Canoe) {
        RemoveFinaleFilm(*this, "CameraCanoe");
        return;
    }
    Engine& e = engine();
    const std::string& me = gameObject().name;
    // An agent set in the scene wins; the object's own is only the fallback.
    if (!navMeshAgent) navMeshAgent = gameObject().GetComponent<NavAgent>();
    GameObject* sphere = e.FindRequired("SphereCanoe", me);
    if (!sphere) return;
    if (navMeshAgent) navMeshAgent->SetDestination(sphere->transform.position());
    CameraCanoe = e.FindRequired("CameraCanoe", me);
    CameraLookCanoe = e.FindRequired("CameraLookCanoe", me);
    if (!CameraLookCanoe) return;
    const Vector3 target = CameraLookCanoe->transform.position();
    CamX1 = target.x;
    CamY1 = target.y;
}

void Game2Canoe::PlaceTarget() {
    if (!CameraLookCanoe) return;
    const Vector3 p = CameraLookCanoe->transform.position();
    // Only x and y are driven; z is kept as the target has it.
    CameraLookCanoe->transform.SetPosition({CamX1, CamY1, p.z});
}

void Game2Canoe::Update() {
    // Start may have removed this object with the unused film, and then nothing more should move.
    if (gameObject().isDestroyed()) return;
    const float dt = Time::deltaTime();
    if (State1 == 0) {
        Timer1 -= dt;
        if (Timer1 > 0) {
            // Over 4 s this moves the target by about -160 in x and +4 in y. The sweep back adds
            // 144 and takes 6, so it ends near -16 and -2 from where it began.
            CamX1 -= 40 * dt;
            CamY1 += dt;
            PlaceTarget();
        } else {
            State1 = 1;
            // The stages are tested in order, so the hold already loses this frame's dt.
            State2 = 0;
        }
    }
    if (State2 == 0) {
        Timer2 -= dt;
        if (Timer2 < 0) {
            State2 = 1;
            State3 = 0;
        }
    }
    if (State3 == 0) {
        Timer3 -= dt;
        // State3 stays 0; once the timer is used up, the target simply rests while the camera
        // keeps looking at it.
        if (Timer3 > 0) {
            CamX1 += 48 * dt;
            CamY1 -= 2 * dt;
            PlaceTarget();
        }
    }
    if (CameraCanoe && CameraLookCanoe) CameraCanoe->transform.LookAt(CameraLookCanoe->transform.position());
}

std::string Game2Canoe::ValidateSceneValues() const {
    if (navMeshAgent || gameObject().GetComponent<NavAgent>()) return {};
    return "navMeshAgent: the canoe paddles with a navAgent on its object";
}

void Game2Canoe::Register() {
    static const bool done = [] {
        Registry::Instance()
            .Add<Game2Canoe>("Game2Canoe")
            .Field("navMeshAgent", &Game2Canoe::navMeshAgent)
            .Field("CameraCanoe", &Game2Canoe::CameraCanoe)
            .Field("CameraLookCanoe", &Game2Canoe::CameraLookCanoe)
            .Field("Timer1", &Game2Canoe::Timer1)
            .Field("Timer2", &Game2Canoe::Timer2)
            .Field("Timer3", &Game2Canoe::Timer3)
            .Field("CamX1", &Game2Canoe::CamX1)
            .Field("CamY1", &Game2Canoe::CamY1)
            .Field("State1", &Game2Canoe::State1)
            .Field("State2", &Game2Canoe::State2)
            .Field("State3", &Game2Canoe::State3);
        return true;
    }();
    (void)done;
}

}  // namespace hush
