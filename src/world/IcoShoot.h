#pragma once
// The shoot button, shown while the gun is in the hand. Each shot spends a charge and sends the glowing
// projectile "bullet" (tagged "bullet"; the hunters feel its hit themselves) from the muzzle "BulletPos"
// along the view. No shot while hiding; without charges the info box says so.
#include "platform/core/Behaviour.h"

namespace hush {

class IcoShoot : public Behaviour {
public:
    void Start() override;

    void Shoot();

    GameObject* PlayerC = nullptr;    // the view "FirstPersonCharacter"
    GameObject* BulletPos = nullptr;  // the muzzle

    static constexpr float kPush = 1300.0f;

    static void Register();
};

}  // namespace hush
