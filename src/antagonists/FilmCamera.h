#pragma once
// What the two bad-ending cameras share: a camera that walks its own path while a look target moves
// ahead of it, through thirteen timed steps, and at the end falls to the floor as a loose body.
//
// Each step lasts at least one frame, however short: a frame advances the timeline by one step at most.
// The subclasses' frame steps run the actions; these helpers touch only the camera, its look target and
// the one-shot sounds and panels they create.
#include <array>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Registry.h"
#include "platform/math/Vector.h"

namespace hush {

class AudioSource;

class FilmCamera : public Behaviour {
public:
    Vector3 CamPos{};
    Vector3 LookPos{};
    ObjectRef LookCamera1;  // the look target
    ComponentRef<AudioSource> Drag;  // the camera's own sound, silenced before the blow
    std::array<float, 13> TimerLook{};
    float TimerMove = 17.5f;
    int StateLook = 0;
    int StateAddForce = 0;
    int StateDeath = 0;

    static constexpr int kLastStep = 12;
    // The loose camera weighs as much as a head, so the blow's push sends it a step or two, not across the set.
    static constexpr float kFallMass = 4.0f;

    // Seconds of all the steps together (for the films' tests and captions).
    float Length() const;

    template <class C>
    static ClassBuilder<C> RegisterFilm(const std::string& name) {
        ClassBuilder<C> b = Registry::Instance().Add<C>(name);
        b.Field("CamPos", static_cast<Vector3 C::*>(&FilmCamera::CamPos))
            .Field("LookPos", static_cast<Vector3 C::*>(&FilmCamera::LookPos))
            .Field("LookCamera1", static_cast<ObjectRef C::*>(&FilmCamera::LookCamera1))
            .Field("Drag", static_cast<ComponentRef<AudioSource> C::*>(&FilmCamera::Drag))
            .Field("TimerMove", static_cast<float C::*>(&FilmCamera::TimerMove))
            .Field("StateLook", static_cast<int C::*>(&FilmCamera::StateLook))
            .Field("StateAddForce", static_cast<int C::*>(&FilmCamera::StateAddForce))
            .Field("StateDeath", static_cast<int C::*>(&FilmCamera::StateDeath));
        return b;
    }

protected:
    // Scene start of the chosen ending: keeps the camera's place, finds the look target `target` and the
    // camera's audio source. False (with the usual log line) when the target is missing.
    bool StartFilm(const char* target);
    // Counts the current step down; past its end the next step begins (the film is over after step 12).
    void AdvanceStep();
    // Moves the look target by `ratePerSecond` for this frame.
    void MoveTarget(Vector3 ratePerSecond);
    void LookAtTarget();
    // Lets the camera go as a loose body, pushed once by `force`.
    void Fall(Vector3 force);
    // Creates a one-shot resource (a sound) by path.
    void Spawn(const char* path);
    // The death panel "mPanelDead" under "Canvas".
    void ShowDeathPanel();
    // Shows a caption of the film's sounds (when captions are on).
    void Caption(const char* key);

    bool ready_ = false;
};

}  // namespace hush
