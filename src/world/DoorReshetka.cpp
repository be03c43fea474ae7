/*
 * Forces the grate open by a tap with the crowbar. The press checks reach before the item, so the
 * hint appears only to a player close enough, and a valid release leads to OpenClose.
 */
#include "world/DoorReshetka.h"

#include "player/ClickPickup.h"
#include "platform/physics/Collider.h"
#include "player/ItemPickup.h"
#include "state/VariblesGlobal.h"
#include "world/WorldCalls.h"

namespace hush {

void DoorReshetka::Start() {
    DoorTap::Start();
    AngleX = transform().eulerAngles().x;
}

void DoorReshetka::OnPointerDown() {
    if (PressedOnControl()) return RefusePress();  // the touch belongs to an on-screen control
    if (!WithinReach()) return RefusePress();
    if (VariblesGlobal::SelectObject == "Crowbar") return CountPress();
    RefusePress();
    ShowInfoText("Text20");
}

void DoorReshetka::OnPointerUp() {
    // The item in hand may change between press and release, so it is checked again. ReleaseCounts
    // runs first and uses up the press even if the crowbar is gone.
    if (ReleaseCounts() && VariblesGlobal::SelectObject == "Crowbar") OpenClose();
}

void DoorReshetka::OpenClose() {
    if (!Open) {
        Vector3 e = transform().eulerAngles();
        // Measured from the closed angle: 0 with Angle -80 gives -80.
        transform().SetEulerAngles({AngleX + Angle, e.y, e.z});
        transform().SetPosition(transform().position() - Vector3{0, kDrop, 0});
        if (Collider* box = gameObject().GetComponent<Collider>()) box->SetEnabled(false);
        SetNavArea(gameObject(), true);
    }
    Open = !Open;
    PlaySound("Sound/OpenMetal", transform().position());
}

void DoorReshetka::Register() {
    static const bool done = [] {
        RegisterFamily<DoorReshetka>("DoorReshetka")
            .Field("Open", &DoorReshetka::Open)
            .Field("Angle", &DoorReshetka::Angle)
            .Field("AngleX", &DoorReshetka::AngleX);
        return true;
    }();
    (void)done;
}

}  // namespace hush
