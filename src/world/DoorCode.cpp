#include "world/DoorCode.h"

#include "player/ClickPickup.h"
#include "state/VariblesGlobal.h"
#include "world/WorldCalls.h"

namespace hush {

void DoorCode::Start() {
    DoorTap::Start();
    // Every game starts with the lock closed: digits and the open lock of an earlier game do not carry over.
    VariblesGlobal::CODEnumber.clear();
    VariblesGlobal::CODEnumberGenerateOpen = "CLOSE";
    AngleY = transform().eulerAngles().y;
    if (Open) {
        Vector3 e = transform().eulerAngles();
        transform().SetEulerAngles({e.x, AngleY + Angle, e.z});
    }
}

void DoorCode::OnPointerDown() {
    if (PressedOnControl()) return RefusePress();  // the touch belongs to an on-screen control
    if (WithinReach()) CountPress();
    else RefusePress();
}

void DoorCode::OnPointerUp() {
    if (ReleaseCounts()) OpenClose();
}

void DoorCode::OpenClose() {
    if (VariblesGlobal::CODEnumberGenerateOpen != "OPEN") return;
    bool wasOpen = Open;
    Open = !Open;
    Vector3 e = transform().eulerAngles();
    transform().SetEulerAngles({e.x, wasOpen ? AngleY : AngleY + Angle, e.z});
    SetNavArea(gameObject(), Open);
    PlaySound("Sound/SoundDoor2", transform().position());
}

void DoorCode::Register() {
    static const bool done = [] {
        RegisterFamily<DoorCode>("DoorCode")
            .Field("Lock", &DoorCode::Lock)
            .Field("LockNameKey", &DoorCode::LockNameKey)
            .Field("Open", &DoorCode::Open)
            .Field("Angle", &DoorCode::Angle)
            .Field("AngleY", &DoorCode::AngleY);
        return true;
    }();
    (void)done;
}

}  // namespace hush
