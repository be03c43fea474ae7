/*
 * Switches the player between standing and crouching when the two button actions arrive. HumanDown
 * and HumanUp act only on a real change of posture: they swap the buttons, resize the
 * CharacterBody and shift the drop point, and standing up first needs RoomToStand to agree. Start
 * has to run before them, since it finds the objects they work on.
 */
#include "player/IcoDown.h"

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/physics/CharacterBody.h"
#include "platform/physics/Physics.h"
#include "publisher/Constant.h"
#include "state/VariblesGlobal.h"

namespace hush {

namespace {
// The body grows and shrinks about its centre, as the player's capsule always has: a crouch leaves the body
// in the air to fall onto the floor, so the view sinks with it.
void SetHeightAboutCentre(ObjectRef playerRef, float height) {
    GameObject* player = playerRef.get();
    CharacterBody* body = player ? player->GetComponent<CharacterBody>() : nullptr;
    if (!body) return;
    // Saved and written back so that the centre stays put whatever SetHeight does to it. With a
    // radius of 0.5, say, the capsule goes from 1.8 to 1.0 tall and its bottom rises by 0.4.
    float centre = body->center.y;
    body->SetHeight(height);
    body->center.y = centre;
    body->Refresh();
}

void Raise(ObjectRef ref, float dy) {
    GameObject* o = ref.get();
    if (o) o->transform.SetPosition(o->transform.position() + Vector3{0, dy, 0});
}

// Whether the standing body would fit where the crouched one stands (same bottom): under a low roof, such
// as the duct's, standing up would put the body into the roof.
bool RoomToStand(GameObject* player, float standHeight) {
    CharacterBody* body = player ? player->GetComponent<CharacterBody>() : nullptr;
    if (!body) return true;
    float r = body->Radius();
    Vector3 centre = player->transform.TransformPoint(body->center);
    // A capsule is at least two radii tall, so a set height of 0.2 with radius 0.5 still reaches
    // 0.5 below the centre.
    float bottom = centre.y - std::max(body->Height(), 2 * r) / 2;
    std::vector<Collider*> hits;
    // Overlapping spheres one radius apart stand in for the standing capsule. The first is raised
    // by stepOffset so that the floor and low steps do not count; the 1e-3 keeps rounding from
    // losing the last. With bottom 0, radius 0.5, step 0.3 and height 1.8 the centres are 0.8 and
    // 1.3.
    for (float y = bottom + r + body->stepOffset; y <= bottom + standHeight - r + 1e-3f; y += r) {
        Physics::OverlapSphere({centre.x, y, centre.z}, r, hits, Physics::AllLayers, QueryTriggers::Ignore);
        for (Collider* c : hits)
            if (&c->gameObject() != player && !c->gameObject().transform.IsChildOf(player->transform)) return false;
    }
    return true;
}
}  // namespace

void IcoDown::Start() {
    const std::string& me = gameObject().name;
    Player = engine().FindRequired("FPSController", me);
    FPSimpulse = engine().FindRequired("FPSimpulse", me);
    VariblesGlobal::PositionUP = PositionUP;
    icoUp = engine().FindRequired("IcoUp", me);
    icoDown = engine().FindRequired("IcoDown", me);
    if (icoUp) icoUp->SetActive(false);
    if (Constant::instance) Constant::instance->changeState(2);
}

void IcoDown::HumanDown() {
    if (PositionUP) {
        if (icoUp) icoUp->SetActive(true);
        if (icoDown) icoDown->SetActive(false);
        PositionUP = false;
        SetHeightAboutCentre(Player, kCrouchHeight);
        Raise(FPSimpulse, 0.7f);
    }
    // Written even when nothing changed, so the global agrees with the field after each call.
    VariblesGlobal::PositionUP = PositionUP;
}

void IcoDown::HumanUp() {
    if (!PositionUP && RoomToStand(Player.get(), kStandHeight)) {
        if (icoUp) icoUp->SetActive(false);
        if (icoDown) icoDown->SetActive(true);
        PositionUP = true;
        Raise(FPSimpulse, -0.7f);
        SetHeightAboutCentre(Player, kStandHeight);
        // Growing about the centre pushes the bottom down into the floor, by less than the 1.0
        // added here. The body is switched off while the position jumps and on again at the new
        // place.
        if (CharacterBody* body = Player ? Player->GetComponent<CharacterBody>() : nullptr) {
            body->SetEnabled(false);
            Raise(Player, 1.0f);
            body->SetEnabled(true);
        }
    }
    VariblesGlobal::PositionUP = PositionUP;
}

void IcoDown::Register() {
    static const bool done = [] {
        Registry::Instance()
            .Add<IcoDown>("IcoDown")
            .Field("Player", &IcoDown::Player)
            .Field("FPSimpulse", &IcoDown::FPSimpulse)
            .Field("icoUp", &IcoDown::icoUp)
            .Field("icoDown", &IcoDown::icoDown)
            .Field("PositionUP", &IcoDown::PositionUP)
            .Action("HumanDown", &IcoDown::HumanDown)
            .Action("HumanUp", &IcoDown::HumanUp);
        return true;
    }();
    (void)done;
}

}  // namespace hush
