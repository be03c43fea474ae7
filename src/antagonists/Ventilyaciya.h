#pragma once
// The ventilation duct: while the player is inside, the crouch/stand button is hidden, so the player
// cannot stand up in the duct.
#include "platform/core/Behaviour.h"

namespace hush {

class Ventilyaciya : public Behaviour {
public:
    void Start() override;
    void OnTriggerEnter(GameObject& other) override;
    void OnTriggerExit(GameObject& other) override;

    static void Register();
};

}  // namespace hush
