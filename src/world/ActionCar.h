#pragma once
// The broken car in the garage (reach 5, any item). Each tap fits what the hand holds (a wheel, the
// petrol), with the completion sound, and then names the first thing still missing: wheels, petrol, the
// key. With both wheels, petrol and the key in hand the escape runs at once: progress and the first
// achievement are saved, the loading panel comes up and the finale "final" loads.
#include "player/ClickPickup.h"
#include "platform/core/ObjectRef.h"

namespace hush {

class ActionCar : public ClickPickup {
public:
    ActionCar() : ClickPickup(ClickVariant::Plain, 5.0f) {}
    void Start() override;
    void TakeObject() override;

    void SoundComplete();

    ObjectRef NormalCar1_FrontLeftWheel;
    ObjectRef NormalCar1_FrontRightWheel;

    static void Register();
};

}  // namespace hush
