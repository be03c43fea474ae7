// The door family: what a tap does with each kind of door, from where and with what in hand; the
// hunters' bodies; the safe's slide and the grate's one-way fall.
#include <cmath>

#include "WorldFixture.h"
#include "platform/core/Log.h"
#include "platform/nav/NavArea.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "state/VariblesGlobal.h"
#include "world/Door.h"
#include "world/DoorReshetka.h"
#include "world/DoorSafe.h"
#include "world/DoorV2.h"

namespace hush::test {
namespace {

using VG = VariblesGlobal;

// The yaw difference a - b folded into (-180, 180].
float YawDelta(float a, float b) {
    // fmod takes the sign of its first argument, so 540 (a full turn plus the 180 taken off
    // afterwards) keeps it positive for angles within one turn. For a = 10 and b = 350: -340 + 540
    // = 200, less 180 gives 20.
    float d = std::fmod(a - b + 540.0f, 360.0f) - 180.0f;
    // An exact half turn leaves fmod with 0 and would come out as -180; it is reported as 180, so
    // that the heading has a single value.
    return d == -180.0f ? 180.0f : d;
}

class Doors : public WorldFixture {
protected:
    // A door at (10, 0, 0) from the prefab `prefab`, with `component` added when it is not in the prefab.
    void StageDoor(const std::string& prefab, const std::string& component, float playerDistance) {
        std::string entry = R"({"name": "TheDoor", "prefab": ")" + prefab + R"(", "position": [10, 0, 0])";
        if (!component.empty()) entry += R"(, "components": [)" + component + "]";
        entry += "}";
        // The player stands on the door's low-x side at the same height, so playerDistance is the
        // whole distance to the door's position: 3.9 puts the player at x = 6.1, and 4.0 at
        // exactly 6.
        Stage(entry, {10 - playerDistance, 0, 0});
    }
    // A raw world angle: -90 and 270 are the same heading, so compare it through YawDelta.
    float Yaw() { return Get("TheDoor").transform.eulerAngles().y; }
};

TEST_F(Doors, TapsByKindDistanceAndItemInHand) {
    struct Case {
        const char* what;
        const char* prefab;
        const char* component;  // added to the prefab's object
        const char* hand;
        int openDoorFlag;       // game2_OpenDoor
        const char* codeLock;   // CODEnumberGenerateOpen
        float distance;
        float hold;
        float yaw;              // expected turn from the closed rotation after the tap
        const char* sound;      // made by the tap, or nullptr for silence
        const char* text;       // info box after the tap
    };
    const char* red = R"({"type": "Door", "Lock": true, "LockNameKey": "KeyRed", "Angle": 90, "typeGO": "door"})";
    // The negative angle checks the direction of the turn as well as its size, because YawDelta
    // keeps the sign.
    const char* plain = R"({"type": "Door", "Angle": -90})";
    const char* game2 = R"({"type": "DoorGame2", "Angle": 90, "typeGO": "door"})";
    const char* code = R"({"type": "DoorCode", "Angle": 90})";
    // Rows sit on both sides of a limit: 4.0 opens and 4.1 does not, a hold of 0.3 s counts and
    // 0.31 s does not. The refusal of a locked door has no such reach, since the wrong item makes
    // its sound from 30, while the right key from 4.5 is silent.
    const Case cases[] = {
        {"plain door within reach", "World/Door", plain, "", 0, "CLOSE", 3.9f, 0.1f, -90, "Sound/doorOpen", ""},
        {"plain door at exactly 4", "World/Door", plain, "", 0, "CLOSE", 4.0f, 0.1f, -90, "Sound/doorOpen", ""},
        {"plain door beyond reach", "World/Door", plain, "", 0, "CLOSE", 4.1f, 0.1f, 0, nullptr, ""},
        {"plain door, release 0.31 s late", "World/Door", plain, "", 0, "CLOSE", 2, 0.31f, 0, nullptr, ""},
        {"plain door, release at 0.3 s", "World/Door", plain, "", 0, "CLOSE", 2, 0.3f, -90, "Sound/doorOpen", ""},
        {"locked, wrong item, across the room", "World/Door", red, "KeyGreen", 0, "CLOSE", 30, 0.1f, 0, "Sound/doorClose", ""},
        {"locked, right key from 4.5", "World/Door", red, "KeyRed", 0, "CLOSE", 4.5f, 0.1f, 0, nullptr, ""},
        {"locked, right key from 3.9", "World/Door", red, "KeyRed", 0, "CLOSE", 3.9f, 0.1f, 90, "Sound/SoundDoor2", ""},
        {"village door before the cable", "World/Door", game2, "", 0, "CLOSE", 30, 0.1f, 0, "Sound/doorClose",
         "Try to deenergize the door.\n You need to follow the wires."},
        {"village door after the cable", "World/Door", game2, "", 1, "CLOSE", 3, 0.1f, 90, "Sound/SoundDoor2", ""},
        {"code door before the code", "World/Door", code, "", 0, "CLOSE", 2, 0.1f, 0, nullptr, ""},
        {"code door after the code", "World/Door", code, "", 0, "OPEN", 2, 0.1f, 90, "Sound/SoundDoor2", ""},
        {"grate without the crowbar", "World/Grate", "", "Axe", 0, "CLOSE", 3, 0.1f, 0, nullptr, "You need a crowbar."},
        {"safe without the screwdriver", "World/Safe", "", "Knife", 0, "CLOSE", 3, 0.1f, 0, nullptr,
         "You need something sharp to break the safe. \nA screwdriver will do."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before staging, so the row after the cable relies on a scene start leaving this flag
        // alone, unlike the code lock below.
        VG::game2_OpenDoor = c.openDoorFlag;
        StageDoor(c.prefab, c.component, c.distance);
        VG::CODEnumberGenerateOpen = c.codeLock;  // a new game starts with it closed: the keypad opens it
        // In the safe's prefab the part that is tapped and turns is an object of its own, so the
        // measurements must follow it and not the staged root.
        const char* target = std::string(c.prefab) == "World/Safe" ? "DoorSafe" : "TheDoor";
        // Read anew for each row, because a prefab may bring its own rotation; the expected yaw is
        // a difference from this one.
        const float closed = Get(target).transform.eulerAngles().y;
        VG::SelectObject = c.hand;
        size_t mark = Mark();
        Tap(target, c.hold);
        EXPECT_NEAR(YawDelta(Get(target).transform.eulerAngles().y, closed), c.yaw, 0.01f);
        // Five sounds are counted, not just the expected one, so an extra sound fails the row too,
        // and a nullptr row needs 0 for all of them.
        for (const char* s : {"Sound/doorOpen", "Sound/doorClose", "Sound/SoundDoor2", "Sound/safeclick", "Sound/OpenMetal"})
            EXPECT_EQ(Made(s, mark), c.sound && std::string(c.sound) == s ? 1 : 0) << s;
        EXPECT_EQ(InfoText(), c.text);
    }
}

TEST_F(Doors, AKeyUnlocksForGoodAndTheDoorThenTurnsBackAndForth) {
    StageDoor("World/Door", R"({"type": "Door", "Lock": true, "LockNameKey": "KeyRed", "Angle": 90})", 3);
    Door* door = Get("TheDoor").GetComponent<Door>();
    const float closed = Yaw();
    VG::SelectObject = "KeyRed";
    // One tap with the key has to do both: clear the lock and open the door.
    Tap("TheDoor");
    EXPECT_FALSE(door->Lock);
    EXPECT_TRUE(door->Open);
    VG::SelectObject = "";  // the key dropped: the door no longer asks for it
    Tap("TheDoor");
    EXPECT_FALSE(door->Open);
    // The second tap returns to the closed rotation instead of adding another 90, and it works
    // with an empty hand because Lock is already false.
    EXPECT_NEAR(YawDelta(Yaw(), closed), 0, 0.01f);
    Tap("TheDoor");
    EXPECT_TRUE(door->Open);
    EXPECT_NEAR(YawDelta(Yaw(), closed), 90, 0.01f);
}

TEST_F(Doors, AReleaseWithoutACountedPressDoesNothing) {
    // A press beyond reach, then the player steps in and lets go: the release alone must not count, not
    // even in the first 0.3 s of the scene (clickTime still 0).
    StageDoor("World/Door", R"({"type": "Door", "Angle": 90})", 6);
    // The player is 6 away here, past the reach of 4, so this press must not be remembered.
    Press("TheDoor");
    // Now 2 away and well within reach, so only the missing press can keep the door shut.
    MovePlayer({8, 0, 0});
    Release("TheDoor");
    EXPECT_FALSE(Get("TheDoor").GetComponent<Door>()->Open);
}

TEST_F(Doors, ADoorMarkedOpenStandsOpenAndItsFirstTapClosesIt) {
    for (const char* type : {"Door", "DoorGame2"}) {
        SCOPED_TRACE(type);
        // The village door stays locked while this flag is 0; the plain door in the same loop does
        // not need it.
        VG::game2_OpenDoor = 1;
        StageDoor("World/Door", std::string(R"({"type": ")") + type + R"(", "Open": true, "Angle": 75})", 2);
        // Looking up Door also has to find the DoorGame2 component, so this loop depends on
        // DoorGame2 deriving from Door.
        Door* door = Get("TheDoor").GetComponent<Door>();
        // AngleY serves as the closed yaw, since this door is never seen closed before the tap: it
        // must start at AngleY + 75 and the tap must bring it back to AngleY.
        EXPECT_NEAR(YawDelta(Yaw(), door->AngleY), 75, 0.01f);
        Tap("TheDoor");
        EXPECT_FALSE(door->Open);
        EXPECT_NEAR(YawDelta(Yaw(), door->AngleY), 0, 0.01f);
    }
}

TEST_F(Doors, AHuntersBodyOpensAClosedDoorAndNeverClosesIt) {
    // A kinematic body tagged "Bot" walks through the doorway of the real door prefab.
    std::string bot = R"({"name": "Granny", "tag": "Bot", "position": [10.5, 1, -3], "collider": {"shape": "capsule", "radius": 0.3, "height": 1.8}, "rigidbody": {"isKinematic": true}})";
    // The scene is written out whole, with the player at the origin, 10 units from the door, so
    // only the walking body can open it.
    LoadScene(std::string(R"({"objects": [{"name": "FPSController", "tag": "Player", "position": [0, 0, 0]}, {"name": "Canvas", "canvas": {}},
      {"name": "TheDoor", "prefab": "World/Door", "position": [10, 0, 0], "components": [{"type": "Door", "Lock": true, "LockNameKey": "KeyRed", "Angle": 90}]},
      )") + bot + "]}");
    RunFrames(2);
    Door* door = Get("TheDoor").GetComponent<Door>();
    GameObject& granny = Get("Granny");
    size_t mark = Mark();
    // At most 120 steps of 0.05, from z = -3 to z = 3. A step is much shorter than the body's
    // radius of 0.3, so the body cannot skip past the door between frames, and the loop ends on
    // the frame that opens it.
    for (int i = 0; i < 120 && !door->Open; ++i) {
        granny.transform.SetPosition(granny.transform.position() + Vector3{0, 0, 0.05f});
        RunFrames(1);
    }
    EXPECT_TRUE(door->Open);
    EXPECT_TRUE(door->Lock);  // a hunter does not unlock it for the player
    // Walking on through the open door and back leaves it open.
    for (int i = 0; i < 120; ++i) {
        // 60 steps forward and 60 back, 3 units each way, so the body passes the doorway twice and
        // ends where it began.
        granny.transform.SetPosition(granny.transform.position() + Vector3{0, 0, i < 60 ? 0.05f : -0.05f});
        RunFrames(1);
    }
    EXPECT_TRUE(door->Open);
    // The mark dates from before the first walk. A door that shut and opened again would also end
    // with Open true, but it would have made this sound twice.
    EXPECT_EQ(Made("Sound/doorOpen", mark), 1);
}

TEST_F(Doors, TheHatchTogglesForEveryBumpAndIgnoresTapsWhileLocked) {
    Stage(R"({"name": "Hatch", "position": [3, 0, 0], "collider": {"size": [1, 0.1, 1]}, "components": [{"type": "DoorV2", "Lock": true, "Angle": 60}]},
             {"name": "Granny", "tag": "Bot"}, {"name": "Cat"})");
    DoorV2* hatch = Get("Hatch").GetComponent<DoorV2>();
    // Cleared so that the "Click" found below can only come from this tap.
    Log::Clear();
    Tap("Hatch");
    EXPECT_FALSE(hatch->Open);
    // The line in the log shows that the tap did reach the hatch, so it stayed shut because of its
    // lock and not because the tap missed.
    EXPECT_TRUE(ExpectLog(LogLevel::Info, "Click"));
    // The collision handler is called directly, as neither visitor has a collider. The cat has no
    // "Bot" tag and must leave the hatch alone.
    hatch->OnCollisionEnter(Get("Cat"));
    EXPECT_FALSE(hatch->Open);
    hatch->OnCollisionEnter(Get("Granny"));
    EXPECT_TRUE(hatch->Open);
    EXPECT_NEAR(Get("Hatch").transform.eulerAngles().x, 60, 0.01f);
    // A second bump closes the hatch, where a Door would stay open; the lock stops neither bump.
    hatch->OnCollisionEnter(Get("Granny"));
    EXPECT_FALSE(hatch->Open);
    EXPECT_NEAR(Get("Hatch").transform.eulerAngles().x, 0, 0.01f);
}

TEST_F(Doors, TheSafeDoorTurnsAndSlidesOutThenBack) {
    StageDoor("World/Safe", "", 2);
    GameObject& door = Get("DoorSafe");
    const Vector3 closedAt = door.transform.position();
    const float closed = door.transform.eulerAngles().y;
    VG::SelectObject = "Screwdriver";
    size_t mark = Mark();
    Tap("DoorSafe");
    EXPECT_TRUE(door.GetComponent<DoorSafe>()->Open);
    EXPECT_NEAR(door.transform.position().x - closedAt.x, 1.34f, 1e-4f);
    EXPECT_NEAR(YawDelta(door.transform.eulerAngles().y, closed), 160, 0.01f);
    Tap("DoorSafe");
    EXPECT_FALSE(door.GetComponent<DoorSafe>()->Open);
    EXPECT_NEAR(door.transform.position().x, closedAt.x, 1e-4f);
    EXPECT_NEAR(YawDelta(door.transform.eulerAngles().y, closed), 0, 0.01f);
    // One click for opening and one for closing, as the same sound serves both ways.
    EXPECT_EQ(Made("Sound/safeclick", mark), 2);
}

TEST_F(Doors, TheGrateFallsOnceAndIsOutOfTheWay) {
    StageDoor("World/Grate", "", 3);
    GameObject& grate = Get("TheDoor");
    DoorReshetka* bars = grate.GetComponent<DoorReshetka>();
    VG::SelectObject = "Crowbar";
    Press("TheDoor");
    VG::SelectObject = "Axe";  // the crowbar has to be in hand at the release too
    Release("TheDoor");
    EXPECT_FALSE(bars->Open);
    VG::SelectObject = "Crowbar";
    size_t mark = Mark();
    Tap("TheDoor");
    ASSERT_TRUE(bars->Open);
    // The grate was staged at y = 0, so its height now is the length of the fall.
    EXPECT_NEAR(grate.transform.position().y, -0.62f, 1e-4f);
    EXPECT_FALSE(grate.GetComponent<Collider>()->enabled());
    // Nothing can tap it now; a call from elsewhere only flips the flag and clanks.
    Vector3 fallenAt = grate.transform.position();
    bars->OpenClose();
    EXPECT_FALSE(bars->Open);
    EXPECT_NEAR(Vector3::Distance(grate.transform.position(), fallenAt), 0, 1e-4f);
    // The tap that dropped it made one and the direct call the other; the refused release came
    // before the mark.
    EXPECT_EQ(Made("Sound/OpenMetal", mark), 2);
}

TEST_F(Doors, WhatTheHuntersCannotOpenShutsTheirWayUntilThePlayerOpensIt) {
    // The code door gets its NavArea from the scene, already shut, while the grate's has to come
    // with its prefab.
    Stage(R"({"name": "CodeDoor", "prefab": "World/Door", "position": [2, 0, 0], "navArea": {"open": false}, "components": [{"type": "DoorCode"}]},
             {"name": "Grate", "prefab": "World/Grate", "position": [-2, 0, 0]})");
    auto open = [&](const char* name) { return Get(name).GetComponent<NavArea>()->isOpen(); };
    EXPECT_FALSE(open("CodeDoor"));
    EXPECT_FALSE(open("Grate"));
    // Set after staging, because a scene start closes the code lock again.
    VG::CODEnumberGenerateOpen = "OPEN";
    Tap("CodeDoor");
    EXPECT_TRUE(open("CodeDoor"));
    Tap("CodeDoor");
    // The area follows the code door both ways, so closing it shuts the hunters out again.
    EXPECT_FALSE(open("CodeDoor"));
    VG::SelectObject = "Crowbar";
    Tap("Grate");
    EXPECT_TRUE(open("Grate"));
}

}  // namespace
}  // namespace hush::test
