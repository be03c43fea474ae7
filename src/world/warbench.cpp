#include "world/warbench.h"

#include "platform/core/Engine.h"
#include "player/ItemPickup.h"
#include "state/VariblesGlobal.h"
#include "world/WorldCalls.h"

namespace hush {

void warbench::Start() {
    ClickPickup::Start();
    gm_pistol = engine().FindRequired("gm_Pistol", gameObject().name);
    if (!gm_pistol) return;
    PosPistol = gm_pistol->transform.position();
    gm_pistol->transform.SetPosition(PosPistol - Vector3{0, kHideDepth, 0});
}

void warbench::TakeObject() {
    if (State == 1) return;
    if (VariblesGlobal::PartPistol >= 2) {
        PlaySound("Sound/metalhit", transform().position());
        if (gm_pistol) gm_pistol->transform.SetPosition(PosPistol);
        State = 1;
        return;
    }
    ShowInfoText("Text11");
}

void warbench::Register() {
    static const bool done = [] {
        RegisterFamily<warbench>("warbench", false)
            .Field("gm_pistol", &warbench::gm_pistol)
            .Field("PosPistol", &warbench::PosPistol)
            .Field("State", &warbench::State);
        return true;
    }();
    (void)done;
}

}  // namespace hush
