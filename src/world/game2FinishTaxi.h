#pragma once
// A vehicle of the village finale driving along the world x axis at a constant Speed (negative: towards -x).
#include "platform/core/Behaviour.h"

namespace hush {

class game2FinishTaxi : public Behaviour {
public:
    void Start() override;
    void Update() override;

    float Xpos = 0;   // where it is along x; taken from the object at scene start
    float Speed = 0;  // units per second, from the scene

    static void Register();
};

}  // namespace hush
