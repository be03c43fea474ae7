/*
 * Adds two timed steps after the dog's run, told apart by Action: 2 waits for the charge, 3 waits
 * for the death. Each step counts its own timer down and moves Action on before it sets off its
 * effects.
 */
#include "antagonists/chapter1dog2.h"

#include "antagonists/FilmCaption.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavAgent.h"

namespace hush {

void chapter1dog2::AfterRun() {
    const float dt = Time::deltaTime();
    if (Action == 2) {
        Timer1 -= dt;
        if (Timer1 <= 0) {
            Action = 3;
            if (navMeshAgent) navMeshAgent->SetSpeed(kChargeSpeed);
            SetAnimate("isAttacking");
            engine().Instantiate("sound/soundDogAttack");
            FilmCaption::Show(engine(), "DogAttack");
        }
    } else if (Action == 3) {
        // Counted only from the frame after the charge began, so with the default times death
        // comes about 5.0 + 0.7 = 5.7 seconds after Action became 2.
        Timer2 -= dt;
        if (Timer2 <= 0) {
            // Neither branch handles 4, so the sound and the panel come once, even when the canvas
            // is missing.
            Action = 4;
            engine().Instantiate("soundHuman/SoundDeathMe");
            if (GameObject* canvas = engine().FindRequired("Canvas", gameObject().name))
                if (GameObject* panel = engine().Instantiate("UI/PanelDeath", &canvas->transform)) panel->name = "mPanelDead";
        }
    }
}

void chapter1dog2::Register() {
    static const bool done = [] {
        RegisterDog<chapter1dog2>("chapter1dog2").Field("Timer2", &chapter1dog2::Timer2);
        return true;
    }();
    (void)done;
}

}  // namespace hush
