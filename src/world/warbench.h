#pragma once
// The workbench (reach 3). The finished gun "gm_Pistol" waits 100 units below the level; with both parts
// found, a tap brings it up onto the bench with a clank, once. The parts are not used up.
#include "player/ClickPickup.h"
#include "platform/core/ObjectRef.h"

namespace hush {

class warbench : public ClickPickup {
public:
    warbench() : ClickPickup(ClickVariant::Plain, 3.0f) {}
    void Start() override;
    void TakeObject() override;

    ObjectRef gm_pistol;
    Vector3 PosPistol{};  // where the scene put the gun
    int State = 0;        // 1 once the gun is assembled

    static constexpr float kHideDepth = 100.0f;

    static void Register();
};

}  // namespace hush
