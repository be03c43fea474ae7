#pragma once
// The house's ladder: a tap from the ground floor (the player below y = 3) starts the climb, a camera
// made from "CameraLaddern" that rises up the ladder and then puts the player at its top. A tap while a
// climb is running is ignored, so one climb never starts a second camera.
#include "player/ClickPickup.h"

namespace hush {

class ladder : public ClickPickup {
public:
    ladder() : ClickPickup(ClickVariant::Plain, 5.0f) {}
    void Start() override;
    void TakeObject() override;

    Vector3 CameraLadderDefaultPos{-89.54f, 2.2f, -90.31f};

    static constexpr float kUpperFloorY = 3.0f;

    static void Register();
};

}  // namespace hush
