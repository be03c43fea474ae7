#pragma once
// The fly-in over the village at its start, carried by a camera object with its own sound. It rises 3 m
// and turns to face +x, then in three phases (4 s, 6 s, 7 s) glides along x looking at "PromoSphere":
// it sinks towards 1.8 m, slows and drifts forward on z while rising, and at last lifts the sphere up.
// The hunters wait (PauseGame, held each frame) until its last second, when its sound fades; at the end
// the blocker "PanelBlock" over the controls goes and the fly-in removes itself, handing the view to the
// player.
#include "platform/core/Behaviour.h"
#include "platform/core/ObjectRef.h"

namespace hush {

class PromoGame2 : public Behaviour {
public:
    void Start() override;
    void Update() override;

    ObjectRef Player;       // "FPSController"
    ObjectRef PromoSphere;  // what the fly-in looks at
    float Xpos = 0, Ypos = 0, Zpos = 0;  // its own position, set every frame
    float YYpos = 0;                     // the sphere's height
    float Yrot = 0;
    float SpeedX = 5.0f;
    float TimeLeft1 = 4.0f;
    float TimeLeft2 = 0;
    float TimerLeft3 = 0;
    int State1 = 0;  // 1 once the first phase is over
    int State2 = 0;  // 1 once the second phase is over
    int State3 = 0;  // 1 once the last phase is over

    static void Register();

private:
    void Finish();
};

}  // namespace hush
