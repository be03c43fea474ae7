#pragma once
// The grandfather's lead dog: runs in on the whistle like the others, Timer1 seconds later charges at full
// speed, and Timer2 seconds after that the player dies and the death panel comes up.
#include "antagonists/FilmDog.h"

namespace hush {

class chapter1dog2 : public FilmDog {
public:
    chapter1dog2() { Timer1 = 5.0f; }

    float Timer2 = 0.7f;

    static constexpr float kChargeSpeed = 11.0f;

    static void Register();

protected:
    float StartSpeed() const override { return 1.5f; }
    void AfterRun() override;
};

}  // namespace hush
