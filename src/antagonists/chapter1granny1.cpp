/*
 * Plays a scripted camera scene as a chain of numbered steps. Each frame Update turns towards the
 * look target and lets AdvanceStep run before switching on StateLook, which steers the target,
 * cues the grandmother through her static Action, and later starts the fall and death panel.
 */
#include "antagonists/chapter1granny1.h"

#include "antagonists/chapter1granny1granny.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "state/VariblesGlobal.h"

namespace hush {

// Thirteen entries, matching the steps 0 to 12 that Update tells apart.
chapter1granny1::chapter1granny1() { TimerLook = {3, 3, 3, 3, 4, 1, 1, 1.1f, 0.04f, 1, 1, 1.2f, 1}; }

void chapter1granny1::Start() {
    if (VariblesGlobal::BadEndNumber != 0) {
        engine().Destroy(&gameObject());
        return;
    }
    StartFilm("LookCamera1");
}

void chapter1granny1::Update() {
    if (!ready_) return;
    const float dt = Time::deltaTime();
    TimerMove -= dt;
    if (TimerMove > 0) CamPos.x += 2 * dt;
    LookAtTarget();
    AdvanceStep();
    switch (StateLook) {
        case 0: MoveTarget({2, 0, 0}); break;
        case 1: MoveTarget({3, 0, 0}); break;
        case 2:
        case 4: MoveTarget({2, 0, -0.15f}); break;
        case 3: MoveTarget({1.6f, 0, 0.3f}); break;
        case 6:
            if (Drag) Drag->volume = 0;
            MoveTarget({0, -1.2f, -5});
            break;
        case 7:
            MoveTarget({7, 0.003f, 6.2f});
            CamPos.y += 0.8f * dt;
            break;
        case 9: chapter1granny1granny::Action = 1; break;
        case 10:
            // The step can last many frames, so this latch keeps the sounds, caption and push to
            // one occurrence.
            if (StateAddForce == 0) {
                StateAddForce = 1;
                Spawn("sound/kickSound");
                Spawn("soundHuman/SoundGrannyLaught2");
                Caption("Blow");
                Fall(transform().right() * 100);
            }
            break;
        case 12:
            if (StateDeath == 0) {
                StateDeath = 1;
                Spawn("sound/deadman");
                ShowDeathPanel();
            }
            break;
        default: break;
    }
    // From step 10 on CamPos is no longer written back, otherwise it would undo the fall every
    // frame.
    if (StateLook <= 9) transform().SetPosition(CamPos);
}

void chapter1granny1::Register() {
    static const bool done = [] {
        RegisterFilm<chapter1granny1>("chapter1granny1");
        return true;
    }();
    (void)done;
}

}  // namespace hush
