/*
 * Gives film cameras their shared tools: a timed step counter, a target to move and look at, a
 * physical fall, and helpers for sounds, captions and the death panel. StartFilm has to succeed
 * first, as it finds the target and sets ready_.
 */
#include "antagonists/FilmCamera.h"

#include "antagonists/FilmCaption.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"

namespace hush {

// AdvanceStep counts these same timers down, so the full length is only there before the film
// runs.
float FilmCamera::Length() const {
    float sum = 0;
    for (float t : TimerLook) sum += t;
    return sum;
}

bool FilmCamera::StartFilm(const char* target) {
    CamPos = transform().position();
    LookCamera1 = engine().FindRequired(target, gameObject().name);
    if (!LookCamera1) return false;
    LookPos = LookCamera1->transform.position();
    Drag = gameObject().GetComponent<AudioSource>();
    ready_ = true;
    return true;
}

void FilmCamera::AdvanceStep() {
    // Also keeps the index below within the steps once the film is over.
    if (StateLook > kLastStep) return;
    float& left = TimerLook[static_cast<size_t>(StateLook)];
    left -= Time::deltaTime();
    // Overshoot is not carried over: with 0.01 left and a frame of 0.03 the timer ends at -0.02
    // and the next step still gets its full time.
    if (left < 0) ++StateLook;
}

void FilmCamera::MoveTarget(Vector3 ratePerSecond) {
    // The position builds up in LookPos, so a move made to the target elsewhere is overwritten
    // here.
    LookPos = LookPos + ratePerSecond * Time::deltaTime();
    if (LookCamera1) LookCamera1->transform.SetPosition(LookPos);
}

void FilmCamera::LookAtTarget() {
    if (LookCamera1) transform().LookAt(LookCamera1->transform.position());
}

void FilmCamera::Fall(Vector3 force) {
    Rigidbody* body = gameObject().GetComponent<Rigidbody>();
    // A body already on the camera keeps its own mass.
    if (!body) {
        body = &gameObject().AddComponent<Rigidbody>();
        body->mass = kFallMass;
        body->SetKinematic(true);  // the body is built again, now with its mass
    }
    // A kinematic body does not respond to forces, so this must come before AddForce.
    body->SetKinematic(false);
    body->AddForce(force);
}

void FilmCamera::Spawn(const char* path) { engine().Instantiate(path); }

void FilmCamera::ShowDeathPanel() {
    GameObject* canvas = engine().FindRequired("Canvas", gameObject().name);
    if (!canvas) return;
    if (GameObject* panel = engine().Instantiate("UI/PanelDeath", &canvas->transform)) panel->name = "mPanelDead";
}

void FilmCamera::Caption(const char* key) { FilmCaption::Show(engine(), key); }

}  // namespace hush
