#pragma once
// Fades the on-screen touch controls out while the player's last input came from the mouse, the keyboard
// or a pad, and back in at the next touch. Faded out they let the pointer through, so a click meant for
// the world is not taken by an invisible button. Controls made later (the drink icon) fade with the rest.
#include "platform/core/Behaviour.h"
#include "platform/core/Registry.h"

namespace hush {

class TouchFade : public Behaviour {
public:
    void Update() override;

    StringList Controls{"Fixed Joystick", "IcoShoot", "IcoBullet", "icoDownUp", "IcoDropDown",
                        "IcoSetup", "IcoSpeedReward", "IcoBankaEnergy", "IcoPause"};
    float FadeSeconds = 0.35f;
    float Shown = 1;  // 1 fully shown, 0 faded out

    static void Register();

private:
    void ApplyTo(GameObject& root) const;
};

}  // namespace hush
