#pragma once
// A village volume on the path the grandfather watches from home: each time the player walks in while he
// is at home, he is called to where the player stands (HumanPa::State2).
#include "platform/core/Behaviour.h"

namespace hush {

class game2PaTrigger2 : public Behaviour {
public:
    void Start() override;
    void OnTriggerEnter(GameObject& other) override;

    static void Register();
};

}  // namespace hush
