/*
 * Toggles the hatch from two sources: a tap, which respects Lock, and a bot's collision, which
 * calls OpenClose directly. The angle is set from AngleX, read at start, so toggling does not
 * drift.
 */
#include "world/DoorV2.h"

#include "player/ClickPickup.h"
#include "platform/core/Log.h"

namespace hush {

void DoorV2::Start() {
    DoorTap::Start();
    AngleX = transform().eulerAngles().x;
}

void DoorV2::OnPointerDown() {
    if (PressedOnControl()) return RefusePress();  // the touch belongs to an on-screen control
    Log::Info("Click");
    if (Lock || !WithinReach()) return RefusePress();
    CountPress();
}

void DoorV2::OnPointerUp() {
    // Lock is read again because it may have been set since the press; the counted press is used
    // up either way.
    if (ReleaseCounts() && !Lock) OpenClose();
}

void DoorV2::OnCollisionEnter(GameObject& other) {
    if (other.CompareTag("Bot")) OpenClose();
}

void DoorV2::OpenClose() {
    bool wasOpen = Open;
    Open = !Open;
    Vector3 e = transform().eulerAngles();
    transform().SetEulerAngles({wasOpen ? AngleX : AngleX + Angle, e.y, e.z});
}

void DoorV2::Register() {
    static const bool done = [] {
        RegisterFamily<DoorV2>("DoorV2")
            .Field("Lock", &DoorV2::Lock)
            .Field("Open", &DoorV2::Open)
            .Field("Angle", &DoorV2::Angle)
            .Field("AngleX", &DoorV2::AngleX);
        return true;
    }();
    (void)done;
}

}  // namespace hush
