// Cabinets, the duct, the camera zones and the hint volumes.
#include <sstream>

#include "HunterFixture.h"
#include "antagonists/CameraHide.h"
#include "antagonists/ShowMe.h"
#include "platform/core/Random.h"
#include "platform/physics/CharacterBody.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/render/MeshRenderer.h"
#include "state/DisplayText.h"
#include "state/InfoBox.h"
#include "state/VariblesGlobal.h"

namespace hush::test {
namespace {

using VG = VariblesGlobal;

// A cabinet at (0, 1.5, 10) (its eye point; the cabinet stands on the floor), doors facing -Z.
const char* kCabinet = R"({"name": "CameraHide1", "prefab": "Level/Cabinet", "position": [0, 1.5, 10], "rotation": [0, 180, 0]})";

// Builds the JSON of one trigger box, without a trailing comma, so callers join several
// themselves. The centre is raised by 1, so the box stands on `at`: at the origin it spans -1 to 1
// in x and z and 0 to 2 in y. The visible mesh is there so tests can check that the behaviour
// switches it off. Names and types are pasted in unescaped and must not contain quotes.
std::string Volume(const char* name, const char* type, Vector3 at) {
    std::ostringstream s;
    s << R"({"name": ")" << name << R"(", "layer": "Trigger", "position": [)" << at.x << ", " << at.y << ", " << at.z
      << R"(], "collider": {"size": [2, 2, 2], "center": [0, 1, 0], "trigger": true},
        "mesh": {"primitive": "box", "color": [0, 0, 1, 0.3]}, "components": [{"type": ")" << type << R"("}]})";
    return s.str();
}

// Adds the cabinet's helpers to the hunter fixture. Both need a scene loaded with kCabinet in it:
// CabinetView dereferences the object without a check. It also finds an inactive cabinet, so the
// view can be inspected whatever its state.
class Hiding : public HunterFixture {
protected:
    Camera* CabinetView() { return engine().FindIncludingInactive("CameraHide1")->GetComponent<Camera>(); }
    // A tap of `frames` frames on the cabinet from `distance` units in front of its doors' middle.
    void TapCabinetFrom(float distance, int frames = 1) {
        // The doors face negative z from z = 10, so a distance of 3.9 puts the player at z = 6.1.
        PlacePlayer({0, 0.9f, 10 - distance});
        RunFrames(1);
        Tap("CameraHide1", frames);
    }
};

TEST_F(Hiding, ATapWithinReachHidesThePlayerFromTheGrandmother) {
    LoadHunters(On(20, 20), true, false, std::string(kCabinet) + ",\n" + Wall("Screen", {10, 1.5f, 20}, {0.3f, 3, 30}));
    HumanMa::PositionGo = {0, 0, -20};  // she walks off, facing away
    // Otherwise about one hiding in three would replace the goal this test gives her, and she
    // might not walk where the later checks need her.
    Get("CameraHide1").GetComponent<CameraHide>()->CallGrandMA = false;
    RunSeconds(8);
    // Fatal, because a hunter who sees the player makes the cabinet refuse the tap, and everything
    // below would fail for that reason.
    ASSERT_EQ(VG::MaSee, 0);
    EXPECT_FALSE(CabinetView()->enabled());
    size_t mark = Mark();
    TapCabinetFrom(4.5f);
    EXPECT_EQ(VG::PlayerHide, 0) << "4.5 units is out of reach";
    TapCabinetFrom(3.9f);
    // The mark was set before both taps, so a count of 1 also proves that the refused tap from 4.5
    // units made no sound.
    EXPECT_EQ(Made("Sound/SoundCabinet", mark), 1);
    EXPECT_EQ(VG::PlayerHide, 1);
    EXPECT_TRUE(CabinetView()->enabled());
    // The camera drawn last paints over the earlier ones, so enabling the view is not enough; it
    // must also come at the end of the order.
    EXPECT_EQ(Camera::AllInDrawOrder(engine()).back(), CabinetView()) << "the view from inside covers the player's";
    ASSERT_TRUE(Shown("icoShowMe"));
    // She turns round and walks up to the player standing in front of the cabinet, and cannot see them.
    HumanMa::PositionGo = {0, 0, 4};
    // The player stands at z = 6.1 and she is sent to z = 4, about 2 units away. Only the hiding,
    // not the distance, can keep them unseen.
    RunSeconds(8);
    EXPECT_EQ(VG::MaSee, 0);
    EXPECT_NE(Ma().State, 3);
    ASSERT_TRUE(Get("icoShowMe").GetComponent<ui::Button>()->Click());
    RunFrames(1);
    EXPECT_EQ(VG::PlayerHide, 0);
    EXPECT_FALSE(CabinetView()->enabled());
    EXPECT_FALSE(Shown("icoShowMe"));
    // The first frame ended the hiding; this one gives her a look at a player who is no longer
    // hidden.
    RunFrames(1);
    EXPECT_EQ(VG::MaSee, 1) << "out of the cabinet, she sees the player at once";
}

TEST_F(Hiding, ATapWhileSeenIsRefusedWithAMessage) {
    LoadHunters(On(0, 5), false, false, kCabinet);
    VG::MaSee = 1;
    TapCabinetFrom(2);
    EXPECT_EQ(VG::PlayerHide, 0);
    EXPECT_EQ(DisplayedText(Get("infoboxText")), "You can not hide when you are within the olds' eyesight.");
    // Raises only the other hunter's flag, so either one alone must be enough to refuse.
    VG::MaSee = 0;
    VG::PaSee = 1;
    TapCabinetFrom(2);
    EXPECT_EQ(VG::PlayerHide, 0);
    VG::PaSee = 0;
    // Nobody sees the player now, so only the length of the press can cause the refusal: 25 frames
    // are about 0.42 s.
    TapCabinetFrom(2, 25);
    EXPECT_EQ(VG::PlayerHide, 0) << "a press held longer than 0.3 s is no tap";
}

TEST_F(Hiding, AboutOneHidingInThreeCallsTheGrandmotherRepeatablyForASeed) {
    LoadHunters(On(0, 7), false, false, kCabinet);
    CameraHide& cabinet = *Get("CameraHide1").GetComponent<CameraHide>();
    auto calls = [&](std::uint32_t seed) {
        Random::Seed(seed);
        int called = 0;
        for (int i = 0; i < 300; ++i) {
            // A goal the cabinet would not choose serves as a marker: if it has changed after
            // HideMe, she was called.
            HumanMa::PositionGo = {99, 0, 99};
            cabinet.HideMe();
            if (HumanMa::PositionGo != Vector3{99, 0, 99}) ++called;
            // Each hiding is ended before the next one, so all 300 tries start from outside the
            // cabinet.
            Get("icoShowMe").GetComponent<ShowMe>()->ShowMePls();
            RunFrames(1);
        }
        return called;
    };
    const int first = calls(11);
    // One in three of 300 tries is 100, with a standard deviation of about 8. The limits lie more
    // than three deviations away, so another seed would very rarely fail.
    EXPECT_GT(first, 70);
    EXPECT_LT(first, 130);
    EXPECT_EQ(calls(11), first);
    cabinet.CallGrandMA = false;
    // The same seed that called her before now gives none, so the switch overrides the chance
    // entirely.
    EXPECT_EQ(calls(11), 0);
}

TEST_F(Hiding, TheDuctHidesTheStandUpButtonWhileThePlayerIsInside) {
    LoadHunters(On(0, -5), false, false, Volume("Ventilyaciya", "Ventilyaciya", {0, 0, 0}));
    EXPECT_FALSE(Get("Ventilyaciya").GetComponent<MeshRenderer>()->enabled()) << "the volume is invisible";
    PlacePlayer(On(0, 0));
    RunSeconds(0.2);
    EXPECT_EQ(VG::tCanvasUpDown, 1);
    EXPECT_FALSE(Shown("icoDownUp"));
    // Teleports leave volumes silently: the player crawls out.
    auto* body = Player().GetComponent<CharacterBody>();
    // 60 steps of 0.1 carry the player 6 units, well past the box's edge 1 unit from its centre.
    for (int i = 0; i < 60; ++i) {
        body->Move({0, -0.01f, -0.1f});
        RunFrames(1);
    }
    EXPECT_EQ(VG::tCanvasUpDown, 0);
    EXPECT_TRUE(Shown("icoDownUp"));
}

TEST_F(Hiding, CameraZonesCallTheGrandfatherOnlyWhileHeIsHomeAndZone1OnlyWhileItsCableIsWhole) {
    struct Case {
        const char* zone;
        int cableCut;
        bool atHome;
        bool calls;
    };
    // Zone1 needs both a whole cable and the grandfather at home. Zone2 ignores the cable: it
    // calls him even with the cable cut, and stays quiet only because he is away.
    const Case cases[] = {{"Zone1", 0, true, true}, {"Zone1", 1, true, false}, {"Zone1", 0, false, false},
                          {"Zone2", 1, true, true}, {"Zone2", 0, false, false}};
    LoadHunters(On(0, -5), false, false, Volume("Zone1", "Zone1", {5, 0, 0}) + ",\n" + Volume("Zone2", "Zone2", {-5, 0, 0}));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + (c.cableCut ? " cut" : "") + (c.atHome ? " home" : " away"));
        VG::Camera01 = c.cableCut;
        HumanPa::CameraPosition = c.atHome;
        HumanPa::State2 = 0;
        // An icon left by the previous case would make this one look like a call.
        if (GameObject* icon = engine().Find("IcoCamera")) engine().Destroy(icon);
        RunFrames(1);
        // The fifth character of the name is the zone's digit, which picks the side: x = 5 for
        // Zone1 and x = -5 for Zone2.
        PlacePlayer(On(c.zone[4] == '1' ? 5.0f : -5.0f, 0));
        RunSeconds(0.1);
        EXPECT_EQ(HumanPa::State2, c.calls ? 1 : 0);
        EXPECT_EQ(Shown("IcoCamera"), c.calls);
        PlacePlayer(On(0, -5));
        RunSeconds(0.1);
    }
}

TEST_F(Hiding, EachHintShowsItsTextOnceAndGoes) {
    struct Case {
        const char* type;
        const char* text;  // nullptr: shows nothing and stays
    };
    const Case cases[] = {{"HelpShkaff", "Click on the cabinet door to hide in."},
                          {"HelpCar", "It seems that this car can be repaired. Click on it."},
                          {"HelpDiraPol", "You need a board to repair the floor."},
                          {"HelpSafeZona", "It is a safe zone. Grandpa and granny can not get here."},
                          {"HelpSafeZona2", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Loads the scene anew for each case, because a hint that has shown its text removes
        // itself.
        LoadHunters(On(0, -5), false, false, Volume("Hint", c.type, {0, 0, 0}));
        EXPECT_FALSE(Get("Hint").GetComponent<MeshRenderer>()->enabled());
        PlacePlayer(On(0, 0));
        RunSeconds(0.1);
        if (c.text) {
            EXPECT_EQ(DisplayedText(Get("infoboxText")), c.text);
            // Inactive objects are searched as well, so the hint must be destroyed and not just
            // switched off.
            EXPECT_EQ(engine().FindIncludingInactive("Hint"), nullptr);
        } else {
            EXPECT_FALSE(Shown("infobox"));
            EXPECT_NE(engine().FindIncludingInactive("Hint"), nullptr);
        }
    }
}

TEST_F(Hiding, TheSafeZoneAsksForARatingOnceAPlay) {
    LoadHunters(On(0, -5), false, false, Volume("Rate", "SafeZoneRate", {0, 0, 0}));
    auto walkIn = [&] {
        PlacePlayer(On(0, -5));
        RunSeconds(0.1);
        // Teleports leave volumes silently; a fresh entry needs a step out first.
        auto* body = Player().GetComponent<CharacterBody>();
        // Starting 5 units before the centre, the player moves 0.1 a frame and crosses the box's
        // edge at z = -1 after about 40 of the 60 frames.
        for (int i = 0; i < 60; ++i) {
            body->Move({0, -0.01f, 0.1f});
            RunFrames(1);
        }
    };
    walkIn();
    ASSERT_TRUE(Shown("PanelSafeZone"));
    EXPECT_EQ(DisplayedText(Get("TextRateZone68")), "You are in a safe area. \nPlease give 1 minute. \nDo you like to play?");
    ASSERT_TRUE(Get("ButtonCloseRate").GetComponent<ui::Button>()->Click());
    RunFrames(1);
    EXPECT_EQ(engine().FindIncludingInactive("PanelSafeZone"), nullptr);
    walkIn();
    EXPECT_EQ(engine().FindIncludingInactive("PanelSafeZone"), nullptr) << "once per play of the level";
}

TEST_F(Hiding, FallingFromTheVillageBridgePutsThePlayerBackWithoutADeath) {
    LoadHunters(On(0, -5), false, false, Volume("Fall", "game2MostDeathTtrigger", {0, 0, 0}));
    EXPECT_FALSE(Get("Fall").GetComponent<MeshRenderer>()->enabled());
    // Starts from a value other than 0, so both counting a death and resetting the count would
    // show.
    VG::Death = 2;
    PlacePlayer(On(0, 0));
    RunSeconds(0.1);
    EXPECT_LT(Vector3::Distance(Get("FPSController").transform.position(), kSpawn), 0.1f);
    EXPECT_EQ(VG::Death, 2);
}

TEST_F(Hiding, AHintEnteredWhileAnotherMessageShowsIsLost) {
    LoadHunters(On(0, -5), false, false, Volume("Hint", "HelpCar", {0, 0, 0}));
    ASSERT_NE(ShowInfoBox("Something else"), nullptr);
    PlacePlayer(On(0, 0));
    RunSeconds(0.1);
    EXPECT_EQ(DisplayedText(Get("infoboxText")), "Something else");
    // The hint uses itself up on entry even though its text could not be shown.
    EXPECT_EQ(engine().FindIncludingInactive("Hint"), nullptr);
    // Gives the first message time to go, so that an infobox seen after the second entry could
    // only come from the hint.
    RunSeconds(6);
    PlacePlayer(On(0, -5));
    RunSeconds(0.1);
    PlacePlayer(On(0, 0));
    RunSeconds(0.1);
    EXPECT_FALSE(Shown("infobox")) << "the hint is gone for this load";
}

}  // namespace
}  // namespace hush::test
