/*
 * Opens and closes the safe by a tap. The screwdriver is checked at the press only; the release
 * needs just the time window and the reach, and then OpenClose toggles the door.
 */
#include "world/DoorSafe.h"

#include "player/ClickPickup.h"
#include "player/ItemPickup.h"
#include "state/VariblesGlobal.h"
#include "world/WorldCalls.h"

namespace hush {

void DoorSafe::Start() {
    DoorTap::Start();
    AngleY = transform().eulerAngles().y;
}

void DoorSafe::OnPointerDown() {
    if (PressedOnControl()) return RefusePress();  // the touch belongs to an on-screen control
    if (!WithinReach()) return RefusePress();
    if (VariblesGlobal::SelectObject == "Screwdriver") return CountPress();
    RefusePress();
    ShowInfoText("Text12");
}

void DoorSafe::OnPointerUp() {
    if (ReleaseCounts()) OpenClose();
}

void DoorSafe::OpenClose() {
    bool wasOpen = Open;
    Open = !Open;
    Vector3 e = transform().eulerAngles();
    // The rotation is set from the closed angle, but the shift is relative to the current
    // position, so the two shifts must stay equal and opposite: x 10 goes to 11.34 and back to 10.
    transform().SetEulerAngles({e.x, wasOpen ? AngleY : AngleY + Angle, e.z});
    transform().SetPosition(transform().position() + Vector3{wasOpen ? -kSlide : kSlide, 0, 0});
    PlaySound("Sound/safeclick", transform().position());
}

void DoorSafe::Register() {
    static const bool done = [] {
        RegisterFamily<DoorSafe>("DoorSafe")
            .Field("Lock", &DoorSafe::Lock)
            .Field("Open", &DoorSafe::Open)
            .Field("Angle", &DoorSafe::Angle)
            .Field("AngleY", &DoorSafe::AngleY);
        return true;
    }();
    (void)done;
}

}  // namespace hush
