#pragma once
// The grandfather's turntable in the character gallery.
#include "antagonists/Turntable.h"

namespace hush {

class ChInfoPa : public Turntable {
public:
    Vector3 HumanPAPos{};
    Vector3 DefaultPosition{};

    // The game's grandfather keeps these shared; the gallery's are its own and unused.
    static inline Vector3 PositionGo{};
    static inline Vector3 PositionOld{};
    static inline bool CameraPosition = true;
    static inline int State2 = 0;

    static void Register();

protected:
    const char* CameraName() const override { return "CameraGrandPA"; }
    const char* WalkFlag() const override { return "walk"; }
    const std::array<const char*, 5>& Flags() const override;
    void StartModel() override;
};

}  // namespace hush
