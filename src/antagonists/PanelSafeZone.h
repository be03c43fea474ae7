#pragma once
// The rating prompt of the safe zone: its four texts in the player's language, a button to the game's
// store page (the panel stays open) and one that closes it.
#include "platform/core/Behaviour.h"

namespace hush {

class PanelSafeZone : public Behaviour {
public:
    void Start() override;

    void RateIt();
    void CloseRate();

    static void Register();
};

}  // namespace hush
