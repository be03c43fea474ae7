/*
 * Counts undone screws through a pointer to a global counter, so separate screw objects add up to
 * one total. A count going from 2 to 3 frees nothing; from 3 to 4 it frees the target.
 */
#include "world/screwObject.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "state/Destroy.h"
#include "world/WorldCalls.h"

namespace hush {

namespace {
constexpr int kScrews = 4;
constexpr float kFreedLifetime = 2.0f;
constexpr float kBurstForce = 100.0f;
}  // namespace

void screwObject::TakeObject() {
    *counter_ += 1;
    if (*counter_ >= kScrews) {
        if (GameObject* freed = engine().FindRequired(target_, gameObject().name)) {
            Rigidbody* body = freed->GetComponent<Rigidbody>();
            // An existing body is reused; either way it must stop being kinematic before the push,
            // or the force would not move it.
            if (!body) body = &freed->AddComponent<Rigidbody>();
            body->SetKinematic(false);
            if (burst_ && Player) body->AddForce(Player->transform.forward() * kBurstForce, ForceMode::Force);
            freed->AddComponent<Destroy>().DestroyTimer = kFreedLifetime;
            SetNavArea(*freed, true);
            if (burst_) PlaySound("sound/SoundDoorCrash");
        }
    }
    // Runs at any count, so each screw disappears once undone and cannot be counted twice.
    engine().Destroy(&gameObject());
}

void screwObject::Register() {
    static const bool done = [] {
        RegisterFamily<screwObject>("screwObject", false);
        RegisterFamily<screwObject2>("screwObject2", false);
        RegisterFamily<screwObject3>("screwObject3", false);
        RegisterFamily<screwObject4>("screwObject4", false);
        return true;
    }();
    (void)done;
}

}  // namespace hush
