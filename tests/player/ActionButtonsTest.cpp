// The player's buttons and the ladder: drinks, crouching, the settings button, the camera icon, the climb.
#include "PlayerFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "player/FirstPersonController.h"
#include "player/IcoDown.h"
#include "state/DisplayText.h"
#include "state/VariblesGlobal.h"

namespace hush::test {
namespace {

using VG = VariblesGlobal;

class ActionButtons : public PlayerFixture {
protected:
    // False means that the object has no Button or that the button refused the click. True says
    // only that the click was taken, not that it changed anything.
    bool Click(std::string_view name) {
        auto* button = Get(name).GetComponent<ui::Button>();
        return button && button->Click();
    }
    // Tells a missing text object, "(none)", from one whose text can't be read, "?".
    std::string DrinkCount() {
        GameObject* text = engine().Find("TextBankaEnergy");
        return text ? DisplayedText(*text).value_or("?") : "(none)";
    }
};

TEST_F(ActionButtons, CansFillTheDrinkButtonAndDrinkingEmptiesIt) {
    std::string cans;
    for (int i = 0; i < 4; ++i)
        cans += (i ? ",\n" : "") + Item("can" + std::to_string(i), "BankaEnergy", {1.0f + 0.1f * static_cast<float>(i), 0.9f, 0});
    LoadRig(cans);
    RunFrames(1);
    EXPECT_FALSE(Shown("IcoBankaEnergy"));
    // The fourth can stays behind for the end of the test, where it has to bring the button back
    // from zero.
    for (const char* can : {"can0", "can1", "can2"}) {
        Tap(can);
        RunFrames(1);
        EXPECT_EQ(FindAny(can), nullptr);
    }
    EXPECT_EQ(VG::BankaEnergy, 3);
    EXPECT_EQ(DrinkCount(), "3");
    EXPECT_EQ(DisplayedText(Get("infoboxText")), "You found an energy drink. Drink increases the speed.");

    // Sounds are counted from this point on.
    size_t mark = Mark();
    for (int left : {2, 1, 0}) {
        SCOPED_TRACE(left);
        ASSERT_TRUE(Click("IcoBankaEnergy"));
        // Checked before any frame runs: the click itself takes the can and starts the 60 seconds.
        EXPECT_EQ(VG::BankaEnergy, left);
        EXPECT_FLOAT_EQ(VG::BankaEnergyTime, 60.0f);
        EXPECT_EQ(Shown("IcoBankaEnergy"), left > 0);
        // After the last can the button is hidden, so the click during a running drink is tried
        // only while cans remain.
        if (left > 0) {
            EXPECT_EQ(DrinkCount(), std::to_string(left));
            RunFrames(1);
            ASSERT_TRUE(Click("IcoBankaEnergy"));  // a drink is running: ignored
            EXPECT_EQ(VG::BankaEnergy, left);
            // Ends the drink by hand instead of running 60 seconds; otherwise the next round's
            // click would be ignored too.
            VG::BankaEnergyTime = 0;
        }
        RunFrames(1);
    }
    // Five clicks but three sounds: the two made during a running drink stay silent.
    EXPECT_EQ(Made("Sound/SoundDrink", mark), 3);
    EXPECT_FALSE(Shown("IcoBankaEnergy"));

    Tap("can3");
    RunFrames(1);
    // The last drink's time was not cleared, so the button has to come back even while a drink is
    // running.
    EXPECT_TRUE(Shown("IcoBankaEnergy"));
    EXPECT_EQ(DrinkCount(), "1");
}

TEST_F(ActionButtons, CrouchingLowersTheViewAndRaisesTheDropPointAndStandingUndoesBoth) {
    LoadRig();
    // Lets the player settle before the standing heights are measured.
    RunSeconds(1);
    EXPECT_TRUE(VG::PositionUP);
    EXPECT_TRUE(Shown("IcoDown"));
    EXPECT_FALSE(Shown("IcoUp"));
    float eyes = Get("FirstPersonCharacter").transform.position().y;
    // Measured against the body and afresh at each call, so a shift of the whole player doesn't
    // count as a change.
    auto dropAboveBody = [&] { return Get("FPSimpulse").transform.position().y - Player().transform.position().y; };
    float drop = dropAboveBody();

    ASSERT_TRUE(Click("IcoDown"));
    EXPECT_FALSE(VG::PositionUP);
    EXPECT_TRUE(Shown("IcoUp"));
    EXPECT_FALSE(Shown("IcoDown"));
    // The flag and the icons switch with the click, but the view is given time to move before it
    // is measured.
    RunSeconds(1);
    float crouchedEyes = Get("FirstPersonCharacter").transform.position().y;
    EXPECT_LT(crouchedEyes, eyes - 0.4f);
    EXPECT_NEAR(dropAboveBody(), drop + 0.7f, 1e-4f);
    EXPECT_FLOAT_EQ(Player().GetComponent<FirstPersonController>()->m_RunSpeed, 2.0f);

    ASSERT_TRUE(Click("IcoUp"));
    EXPECT_TRUE(VG::PositionUP);
    RunSeconds(1.5);
    EXPECT_NEAR(Get("FirstPersonCharacter").transform.position().y, eyes, 0.02f);
    EXPECT_NEAR(dropAboveBody(), drop, 1e-4f);
    EXPECT_TRUE(Shown("IcoDown"));
    EXPECT_FALSE(Shown("IcoUp"));
}

TEST_F(ActionButtons, CrouchingTwiceOnlyRepeatsThePosture) {
    LoadRig();
    RunFrames(10);
    ASSERT_TRUE(Click("IcoDown"));
    RunSeconds(1);
    float drop = Get("FPSimpulse").transform.position().y;
    // Calls the method directly because the icon is hidden while crouched. A second lift of 0.7
    // would break the tolerance of 0.01 below.
    engine().FindComponent<IcoDown>()->HumanDown();
    RunSeconds(0.5);
    EXPECT_NEAR(Get("FPSimpulse").transform.position().y, drop, 0.01f);
    EXPECT_FALSE(VG::PositionUP);
}

TEST_F(ActionButtons, TheSettingsButtonAsksTheHostForItsScreen) {
    LoadRig(R"({"name": "IcoSetup", "parent": "Canvas", "rect": {}, "image": {},
                "button": {"onClick": ["IcoSetup/IcoSetup/ShowSetup"]}, "components": [{"type": "IcoSetup"}]})");
    RunFrames(1);
    EXPECT_TRUE(ExpectLog(LogLevel::Info, "changeState2"));  // the game scene has started
    ASSERT_TRUE(Click("IcoSetup"));
    // The request for the screen is visible here only as a log line, so that line is what the test
    // checks.
    EXPECT_TRUE(ExpectLog(LogLevel::Info, "changeState5"));
}

TEST_F(ActionButtons, TheCameraIconPulsesBetweenItsTwoSizes) {
    LoadRig(R"({"name": "IcoCamera", "parent": "Canvas", "rect": {}, "image": {}, "components": [{"type": "IcoCamera"}]})");
    auto* rect = Get("IcoCamera").GetComponent<ui::RectTransform>();
    // Starting from opposite extremes lets the first frame set both values.
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 60 * 4; ++i) {
        RunFrames(1);
        lo = std::min(lo, rect->sizeDelta.x);
        hi = std::max(hi, rect->sizeDelta.x);
        EXPECT_FLOAT_EQ(rect->sizeDelta.x, rect->sizeDelta.y);
    }
    // The size is read once a frame, so the turning points of the pulse can be missed by a little.
    EXPECT_NEAR(lo, 140.0f, 1.2f);
    EXPECT_NEAR(hi, 180.0f, 1.2f);
}

class Ladder : public ActionButtons {
protected:
    // The upper floor's top is at 3.0 + 0.5 = 3.5, below tp_ladder, the point where a climb ends.
    // The player's start decides which floor the tap comes from.
    void LoadHouse(Vector3 player) {
        LoadRig(R"({"name": "UpperFloor", "position": [-88, 3.0, -90], "collider": {"size": [4, 1, 4]}},
  {"name": "tp_ladder", "position": [-88, 4.5, -89]},
  {"name": "ladder", "position": [-89.54, 1.5, -90.31], "collider": {"size": [0.6, 3, 0.2]}, "components": [{"type": "ladder"}]})",
                player);
        RunFrames(5);
    }
};

TEST_F(Ladder, ATapFromTheGroundFloorClimbsToTheTopInFourSeconds) {
    LoadHouse({-89.54f, 0.9f, -92.0f});
    Tap("ladder");
    GameObject* camera = engine().Find("CameraLaddern");
    ASSERT_NE(camera, nullptr);
    EXPECT_NEAR(camera->transform.position().y, 2.2f, 1e-4f);
    EXPECT_NEAR(camera->transform.eulerAngles().y, 90.0f, 1e-3f);
    Tap("ladder");  // a climb is running
    RunSeconds(2);
    // The camera rises 0.9 a second: after two seconds it is at 4.0. The second tap must not have
    // started it over.
    EXPECT_NEAR(engine().Find("CameraLaddern")->transform.position().y, 2.2f + 0.9f * 2.0f, 0.05f);
    int cameras = 0;
    // Goes through all objects, since Find returns just one and would hide a second camera.
    // Destroyed objects can still be in the list, so they are skipped.
    for (const auto& o : engine().objects()) cameras += o->name == "CameraLaddern" && !o->isDestroyed();
    EXPECT_EQ(cameras, 1);
    // Together with the two seconds above this makes 4.1, just past the four-second climb.
    RunSeconds(2.1);
    EXPECT_EQ(engine().Find("CameraLaddern"), nullptr);
    Vector3 p = Player().transform.position();
    // Only a lower bound for the height, as the player may drop from tp_ladder at 4.5 onto the
    // floor; x and z must match that point.
    EXPECT_GT(p.y, 3.0f);
    EXPECT_NEAR(p.x, -88.0f, 0.05f);
    EXPECT_NEAR(p.z, -89.0f, 0.05f);
}

TEST_F(Ladder, ATapFromTheUpperFloorDoesNothing) {
    LoadHouse({-88.0f, 4.4f, -90.0f});
    // Makes sure of the premise: if the player had fallen to the ground floor, the missing camera
    // would prove nothing about the upper one.
    ASSERT_GE(Player().transform.position().y, 3.0f);
    Tap("ladder");
    RunFrames(1);
    EXPECT_EQ(engine().Find("CameraLaddern"), nullptr);
}

}  // namespace
}  // namespace hush::test
