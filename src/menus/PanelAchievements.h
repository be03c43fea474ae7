#pragma once
// The achievements panel: when it first starts in a visit of the menu, writes the four rows (car, bridge,
// boat, radio) and removes the check mark "AcheckN" of every achievement not yet earned. It reads the
// values of the moment it starts.
#include "platform/core/Behaviour.h"

namespace hush {

class PanelAchievements : public Behaviour {
public:
    void Start() override;

    static void Register();
};

}  // namespace hush
