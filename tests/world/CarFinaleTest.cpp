// The car that takes two wheels, petrol and its key; the escape's saves; the finale from the crashes to
// the win screen's buttons.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "WorldFixture.h"
#include "menus/SaveLoadG.h"
#include "platform/app/Application.h"
#include "platform/app/Preferences.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "state/DisplayText.h"
#include "state/VariblesGlobal.h"
#include "world/CameraFinish.h"
#include "world/bmwx5.h"
#include "world/trigger.h"

namespace hush::test {
namespace {

using VG = VariblesGlobal;

// A file that cannot be opened gives an empty string, which then fails the caller's search or
// load.
std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class Car : public WorldFixture {
protected:
    // The scene "final" is written first so that the escape has something to load; its single
    // object keeps the real finale out of these tests.
    Car() {
        WriteScene("final", R"({"objects": [{"name": "FinaleMarker"}]})");
        Stage(R"({"name": "Car", "prefab": "World/Car", "position": [4, 0, 0]})");
    }
    // Taps the car with `item` in hand; returns the message shown (and clears it).
    std::string Fit(const char* item) {
        // The item in hand is a global, so setting it replaces picking the item up.
        VG::SelectObject = item;
        Tap("Car");
        // Read before the box is cleared; clearing it keeps this message from being taken for the
        // next one.
        std::string text = InfoText();
        ClearInfoBox();
        return text;
    }
};

TEST_F(Car, EachPartFittedIsFollowedByWhatIsStillMissing) {
    EXPECT_EQ(engine().Find("NormalCar1_FrontLeftWheel"), nullptr);
    // An empty handAfter means the part was used up; completions is the number of completion
    // sounds made by that one tap.
    struct Step {
        const char* item;
        const char* said;
        int wheels, petrol;
        const char* handAfter;
        int completions;
    };
    // Petrol fitted first is kept, but the message still asks for wheels, which come first in the
    // order of what is missing. Wheel2 before wheel1 shows that either wheel may come first. The
    // crowbar and the early key change no count and stay in the hand.
    const Step steps[] = {
        {"jerrycan", "Find the car wheels.", 0, 1, "", 1},  // petrol before any wheel is kept
        {"Crowbar", "Find the car wheels.", 0, 1, "Crowbar", 0},
        {"wheel2", "Find the car wheels.", 1, 1, "", 1},
        {"keycar", "Find the car wheels.", 1, 1, "keycar", 0},
        {"wheel1", "You need to find the car keys.", 2, 1, "", 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.item);
        // Taken anew for each step, so Made counts only the sounds of that step.
        size_t mark = Mark();
        EXPECT_EQ(Fit(s.item), s.said);
        EXPECT_EQ(VG::carKoleso, s.wheels);
        EXPECT_EQ(VG::carBenzin, s.petrol);
        EXPECT_EQ(VG::SelectObject, s.handAfter);
        EXPECT_EQ(Made("Sound/SoundComplete", mark), s.completions);
    }
    EXPECT_NE(engine().Find("NormalCar1_FrontLeftWheel"), nullptr);
    EXPECT_NE(engine().Find("NormalCar1_FrontRightWheel"), nullptr);
    // Wheels and petrol alone do not end the scene; only the key does.
    EXPECT_EQ(engine().activeSceneName(), "test");
}

TEST_F(Car, TheKeyWithoutPetrolAsksForPetrolAndStaysInTheHand) {
    Fit("wheel1");
    Fit("wheel2");
    EXPECT_EQ(Fit("keycar"), "You need petrol.");
    EXPECT_EQ(VG::SelectObject, "keycar");
}

TEST_F(Car, TheKeyLastEscapesSavesTheProgressAndLoadsTheFinale) {
    struct Case {
        int levelBefore, levelAfter;
    };
    // The escape raises Level to at least 1 and never lowers it: 0 becomes 1, while 2 stays 2.
    for (Case c : {Case{0, 1}, Case{2, 2}}) {
        SCOPED_TRACE(c.levelBefore);
        VG::Level = c.levelBefore;
        // Set back to 0 so that the 1 checked below must come from this escape, not from the
        // previous round.
        VG::Achievement1 = 0;
        Stage(R"({"name": "Car", "prefab": "World/Car", "position": [4, 0, 0]})");
        Fit("wheel1");
        Fit("wheel2");
        Fit("jerrycan");
        // Tapped directly and not through Fit, because this tap replaces the scene whose message
        // Fit would read.
        VG::SelectObject = "keycar";
        size_t mark = Mark();
        Tap("Car");
        EXPECT_EQ(Made("UI/PanelLoad", mark), 1);  // the loading panel covers the switch
        EXPECT_EQ(engine().activeSceneName(), "final");
        EXPECT_EQ(VG::Level, c.levelAfter);
        EXPECT_EQ(VG::Achievement1, 1);
        // The globals could be right without a save, so the file itself is read back.
        std::string saved = ReadFile(SaveLoadG::FilePath());
        EXPECT_NE(saved.find("\"Achievement1\":1"), std::string::npos) << saved;
        EXPECT_NE(saved.find("\"Level\":" + std::to_string(c.levelAfter)), std::string::npos) << saved;
    }
}

class Finale : public WorldFixture {
protected:
    // Copies the game's own finale scene into the test's scenes, so these tests depend on the
    // objects and timings in that file. The language must be set before the load, and the single
    // frame at the end already counts towards the finale's clock.
    Finale() {
        PlayerPrefs::SetString("lang", "en");  // the finale's text table follows the language preference
        const std::filesystem::path real = Assets::DefaultRoot() / "scenes" / "final.json";
        WriteScene("final", ReadFile(real));
        Result<void> r = engine().LoadSceneNow("final");
        EXPECT_TRUE(r.ok()) << r.error();
        RunFrames(1);
    }
};

TEST_F(Finale, TwoCrashesThenTheCameraTurnsAfterTheCar) {
    GameObject& camera = Get("CameraFinish");
    const Quaternion start = camera.transform.rotation();
    size_t mark = Mark();
    // The first crash must fall between 1.06 and 1.11 seconds from here, and the second half a
    // second later, between 1.56 and 1.61.
    RunSeconds(1.06);
    EXPECT_EQ(Made("Sound/SoundBoxCrash", mark), 0);
    RunSeconds(0.05);
    EXPECT_EQ(Made("Sound/SoundBoxCrash", mark), 1);
    RunSeconds(0.45);
    EXPECT_EQ(Made("Sound/SoundBoxCrash2", mark), 0);
    RunSeconds(0.05);
    EXPECT_EQ(Made("Sound/SoundBoxCrash2", mark), 1);
    // The steps so far add up to 2.96 seconds, and the frame run by the fixture brings that to
    // about 2.98.
    RunSeconds(1.35);  // 2.98 s: not yet turning
    // A dot product of 1 between two unit quaternions means the same rotation.
    EXPECT_NEAR(Quaternion::Dot(camera.transform.rotation(), start), 1, 1e-5f);
    RunSeconds(12);
    EXPECT_EQ(camera.GetComponent<CameraFinish>()->State, 2);
    EXPECT_NEAR(camera.transform.eulerAngles().y, 90, 3);  // looking down the road after the car
    // Still 1 after SoundBoxCrash2, so the first crash has not been repeated.
    EXPECT_EQ(Made("Sound/SoundBoxCrash", mark), 1);
}

TEST_F(Finale, TheCarGathersSpeedToSixtyAndThenMovesEverySecondFrame) {
    bmwx5* car = Get("BMWX54").GetComponent<bmwx5>();
    RunSeconds(1);
    // Speed grows by about 3 a second, or 0.05 a frame at sixty frames a second. The tolerance of
    // 0.06 has room for the extra frame run by the fixture.
    EXPECT_NEAR(car->Speed, 3, 0.06f);
    // One step short of the limit: the next frame adds 0.05, passes 60 and still moves the car.
    // The frame after that only sets the speed back to 60.
    car->Speed = 59.99f;
    RunFrames(1);
    const float x = Get("BMWX54").transform.position().x;
    EXPECT_GT(car->Speed, 60);
    RunFrames(1);  // clamped: no move
    EXPECT_FLOAT_EQ(car->Speed, 60);
    EXPECT_FLOAT_EQ(Get("BMWX54").transform.position().x, x);
    RunFrames(1);  // moves again
    // At speed 60 one frame covers about 1 unit, so 0.9 tells a real move from rounding.
    EXPECT_GT(Get("BMWX54").transform.position().x, x + 0.9f);
}

TEST_F(Finale, ReachingTheEndBringsUpTheWinScreenAndFadesTheEngine) {
    EXPECT_EQ(engine().Find("Panel"), nullptr);
    EXPECT_EQ(engine().Find("Panel2"), nullptr);
    trigger* end = Get("EndVolume").GetComponent<trigger>();
    // Stops in the frame in which the volume reacts, or after 1200 frames; the assertion that
    // follows tells the two apart.
    for (int i = 0; i < 60 * 20 && end->State2 == 0; ++i) RunFrames(1);
    ASSERT_EQ(end->State2, 1);  // the car brought the player's body into the volume
    EXPECT_NE(engine().Find("Panel"), nullptr);
    EXPECT_EQ(InfoText(), "");
    RunSeconds(1.1);
    // The engine sound has faded to exactly 0 within 1.1 seconds of the end.
    EXPECT_FLOAT_EQ(Get("BMWX54").GetComponent<AudioSource>()->volume, 0);
    EXPECT_NE(engine().Find("ImageText"), nullptr);
    RunSeconds(4);
    // ImageText is shown only in between: present at 1.1 seconds, gone again by 5.1, when Panel2
    // is up.
    EXPECT_EQ(engine().Find("ImageText"), nullptr);
    ASSERT_NE(engine().Find("Panel2"), nullptr);
    EXPECT_EQ(DisplayedText(Get("FinishText")), "WIN!");
    EXPECT_EQ(DisplayedText(Get("TextMain")), "MAIN MENU");
    EXPECT_EQ(DisplayedText(Get("TextRate")), "RATE IT!");
}

TEST_F(Finale, TheButtonsLeadToTheStoreAndTheMainMenu) {
    std::string opened;
    // The opener holds a reference to the local string, so it has to be removed before the test
    // returns; returning true reports that the address was opened.
    Application::SetUrlOpener([&](const std::string& url) {
        opened = url;
        return true;
    });
    GameObject& ui = Get("FinishUi");
    const ClassInfo* cls = Registry::Instance().Find("FinishUi");
    // Relies on FinishUi being the last component of its object in the scene; one added after it
    // would be passed to the wrong action.
    Behaviour* finish = ui.components().back().get();
    CallAction(*cls->FindAction("RateGame"), finish, "");
    EXPECT_EQ(opened, "market://details?id=" + Application::identifier());
    Application::SetUrlOpener(nullptr);
    // Without a main menu in this build the load is refused and the finale stays.
    Log::Clear();
    // The press only asks for the scene; the frame that follows carries the request out or refuses
    // it.
    CallAction(*cls->FindAction("ButtonMainMenu"), finish, "");
    RunFrames(1);
    EXPECT_NE(engine().Find("PanelLoad"), nullptr);
    EXPECT_TRUE(ExpectError("main"));
    EXPECT_EQ(engine().activeSceneName(), "final");
    // The refused load left the finale running, so finish is still valid and the same button can
    // be tried again.
    WriteScene("main", R"({"objects": [{"name": "MenuMarker"}]})");
    CallAction(*cls->FindAction("ButtonMainMenu"), finish, "");
    RunFrames(1);
    EXPECT_EQ(engine().activeSceneName(), "main");
}

}  // namespace
}  // namespace hush::test
