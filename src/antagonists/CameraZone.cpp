/*
 * Calls the grandfather when the player walks into a watched zone. The shared OnTriggerEnter does
 * the work and asks CameraWorks, the one point where Zone1 and Zone2 differ, whether this zone
 * still sees. The call itself is just the static HumanPa::State2.
 */
#include "antagonists/CameraZone.h"

#include "antagonists/HumanPa.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/render/MeshRenderer.h"
#include "state/VariblesGlobal.h"

namespace hush {

void HideOwnMesh(GameObject& volume) {
    if (MeshRenderer* mesh = volume.GetComponent<MeshRenderer>()) mesh->SetEnabled(false);
}

void CameraZone::Start() { HideOwnMesh(gameObject()); }

void CameraZone::OnTriggerEnter(GameObject& other) {
    if (!other.CompareTag("Player") || !HumanPa::CameraPosition || !CameraWorks()) return;
    // One icon serves both zones: while it exists, another entry only repeats the call below.
    if (!engine().Find("IcoCamera")) {
        if (GameObject* canvas = engine().FindRequired("Canvas", gameObject().name))
            if (GameObject* icon = engine().Instantiate("UI/IcoCamera", &canvas->transform)) icon->name = "IcoCamera";
    }
    HumanPa::State2 = 1;
}

// Read afresh on each entry, so a change to Camera01 counts from the next entry on.
bool Zone1::CameraWorks() const { return VariblesGlobal::Camera01 == 0; }

void Zone1::Register() {
    static const bool done = [] {
        Registry::Instance().Add<Zone1>("Zone1");
        return true;
    }();
    (void)done;
}

void Zone2::Register() {
    static const bool done = [] {
        Registry::Instance().Add<Zone2>("Zone2");
        return true;
    }();
    (void)done;
}

}  // namespace hush
