/*
 * Starts a climb by creating the ladder camera, whose component also serves as the sign that a
 * climb is running.
 */
#include "player/ladder.h"

#include "platform/core/Engine.h"
#include "player/CameraLadderDefaultPos.h"

namespace hush {

void ladder::Start() {
    ClickPickup::Start();
    CameraLadderDefaultPos = {-89.54f, 2.2f, -90.31f};
}

void ladder::TakeObject() {
    // A height of exactly 3 already counts as upstairs.
    if (!Player || Player->transform.position().y >= kUpperFloorY) return;
    // The hush:: prefix is needed because the member of the same name hides the type inside this
    // class.
    if (engine().FindComponent<hush::CameraLadderDefaultPos>()) return;
    GameObject* camera = engine().Instantiate("CameraLaddern", CameraLadderDefaultPos, Quaternion::Euler(0, 90, 0));
    if (camera) camera->name = "CameraLaddern";
}

void ladder::Register() {
    static const bool done = [] {
        RegisterFamily<ladder>("ladder", false).Field("CameraLadderDefaultPos", &ladder::CameraLadderDefaultPos);
        return true;
    }();
    (void)done;
}

}  // namespace hush
