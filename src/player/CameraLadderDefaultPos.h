#pragma once
// The climbing camera made by the ladder: it rises at 0.9 units per second up to a height of 6 while it
// drifts along x, and after TimeLeft seconds puts the player at the top of the ladder "tp_ladder" and
// removes itself.
#include "platform/core/Behaviour.h"
#include "platform/core/ObjectRef.h"

namespace hush {

class CameraLadderDefaultPos : public Behaviour {
public:
    void Start() override;
    void Update() override;

    ObjectRef Player;
    ObjectRef TP_ladder;
    float Ypos = 0;
    float Xpos = 0;
    float TimeLeft = 4.0f;

    static void Register();

private:
    bool done_ = false;
};

}  // namespace hush
