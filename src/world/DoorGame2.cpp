/*
 * Replaces only the press half of Door's tap: the cable check stands where the key check was, and
 * Lock is not read here. Release, turning and bot contacts run through Door unchanged.
 */
#include "world/DoorGame2.h"

#include "player/ClickPickup.h"
#include "player/ItemPickup.h"
#include "state/VariblesGlobal.h"
#include "world/WorldCalls.h"

namespace hush {

void DoorGame2::OnPointerDown() {
    if (PressedOnControl()) return RefusePress();  // the touch belongs to an on-screen control
    if (VariblesGlobal::game2_OpenDoor != 1) {
        RefusePress();
        ShowInfoText("Text50");
        PlaySound("Sound/doorClose");
        return;
    }
    if (WithinReach()) CountPress();
    else RefusePress();
}

void DoorGame2::Register() {
    static const bool done = [] {
        RegisterFamily<DoorGame2>("DoorGame2")
            .Field("Lock", static_cast<bool DoorGame2::*>(&Door::Lock))
            .Field("LockNameKey", static_cast<std::string DoorGame2::*>(&Door::LockNameKey))
            .Field("Open", static_cast<bool DoorGame2::*>(&Door::Open))
            .Field("Angle", static_cast<float DoorGame2::*>(&Door::Angle))
            .Field("AngleY", static_cast<float DoorGame2::*>(&Door::AngleY))
            .Field("typeGO", static_cast<std::string DoorGame2::*>(&Door::typeGO));
        return true;
    }();
    (void)done;
}

}  // namespace hush
