/*
 * Moves the camera, then its target, and aims last, so that the view is built from this frame's
 * positions.
 */
#include "world/CameraFilm.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace hush {

void CameraFilm::Start() {
    StartPos = transform().position().y;
    PromoSphere = engine().FindRequired("PromoSphere", gameObject().name);
}

void CameraFilm::Update() {
    const float dt = Time::deltaTime();
    transform().SetPosition(transform().position() + Vector3{0, kRise * dt, 0});
    Timer1 -= dt;
    // Without a sphere the camera still rises and the timer still runs.
    if (!PromoSphere) return;
    Transform& sphere = PromoSphere->transform;
    // The test is strict: with Timer1 at 1.0 and frames of 0.5 s, it reaches 0 on the second frame
    // and the sphere first drifts on the third.
    if (Timer1 < 0) sphere.SetPosition(sphere.position() + Vector3{kRise * dt, kRise * dt, 0});
    transform().LookAt(sphere.position());
}

void CameraFilm::Register() {
    static const bool done = [] {
        Registry::Instance()
            .Add<CameraFilm>("CameraFilm")
            .Field("StartPos", &CameraFilm::StartPos)
            .Field("Timer1", &CameraFilm::Timer1)
            .Field("PromoSphere", &CameraFilm::PromoSphere);
        return true;
    }();
    (void)done;
}

}  // namespace hush
