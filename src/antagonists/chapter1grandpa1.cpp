/*
 * Plays the film as numbered steps: each frame AdvanceStep runs first, then the switch acts on
 * StateLook, and last the camera's position and gaze are applied. Early steps aim the look target,
 * later ones fire single events guarded by their own State fields. The other actors are cued
 * through shared values: the grandfather through his static Action, the dogs through BadEndDog1.
 */
#include "antagonists/chapter1grandpa1.h"

#include "antagonists/chapter1grandpa1grandpa.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "state/VariblesGlobal.h"

namespace hush {

// Thirteen values, as many as the step numbers 0 to 12.
chapter1grandpa1::chapter1grandpa1() { TimerLook = {1, 1, 1, 3, 2, 4, 1, 2, 2, 1, 1, 1.2f, 1}; }

void chapter1grandpa1::Start() {
    // Both cues are static and outlive a scene load, so they are cleared before the ending number
    // is tested; otherwise a replay could start with a cue still up.
    chapter1grandpa1grandpa::Action = 0;
    VariblesGlobal::BadEndDog1 = 0;
    if (VariblesGlobal::BadEndNumber != 1) {
        engine().Destroy(&gameObject());
        return;
    }
    StartFilm("LookCamera2");
}

void chapter1grandpa1::Update() {
    if (!ready_) return;
    const float dt = Time::deltaTime();
    TimerMove -= dt;
    // Walks along -z at 0.8 units per second, so a 0.02 second frame moves CamPos by 0.016; the
    // transform gets it further down.
    if (TimerMove > 0) CamPos.z -= 0.8f * dt;
    AdvanceStep();
    switch (StateLook) {
        case 0: MoveTarget({0, 0, -0.6f}); break;
        case 1: MoveTarget({0, 0, -0.2f}); break;
        case 2: MoveTarget({-0.2f, 0, -0.4f}); break;
        case 3: MoveTarget({0.5f, 0, -1}); break;
        case 4: MoveTarget({-0.2f, 0, -1}); break;
        case 6:
            if (Drag) Drag->volume = 0;
            // The case runs every frame of the step; this latch lets the blow, its sounds and the
            // push happen once, while the volume above is held at 0 throughout.
            if (StateAddForce == 0) {
                StateAddForce = 1;
                Spawn("soundHuman/SoundGrannyLaught1");
                Spawn("sound/SoundDropMe");
                Caption("Blow");
                // Sets the grandfather walking: his own Update tests for this value.
                chapter1grandpa1grandpa::Action = 1;
                // The negative factor points the force against the view direction, so the camera
                // is thrown backwards.
                Fall(transform().forward() * -600);
            }
            break;
        case 7:
            if (StateDestroy == 0) {
                StateDestroy = 1;
                // With the body gone, physics no longer moves the camera and it stays where it
                // fell.
                if (Rigidbody* body = gameObject().GetComponent<Rigidbody>()) engine().Destroy(body);
            }
            break;
        case 8:
            if (StateSvist == 0) {
                StateSvist = 1;
                Spawn("soundHuman/SoundSvist");
                Spawn("soundHuman/SoundDogs");
                Caption("Whistle");
                VariblesGlobal::BadEndDog1 = 1;
            }
            MoveTarget({0, -1, -22});
            break;
        case 12:
            if (StateDeath == 0) {
                StateDeath = 1;
                Spawn("sound/deadman");
            }
            break;
        default: break;
    }
    // From step 6 on the position is left alone, since writing CamPos back would undo the fall
    // every frame. Step 5 has no case of its own but still holds the camera at CamPos.
    if (StateLook <= 5) transform().SetPosition(CamPos);
    LookAtTarget();
}

void chapter1grandpa1::Register() {
    static const bool done = [] {
        RegisterFilm<chapter1grandpa1>("chapter1grandpa1")
            .Field("StateDestroy", &chapter1grandpa1::StateDestroy)
            .Field("StateAnimGrandPa", &chapter1grandpa1::StateAnimGrandPa)
            .Field("StateSvist", &chapter1grandpa1::StateSvist);
        return true;
    }();
    (void)done;
}

}  // namespace hush
