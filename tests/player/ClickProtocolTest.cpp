// The tap protocol of the pickups: reach at the press and at the release, the 0.3-second window, the
// drop-button guard, the reach-only members, and what the special pickups do.
#include <filesystem>

#include "PlayerFixture.h"
#include "menus/SaveLoadG.h"
#include "platform/core/Registry.h"
#include "platform/audio/AudioSource.h"
#include "player/RadioAchiv.h"
#include "state/DisplayText.h"
#include "state/VariblesGlobal.h"

namespace hush::test {
namespace {

using VG = VariblesGlobal;

class ClickProtocol : public PlayerFixture {
protected:
    // Player at the origin's height; `item` of class `cls` lies on the x axis.
    void LoadOne(const char* item, const char* cls) {
        LoadRig(Item(item, cls, {10, 0.9f, 0}));
        RunFrames(1);
    }
    void PlayerAt(float x) { MovePlayer({10 - x, 0.9f, 0}); }
    std::string InfoText() {
        GameObject* text = engine().Find("infoboxText");
        return text ? DisplayedText(*text).value_or("") : "";
    }
};

TEST_F(ClickProtocol, ReachAtPressAndReleaseAndTheWindowDecide) {
    struct Case {
        const char* cls;
        float pressAt, releaseAt;  // distance from the item
        float hold;                // seconds of game time between press and release
        bool taken;
    };
    const Case cases[] = {
        {"Knife", 2.9f, 3.0f, 0.3f, true},   {"Knife", 2.9f, 3.0f, 0.31f, false},
        {"Knife", 3.1f, 1.0f, 0.1f, false},  {"Knife", 1.0f, 3.1f, 0.1f, false},
        {"Crowbar", 3.0f, 3.0f, 0.3f, true}, {"Crowbar", 1.0f, 1.0f, 0.5f, false},
        {"Axe", 1.0f, 3.0f, 5.0f, true},     {"Axe", 3.5f, 2.0f, 1.0f, true},
        {"Axe", 1.0f, 3.1f, 0.1f, false},    {"WoodGM", 4.9f, 5.0f, 0.2f, true},
        {"WoodGM", 5.1f, 4.0f, 0.1f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cls << " press " << c.pressAt << " release " << c.releaseAt
                                        << " after " << c.hold);
        VG::SelectObject.clear();
        LoadOne("item", c.cls);
        PlayerAt(c.pressAt);
        Press("item");
        engine().Frame(c.hold);
        PlayerAt(c.releaseAt);
        Release("item");
        EXPECT_EQ(!VG::SelectObject.empty(), c.taken);
    }
}

TEST_F(ClickProtocol, APressOutOfReachRightAfterTheSceneStartsDoesNotCount) {
    LoadRig(Item("item", "Crowbar", {3.5f, 0.9f, 0}));
    Press("item");
    MovePlayer({1, 0.9f, 0});
    Release("item");
    EXPECT_EQ(VG::SelectObject, "");
}

TEST_F(ClickProtocol, PauseBetweenPressAndReleaseStopsTheClock) {
    LoadOne("item", "Knife");
    PlayerAt(2);
    Press("item");
    engine().SetTimeScale(0);
    RunSeconds(2);
    Release("item");
    engine().SetTimeScale(1);
    EXPECT_EQ(VG::SelectObject, "Knife");
}

TEST_F(ClickProtocol, TheDropButtonGuardsOnlyTheGuardedPickupsBehindIt) {
    for (const char* cls : {"Knife", "Crowbar"}) {
        SCOPED_TRACE(cls);
        LoadOne("item", cls);
        PlayerAt(1);
        VG::SelectObject = "Saw";
        RunFrames(2);
        ASSERT_TRUE(Shown("IcoDropDown"));
        // One finger on the drop button, which lies over the item: the world gets the press too. The press
        // here is scripted, not that finger's, so only the release guard can tell (the touch itself is
        // refused for every variant: ControlTapTest).
        ui().PointerDown(0, {960, 540});
        Press("item");
        RunFrames(1);
        ui().PointerUp(0);  // the button's click: the saw is dropped
        Release("item");
        EXPECT_EQ(VG::SelectObject, std::string_view(cls) == "Knife" ? "" : "Crowbar");
    }
}

TEST_F(ClickProtocol, PickupsWithAHintShowIt) {
    struct Case {
        const char* cls;
        const char* text;
    };
    for (Case c : {Case{"Screwdriver", "I can break the safe with a help of it."},
                   Case{"jerrycan", "It is necessary to repair the car."}, Case{"wheel2", "It is necessary to repair the car."}}) {
        SCOPED_TRACE(c.cls);
        LoadOne("item", c.cls);
        PlayerAt(1);
        Tap("item");
        EXPECT_FALSE(VG::SelectObject.empty());
        RunFrames(1);
        EXPECT_EQ(InfoText(), c.text);
    }
}

TEST_F(ClickProtocol, TheBoardIsSawnOffOnlyWithTheSawAndThenTakenAsTheLooseBoard) {
    LoadRig(Item("Wood", "Wood", {7.9f, 1.5f, 0}) + ",\n" + Item("gm_wood", "WoodGM", {7.9f, 0.9f, 0.5f}));
    RunFrames(1);
    EXPECT_FALSE(Shown("gm_wood"));

    Tap("Wood");
    RunFrames(1);
    EXPECT_EQ(InfoText(), "You need a saw to cut the board.");
    EXPECT_TRUE(Shown("Wood"));

    VG::SelectObject = "Saw";
    RunFrames(2);
    MovePlayer({0.5f, 0.9f, 0});  // within 8 of the board (at 7.4)
    Tap("Wood");
    RunFrames(1);
    EXPECT_EQ(FindAny("Wood"), nullptr);
    EXPECT_TRUE(Shown("gm_wood"));

    MovePlayer({3.0f, 0.9f, 0.5f});  // 4.9 from the loose board
    Tap("gm_wood");
    EXPECT_EQ(VG::SelectObject, "Wood");
    RunFrames(3);
    EXPECT_FALSE(Shown("gm_wood"));  // held: hidden by the player script
    EXPECT_TRUE(Shown("FPS_wood"));
}

TEST_F(ClickProtocol, TheFirstTapOnTheRadioGrantsTheAchievementAndLaterTapsOnlyToggleIt) {
    LoadRig(R"({"name": "Radio", "position": [1, 0.9, 0], "collider": {}, "audio": {"clip": "radioTune", "loop": true}, "components": [{"type": "RadioAchiv"}]})");
    RunFrames(1);
    auto* radio = Get("Radio").GetComponent<AudioSource>();
    EXPECT_FLOAT_EQ(radio->volume, 0.0f);  // silent at every start
    std::filesystem::remove(SaveLoadG::FilePath());

    Tap("Radio", 60);  // a long press still counts
    EXPECT_EQ(VG::Achievement4, 1);
    EXPECT_TRUE(std::filesystem::exists(SaveLoadG::FilePath()));
    EXPECT_FLOAT_EQ(radio->volume, 1.0f);

    std::filesystem::remove(SaveLoadG::FilePath());
    Tap("Radio");
    EXPECT_FLOAT_EQ(radio->volume, 0.0f);
    EXPECT_FALSE(std::filesystem::exists(SaveLoadG::FilePath()));  // no second save
    Tap("Radio");
    EXPECT_FLOAT_EQ(radio->volume, 1.0f);
}

TEST_F(ClickProtocol, NailsAreTakenForGood) {
    LoadOne("nails", "Gvozi");
    PlayerAt(1);
    Tap("nails");
    RunFrames(1);
    EXPECT_EQ(VG::game2_Gvozdi, 1);
    EXPECT_EQ(VG::SelectObject, "");
    EXPECT_EQ(FindAny("nails"), nullptr);
    EXPECT_EQ(InfoText(), "You picked up nails.");
}

}  // namespace
}  // namespace hush::test
