/*
 * Turns a tap into a swing of the door. OnPointerDown decides whether the press counts and may
 * unlock, OnPointerUp asks ReleaseCounts and then calls OpenClose, and bot contacts reach
 * OpenClose without a tap. Turn sets the angle for all of them.
 */
#include "world/Door.h"

#include "player/ClickPickup.h"
#include "platform/core/Engine.h"
#include "state/VariblesGlobal.h"
#include "world/WorldCalls.h"

namespace hush {

void Door::Start() {
    DoorTap::Start();
    // Must be read before Turn, which measures both positions from it: closed at 30 with Angle 90
    // opens to 120.
    AngleY = transform().eulerAngles().y;
    // A door the scene marks open stands open from the start, so its first tap closes it.
    if (Open) Turn(true);
}

std::string Door::ValidateSceneValues() const {
    // A lock without a key would open for an empty hand.
    if (Lock && LockNameKey.empty()) return "a locked door needs LockNameKey, the item that unlocks it";
    return {};
}

void Door::Turn(bool toOpen) {
    Vector3 e = transform().eulerAngles();
    // Both angles are absolute, so repeated opening and closing adds up no error.
    transform().SetEulerAngles({e.x, toOpen ? AngleY + Angle : AngleY, e.z});
}

void Door::OnPointerDown() {
    if (PressedOnControl()) return RefusePress();  // the touch belongs to an on-screen control
    if (Lock) {
        if (LockNameKey != VariblesGlobal::SelectObject) {
            RefusePress();
            PlaySound("Sound/doorClose");
            return;
        }
        if (!WithinReach()) return RefusePress();
        // Unlocking happens at the press. If the release then comes too late, the door stays shut
        // but no longer needs the key.
        Lock = false;
    }
    if (WithinReach()) CountPress();
    else RefusePress();
}

void Door::OnPointerUp() {
    if (ReleaseCounts()) OpenClose();
}

void Door::OpenClose() {
    bool wasOpen = Open;
    Open = !Open;
    Turn(!wasOpen);
    if (typeGO == "door") PlaySound("Sound/SoundDoor2", transform().position());
    else PlaySound("Sound/doorOpen");
}

void Door::BotContact(GameObject& other) {
    // Lock is not consulted: a locked door opens for a bot and stays locked, so closing it by tap
    // still takes the key.
    if (other.CompareTag("Bot") && !Open) OpenClose();
}

void Door::OnCollisionEnter(GameObject& other) { BotContact(other); }
void Door::OnTriggerEnter(GameObject& other) { BotContact(other); }

void Door::Register() {
    static const bool done = [] {
        RegisterFamily<Door>("Door")
            .Field("Lock", &Door::Lock)
            .Field("LockNameKey", &Door::LockNameKey)
            .Field("Open", &Door::Open)
            .Field("Angle", &Door::Angle)
            .Field("AngleY", &Door::AngleY)
            .Field("typeGO", &Door::typeGO);
        return true;
    }();
    (void)done;
}

}  // namespace hush
