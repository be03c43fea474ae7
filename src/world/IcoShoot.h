#pragma once
// The shoot button, shown while the gun is in the hand. Each shot spends a charge and sends the glowing
// projectile "bullet" (tagged "bullet"; the hunters feel its hit themselves) from the muzzle "BulletPos"
// along the view. No shot while hiding; without charges the info box says so.
#include "platform/core/Behaviour.h"
#include "platform/core/ObjectRef.h"

namespace hush {

class IcoShoot : public Behaviour {
public:
    void Start() override;

    void Shoot();

    ObjectRef PlayerC;    // the view "FirstPersonCharacter"
    ObjectRef BulletPos;  // the muzzle

    static constexpr float kPush = 1300.0f;

    static void Register();
};

}  // namespace hush
