// The item in hand: what the player sees and where items land as they are taken, swapped, dropped and
// used up.
#include <string>

#include "PlayerFixture.h"
#include "platform/ui/Button.h"
#include "player/MeHuman.h"
#include "player/PlayerSeams.h"
#include "publisher/Constant.h"
#include "state/DisplayText.h"
#include "state/VariblesGlobal.h"

namespace hush::test {
namespace {

using VG = VariblesGlobal;

// Compares axis by axis, so a failure names the axis that is off. The default tolerance of 1e-4
// suits places the player script sets exactly; it leaves no room for an item that has begun to
// fall.
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// The tests watch three things together: the globals SelectObject and ActionDropDown, the FPS_
// object in the hand and the gm_ object in the world. A change of SelectObject takes two frames to
// play out, so the number of frames run before a check is part of what is tested.
class HandOver : public PlayerFixture {
protected:
    // Lays the pickups in a ring around the origin, none farther than about 2.83 along the floor
    // (the meat at 2, 2). Pistol, Code, KeyRed and map have no pickup here, so tests can only hand
    // them over through Give.
    void LoadItems() {
        LoadRig(Item("gm_knife", "Knife", {1, 0.5f, 0}) + ",\n" + Item("gm_crowbar", "Crowbar", {-1, 0.5f, 0}) +
                ",\n" + Item("gm_axe", "Axe", {0, 0.5f, 1.5f}) + ",\n" + Item("gm_Saw", "Saw", {0, 0.5f, -1.5f}) +
                ",\n" + Item("gm_screwdriver", "Screwdriver", {1, 0.5f, 1}) + ",\n" +
                Item("gm_kusachki", "Kusachki", {-1, 0.5f, 1}) + ",\n" + Item("gm_wrench01", "wrench01", {1, 0.5f, -1}) +
                ",\n" + Item("gm_molotok", "Molotok", {-1, 0.5f, -1}) + ",\n" +
                Item("gm_wood", "WoodGM", {2, 0.5f, 0}) + ",\n" + Item("gm_wheel1", "wheel1", {-2, 0.5f, 0}) + ",\n" +
                Item("gm_wheel2", "wheel2", {0, 0.5f, 2}) + ",\n" + Item("gm_jerrycan", "jerrycan", {0, 0.5f, -2}) +
                ",\n" + Item("gm_meat", "meat", {2, 0.5f, 2}));
        RunFrames(1);
    }
    // Gives an item the way a pickup does and lets the player script see it.
    void Give(const std::string& item) {
        // The row supplies the name of the world object to hide. A failed ASSERT here leaves only
        // Give, not the calling test, which then runs on with the old item in hand.
        const MeHuman::Item* row = MeHuman::FindItem(item);
        ASSERT_NE(row, nullptr);
        VG::SelectObject = item;
        std::string_view world = row->worldName;
        // The board and the meat are left to the player script, which hides them itself while they
        // are held. Hiding them here would mask a failure of that. The null check lets through
        // items that have no object in the scene.
        if (world != "gm_wood" && world != "gm_meat")
            if (GameObject* o = engine().Find(world)) o->SetActive(false);
        RunFrames(2);  // the change frame puts down what was held before; the item is held from the next
    }
    // Read anew at each call, because the point moves with the player. Call it after the frame
    // that drops the item and before the player moves again.
    Vector3 DropPoint() { return Get("FPSimpulse").transform.position(); }
};

// SelectObject changes with the tap itself, but the hand stays empty for one more frame. With
// nothing held before, that change frame has nothing to put down and so makes no sound.
TEST_F(HandOver, TakingFromAnEmptyHandShowsTheItemAfterTheChangeFrameWithoutAPutSound) {
    LoadItems();
    size_t mark = Mark();
    Tap("gm_knife");
    EXPECT_EQ(VG::SelectObject, "Knife");
    EXPECT_FALSE(Shown("gm_knife"));
    RunFrames(1);
    EXPECT_FALSE(Shown("FPS_knife"));
    RunFrames(1);
    EXPECT_TRUE(Shown("FPSHand2"));
    EXPECT_TRUE(Shown("FPS_knife"));
    EXPECT_TRUE(Shown("IcoDropDown"));
    EXPECT_TRUE(Shown("PropsTips"));
    ASSERT_NE(Constant::instance, nullptr);
    EXPECT_TRUE(Constant::instance->PropsTips);
    EXPECT_EQ(Made("Sound/SoundPut", mark), 0);
}

// Swapping needs no drop button: the script notices that SelectObject went from Knife to Crowbar
// and puts the knife down by itself. For one frame neither item is in the hand.
TEST_F(HandOver, SwapPutsThePreviousItemDownInTheFirstFrameAndHoldsTheNewOneFromTheSecond) {
    LoadItems();
    Tap("gm_knife");
    RunFrames(2);
    size_t mark = Mark();
    // Zero frames between press and release, so no extra frame slips in before the change frame
    // counted below.
    Tap("gm_crowbar", 0);
    EXPECT_EQ(VG::SelectObject, "Crowbar");

    RunFrames(1);  // the change frame: the knife goes down
    EXPECT_EQ(Made("Sound/SoundPut", mark), 1);
    EXPECT_TRUE(Shown("gm_knife"));
    // The knife's own drop offset, the same 0.1 along x as in the table of offsets further down.
    ExpectNear(Get("gm_knife").transform.position(), DropPoint() + Vector3{0.1f, 0, 0});
    EXPECT_FALSE(Shown("FPS_knife"));
    EXPECT_FALSE(Shown("FPS_crowbar"));
    EXPECT_EQ(VG::ActionDropDown, 0);

    RunFrames(1);  // the crowbar is in hand
    EXPECT_TRUE(Shown("FPS_crowbar"));
    EXPECT_TRUE(Shown("FPSHand2"));
    EXPECT_FALSE(Shown("gm_crowbar"));
    EXPECT_EQ(Made("Sound/SoundPut", mark), 1);
}

// The click and the player script share the work. The click makes the first sound, empties
// SelectObject and raises ActionDropDown; the next frame the script sees the flag, puts the knife
// down with the second sound and lowers the flag.
TEST_F(HandOver, DropButtonPutsTheItemDownWithTwoPutSoundsAFrameApart) {
    LoadItems();
    Give("Knife");
    size_t mark = Mark();
    auto* button = Get("IcoDropDown").GetComponent<ui::Button>();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->Click());
    EXPECT_EQ(Made("Sound/SoundPut", mark), 1);
    EXPECT_EQ(VG::SelectObject, "");
    EXPECT_EQ(VG::ActionDropDown, 1);
    RunFrames(1);
    EXPECT_EQ(Made("Sound/SoundPut", mark), 2);
    EXPECT_EQ(VG::ActionDropDown, 0);
    EXPECT_FALSE(Shown("FPSHand2"));
    EXPECT_FALSE(Shown("IcoDropDown"));
    EXPECT_FALSE(Shown("PropsTips"));
    EXPECT_TRUE(Shown("gm_knife"));
    // Further frames must stay silent: a flag left at 1 would drop the item again and again.
    RunFrames(3);
    EXPECT_EQ(Made("Sound/SoundPut", mark), 2);
}

TEST_F(HandOver, DropOffsetsRunAlongTheWorldAxesWhateverThePlayerFaces) {
    LoadItems();
    // Were the offsets turned with the player, the axe's {0.6, 0, 0} would become {0, 0, -0.6} at
    // this yaw and miss by 0.6 on two axes. The hammer-like zero offset of Molotok could not show
    // the difference.
    Player().transform.SetEulerAngles({0, 90, 0});  // facing +x: the player's axes differ from the world's
    struct Case {
        const char* item;
        const char* world;
        Vector3 offset;
    };
    const Case cases[] = {
        {"Axe", "gm_axe", {0.6f, 0, 0}},          {"Crowbar", "gm_crowbar", {0.6f, 0, 0.3f}},
        {"Saw", "gm_Saw", {0, 0, -0.3f}},         {"Knife", "gm_knife", {0.1f, 0, 0}},
        {"wrench01", "gm_wrench01", {0.1f, 0, 0}}, {"Kusachki", "gm_kusachki", {0.3f, 0, 0}},
        {"Screwdriver", "gm_screwdriver", {0, 0, -0.1f}}, {"Molotok", "gm_molotok", {0, 0, 0}},
        {"Wood", "gm_wood", {0.2f, 0.24f, -1.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        Give(c.item);
        EXPECT_FALSE(Shown(c.world));
        // The same state the drop button leaves behind, set by hand so that the button's own sound
        // and click play no part.
        VG::SelectObject.clear();
        VG::ActionDropDown = 1;
        // Exactly one frame: the item is compared with the drop point before falling can carry it
        // away.
        RunFrames(1);
        ASSERT_TRUE(Shown(c.world));
        ExpectNear(Get(c.world).transform.position(), DropPoint() + c.offset);
        RunFrames(1);
    }
}

// The wall is 0.25 thick around z = 0.7, so its near face is at 0.575. The item's centre must
// start below 0.475, which keeps 0.1 clear of that face, and must still be in front of the wall
// after a second of falling.
TEST_F(HandOver, AnItemPutDownAgainstAWallStaysOnThePlayersSide) {
    LoadRig(Item("gm_knife", "Knife", {1, 0.5f, 0}) +
            R"(, {"name": "Wall", "position": [0, 1.5, 0.7], "collider": {"size": [6, 3, 0.25]}})");
    RunFrames(1);
    Give("Knife");
    VG::SelectObject.clear();
    VG::ActionDropDown = 1;
    RunFrames(1);
    ASSERT_TRUE(Shown("gm_knife"));
    EXPECT_LT(Get("gm_knife").transform.position().z, 0.7f - 0.125f - 0.1f);
    RunSeconds(1);
    EXPECT_LT(Get("gm_knife").transform.position().z, 0.55f);  // it fell on this side
    // A lower height would mean that it fell through the floor.
    EXPECT_GT(Get("gm_knife").transform.position().y, -0.1f);
}

// An emptied SelectObject normally puts the old item down. Here the marker object, or carBenzin
// for the jerrycan, tells the script that the item was spent, so the hand empties and the world
// object stays hidden.
TEST_F(HandOver, UsedUpItemsVanishWithoutACopyInTheWorld) {
    struct Case {
        const char* item;
        const char* world;
        const char* usedUpMarker;  // the object whose appearance uses the item up; null: the petrol poured
    };
    const Case cases[] = {{"Wood", "gm_wood", "set_wood"},
                          {"wheel1", "gm_wheel1", "NormalCar1_FrontLeftWheel"},
                          {"wheel2", "gm_wheel2", "NormalCar1_FrontRightWheel"},
                          {"jerrycan", "gm_jerrycan", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // A fresh scene for each case, so that a marker created by the case before cannot use up
        // the next item.
        LoadItems();
        VG::carBenzin = 0;
        Give(c.item);
        RunFrames(1);
        ASSERT_TRUE(Shown(MeHuman::FindItem(c.item)->handName));
        // ActionDropDown stays 0, which is what sets this apart from a press of the drop button.
        VG::SelectObject.clear();
        if (c.usedUpMarker) engine().CreateObject(c.usedUpMarker);
        else VG::carBenzin = 1;
        RunFrames(3);
        EXPECT_FALSE(Shown(c.world));
        EXPECT_FALSE(Shown("FPSHand2"));
        EXPECT_FALSE(Shown("IcoDropDown"));
        EXPECT_EQ(VG::SelectObject, "");
        EXPECT_EQ(VG::ActionDropDown, 0);
    }
}

// The marker exists before the tap here, so the wheel never settles in the hand: SelectObject is
// emptied by the script, not by the test.
TEST_F(HandOver, ANewWheelIsUsedUpAtOnceWhenItsPlaceOnTheCarIsTaken) {
    LoadItems();
    engine().CreateObject("NormalCar1_FrontLeftWheel");
    Tap("gm_wheel1");
    RunFrames(3);
    EXPECT_EQ(VG::SelectObject, "");
    EXPECT_FALSE(Shown("gm_wheel1"));
    EXPECT_FALSE(Shown("FPS_wheel"));
}

TEST_F(HandOver, HeldMeatStaysHiddenAtItsStartAndIsDroppedAtTheDropPoint) {
    LoadItems();
    Vector3 start = Get("gm_meat").transform.position();
    // The global holds the same point that the held meat is checked against below.
    VG::game2_meatCoor = start;
    MovePlayer({1.5f, 0.9f, 1.5f});
    RunFrames(1);
    Tap("gm_meat");
    EXPECT_EQ(VG::SelectObject, "meat");
    RunFrames(2);
    EXPECT_FALSE(Shown("gm_meat"));
    // Almost 10 from the meat along the floor, so meat that followed the player would show up
    // clearly in the position check.
    MovePlayer({-5, 0.9f, -5});
    RunFrames(10);
    // The pointer is taken while the meat is inactive and used again after the drop, which shows
    // that the same object comes back and not a copy.
    GameObject* meat = FindAny("gm_meat");
    ASSERT_NE(meat, nullptr);
    EXPECT_FALSE(meat->activeSelf());
    ExpectNear(meat->transform.position(), start);
    VG::SelectObject.clear();
    VG::ActionDropDown = 1;
    RunFrames(1);
    EXPECT_TRUE(meat->activeSelf());
    ExpectNear(meat->transform.position(), DropPoint());
}

TEST_F(HandOver, ItemExtrasFollowTheGlobalsWhileHeld) {
    LoadItems();
    // An empty pistol must still show its buttons and a count of 0; the text then follows Ammo
    // within a frame.
    VG::Ammo = 0;
    Give("Pistol");
    EXPECT_TRUE(Shown("IcoShoot"));
    EXPECT_TRUE(Shown("IcoBullet"));
    EXPECT_EQ(DisplayedText(Get("IcoBulletText")), "0");
    VG::Ammo = 3;
    RunFrames(1);
    EXPECT_EQ(DisplayedText(Get("IcoBulletText")), "3");
    VG::SelectObject.clear();
    VG::ActionDropDown = 1;
    RunFrames(1);
    EXPECT_FALSE(Shown("IcoShoot"));
    EXPECT_FALSE(Shown("IcoBullet"));

    Give("Code");
    EXPECT_EQ(DisplayedText(Get("FPS_textcode")), "4321");
}

// The items are given one after another without a drop between them, so the script must lower the
// previous pose as well as raise the new one. The map shares the pose named wood.
TEST_F(HandOver, EachItemRaisesItsHandPoseAlone) {
    LoadItems();
    struct Case {
        const char* item;
        const char* pose;
    };
    const Case cases[] = {{"KeyRed", "keypos"}, {"Saw", "sawpos"}, {"Pistol", "pistol"}, {"map", "wood"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        Give(c.item);
        GameObject* hand = FindAny("FPSHand2");
        for (const char* pose : {"pistol", "keypos", "sawpos", "wood"})
            EXPECT_EQ(seam::GetAnimatorBool(*hand, pose), std::string_view(pose) == c.pose) << pose;
    }
}

TEST_F(HandOver, OverlayAndCrouchButtonsFollowTheirFlags) {
    LoadItems();
    struct Case {
        int blood, upDown;
        bool bloodShown, crouchShown;
    };
    // Blood shows at 1 but not at 2 or 0, and the crouch button hides only for 1. The last case
    // follows a hidden button, so it also proves that the button comes back.
    for (Case c : {Case{1, 0, true, true}, Case{2, 0, false, true}, Case{0, 1, false, false}, Case{0, 0, false, true}}) {
        VG::tCanvasBlood = c.blood;
        VG::tCanvasUpDown = c.upDown;
        RunFrames(1);
        EXPECT_EQ(Shown("CanvasBlood"), c.bloodShown) << c.blood;
        EXPECT_EQ(Shown("icoDownUp"), c.crouchShown) << c.upDown;
    }
}

// After 57.9 of 60 seconds 2.1 are left and the bonus holds; 0.2 later 1.9 are left and it is
// gone. The 0.1 on either side of the limit is several frames wide, so rounding to whole frames
// cannot tip the result.
TEST_F(HandOver, ADrinkGivesItsBonusUntilTwoSecondsAreLeftAndACaptureEndsItAtOnce) {
    LoadItems();
    VG::BankaEnergyTime = 60;
    RunSeconds(57.9);
    EXPECT_FLOAT_EQ(VG::EnergySpeed, 2.0f);
    RunSeconds(0.2);
    EXPECT_FLOAT_EQ(VG::EnergySpeed, 0.0f);

    VG::BankaEnergyTime = 60;
    RunFrames(1);
    EXPECT_FLOAT_EQ(VG::EnergySpeed, 2.0f);
    VG::BankaEnergyTime = 0;  // a capture
    RunFrames(1);
    EXPECT_FLOAT_EQ(VG::EnergySpeed, 0.0f);
}

}  // namespace
}  // namespace hush::test
