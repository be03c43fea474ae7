#pragma once
// The grandmother's turntable in the character gallery.
#include "antagonists/Turntable.h"

namespace hush {

class ChInfoMa : public Turntable {
public:
    Vector3 HumanMaPos{};

    static void Register();

protected:
    const char* CameraName() const override { return "CameraGrandMA"; }
    const char* WalkFlag() const override { return "walk"; }
    const std::array<const char*, 5>& Flags() const override;
    void StartModel() override;
};

}  // namespace hush
