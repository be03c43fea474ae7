#include "world/warbench.h"

#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "player/ItemPickup.h"
#include "state/VariblesGlobal.h"
#include "world/WorldCalls.h"

namespace hush {

void warbench::Start() {
    ClickPickup::Start();
    // The parts are counted anew in every game, so an earlier game's parts do not assemble this one's gun.
    VariblesGlobal::PartPistol = 0;
    gm_pistol = engine().FindRequired("gm_Pistol", gameObject().name);
    if (!gm_pistol) return;
    PosPistol = gm_pistol->transform.position();
    // Parked out of sight; a gun that drops in the world must not fall while parked.
    if (Rigidbody* body = gm_pistol->GetComponent<Rigidbody>()) body->SetKinematic(true);
    gm_pistol->transform.SetPosition(PosPistol - Vector3{0, kHideDepth, 0});
}

void warbench::TakeObject() {
    if (State == 1) return;
    if (VariblesGlobal::PartPistol >= 2) {
        PlaySound("Sound/metalhit", transform().position());
        if (gm_pistol) {
            gm_pistol->transform.SetPosition(PosPistol);
            if (Rigidbody* body = gm_pistol->GetComponent<Rigidbody>()) body->SetKinematic(false);
        }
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
