#pragma once
// A figure walking to the bench "benchCushion782q1". While it walks, tCanvasBlood is 1 and the cover
// mCanvasBlack stays on screen; within 2 units of the bench the flag drops, the cover goes and this
// component removes itself (the figure stays by the bench). A walk that cannot start, or that is cut off by a
// scene change, ends the same way, so neither the flag nor the cover outlives it.
#include "platform/core/Behaviour.h"
#include "platform/core/ObjectRef.h"
#include "platform/math/Vector.h"

namespace hush {

class NavAgent;

class PromoStart : public Behaviour {
public:
    void Start() override;
    void Update() override;
    std::string ValidateSceneValues() const override;
    void OnDestroy() override;

    ComponentRef<NavAgent> navMeshAgent;  // the figure's own agent when the scene names none
    Vector3 toPos{};                      // the bench
    ObjectRef mCanvasBlack;               // the cover, from the scene

    static constexpr float kArrived = 2.0f;

    static void Register();

private:
    void Arrive();
    bool walking_ = false;
};

}  // namespace hush
