/*
 * Runs the camera's finale from two countdowns and three one-way state flags. Time2 triggers the
 * two crash sounds, while Time1 holds back the turn, which then eases towards Angle every frame.
 */
#include "world/CameraFinish.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "world/WorldCalls.h"

namespace hush {

void CameraFinish::Update() {
    const float dt = Time::deltaTime();
    Time1 -= dt;
    Time2 -= dt;
    if (Time2 < 0 && State2 == 0) {
        State2 = 1;
        PlaySound("Sound/SoundBoxCrash", transform().position());
    }
    // Time2 keeps falling below zero, so one timer serves both sounds: 1.1 s plus 0.5 s gives 1.6
    // s.
    if (Time2 < -0.5f && State3 == 0) {
        State3 = 1;
        PlaySound("Sound/SoundBoxCrash2", transform().position());
    }
    if (Time1 > 0) return;
    transform().SetRotation(Quaternion::Slerp(transform().rotation(), Quaternion::Euler(0, Angle, 0), dt * Speed));
    // A quaternion component, not degrees: for a pure yaw it is sin(yaw / 2). So 0.5 means 60
    // degrees and 0.735 about 94.6, which a target of 95 (0.737) just passes.
    const float y = transform().rotation().y;
    if (y < 0.5f && State == 0) {
        State = 1;
        Angle = 95;
        Speed = 0.9f;
    }
    if (y > 0.735f && State == 1) {
        State = 2;
        Angle = 90;
        Speed = 0.9f;
    }
}

void CameraFinish::Register() {
    static const bool done = [] {
        Registry::Instance()
            .Add<CameraFinish>("CameraFinish")
            .Field("Angle", &CameraFinish::Angle)
            .Field("Speed", &CameraFinish::Speed)
            .Field("State", &CameraFinish::State)
            .Field("State2", &CameraFinish::State2)
            .Field("State3", &CameraFinish::State3)
            .Field("Time1", &CameraFinish::Time1)
            .Field("Time2", &CameraFinish::Time2);
        return true;
    }();
    (void)done;
}

}  // namespace hush
