#pragma once
// A slowly rising camera (0.1 units per second) that keeps looking at "PromoSphere"; once Timer1 has run
// out the sphere drifts too, 0.1 units per second along x and along y.
#include "platform/core/Behaviour.h"
#include "platform/core/ObjectRef.h"

namespace hush {

class CameraFilm : public Behaviour {
public:
    void Start() override;
    void Update() override;

    float StartPos = 0;  // the camera's height at its start
    float Timer1 = 0;    // seconds before the sphere drifts, from the scene
    ObjectRef PromoSphere;

    static constexpr float kRise = 0.1f;

    static void Register();
};

}  // namespace hush
