#include "antagonists/Turntable.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "player/PlayerSeams.h"

namespace hush {

void Turntable::Start() {
    StepSound = gameObject().GetComponent<AudioSource>();
    CatchCamera = engine().FindRequired(CameraName(), gameObject().name);
    if (CatchCamera) CatchCamera->SetActive(false);
    SetAnimate(WalkFlag());
    StartModel();
}

void Turntable::OnEnable() {
    // Shown again by a selection button: the walk starts over from its first step.
    AnimT2 = "";
    SetAnimate(WalkFlag());
    // The flag was up already, so the controller would carry on mid-stride: play the walk from its start.
    if (Animator* animator = gameObject().GetComponent<Animator>()) animator->PlayOnce(WalkFlag());
}

void Turntable::Update() {
    Yrot += kTurnSpeed * Time::deltaTime();
    Vector3 e = transform().eulerAngles();
    transform().SetEulerAngles({e.x, Yrot, e.z});
}

void Turntable::SetAnimate(const std::string& name) {
    if (name == AnimT2) return;
    AnimT2 = name;
    for (const char* flag : Flags()) seam::SetAnimatorBool(gameObject(), flag, false);
    seam::SetAnimatorBool(gameObject(), name, true);
}

}  // namespace hush
