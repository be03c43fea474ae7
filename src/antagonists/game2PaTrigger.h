#pragma once
// The village volume where the grandfather's first walk ends: the first hunter's body ("Bot") that walks
// into it or bumps it releases the dog from his side (game2_PosGrandPA), and the volume goes. The player
// passes through it unnoticed.
#include "platform/core/Behaviour.h"

namespace hush {

class game2PaTrigger : public Behaviour {
public:
    void Start() override;
    void OnTriggerEnter(GameObject& other) override;
    void OnCollisionEnter(GameObject& other) override;

    static void Register();

private:
    void Release(GameObject& other);
};

}  // namespace hush
