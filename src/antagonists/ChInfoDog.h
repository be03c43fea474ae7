/*
 * Adapts the shared Turntable to the dog through overrides that name its camera, walk flag and
 * animation flags.
 */
#pragma once
// The dog's turntable in the character gallery.
#include "antagonists/Turntable.h"

namespace hush {

class ChInfoDog : public Turntable {
public:
    // Set in the constructor, so it holds before any Start runs.
    ChInfoDog() { TimerAttack = 1.5f; }

    Vector3 DogPos{};

    static void Register();

protected:
    const char* CameraName() const override { return "CameraDogPA"; }
    const char* WalkFlag() const override { return "isWalking2"; }
    const std::array<const char*, 5>& Flags() const override;
    void StartModel() override;
};

}  // namespace hush
