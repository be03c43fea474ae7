/*
 * Fires one bullet per click of the button. Shoot first rules out hiding and empty ammo, then
 * makes sure its two references exist, and only then spends ammo, updates the counter and launches
 * the bullet.
 */
#include "world/IcoShoot.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/physics/Rigidbody.h"
#include "player/ItemPickup.h"
#include "state/DisplayText.h"
#include "state/VariblesGlobal.h"
#include "world/WorldCalls.h"

namespace hush {

void IcoShoot::Start() {
    PlayerC = engine().FindRequired("FirstPersonCharacter", gameObject().name);
    BulletPos = engine().FindRequired("BulletPos", gameObject().name);
}

void IcoShoot::Shoot() {
    using VG = VariblesGlobal;
    if (VG::PlayerHide == 1) return;
    if (VG::Ammo < 1) return ShowInfoText("Text1");
    // The button is hidden until the gun is in hand, so a click can come before its first frame.
    if (!PlayerC || !BulletPos) Start();
    if (!PlayerC || !BulletPos) return;
    // Spent only once both references are known, so a failed lookup costs no shot. With Ammo 1 the
    // counter shows 0, and the next click brings up Text1.
    --VG::Ammo;
    if (GameObject* counter = engine().Find("IcoBulletText")) SetDisplayedText(*counter, std::to_string(VG::Ammo));
    // The bullet starts at BulletPos but takes its rotation and push from PlayerC, so it flies
    // where that object faces.
    GameObject* bullet = engine().Instantiate("bullet", BulletPos->transform.position(), PlayerC->transform.rotation());
    if (bullet)
        if (Rigidbody* body = bullet->GetComponent<Rigidbody>()) body->AddForce(PlayerC->transform.forward() * kPush, ForceMode::Force);
    PlaySound("Sound/electricsound", transform().position());
}

void IcoShoot::Register() {
    static const bool done = [] {
        Registry::Instance()
            .Add<IcoShoot>("IcoShoot")
            .Field("PlayerC", &IcoShoot::PlayerC)
            .Field("BulletPos", &IcoShoot::BulletPos)
            .Action("Shoot", &IcoShoot::Shoot);
        return true;
    }();
    (void)done;
}

}  // namespace hush
