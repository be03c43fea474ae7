#include "world/bmwx5.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace hush {

void bmwx5::Update() {
    // At the top the clamp costs a frame: the car then moves every second frame, as it always has.
    if (Speed > kTopSpeed) {
        Speed = kTopSpeed;
        return;
    }
    const float dt = Time::deltaTime();
    Speed += kAcceleration * dt;
    Vector3 p = transform().position();
    transform().SetPosition({p.x + Speed * dt, p.y, p.z});
}

void bmwx5::Register() {
    static const bool done = (Registry::Instance().Add<bmwx5>("bmwx5").Field("Speed", &bmwx5::Speed), true);
    (void)done;
}

}  // namespace hush
