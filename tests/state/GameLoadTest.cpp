/*
 * Drives the GameLoad component through small levels generated as JSON and checks the state that
 * each start leaves behind. kSpawns feeds both LevelJson, which writes the items and their
 * markers, and the checks, so an item's final coordinates tell which tag and which marker it was
 * given. StartLevel loads a level and runs one frame, after which results are read from the static
 * fields of VariblesGlobal and from the scene's objects. Those fields outlive a level load, so
 * GameMode and any leftover values have to be set before the start.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "state/DisplayText.h"
#include "state/GameLoad.h"
#include "platform/ui/UiComponents.h"
#include "state/StateBehaviours.h"
#include "state/VariblesGlobal.h"
#include "support/EngineFixture.h"

namespace hush {
namespace {

using V = VariblesGlobal;

// Marker tag first, item name second. The order counts: the 1-based index becomes the markers' x,
// and the partial counts in the missing-object test rely on items being placed in this order.
const std::pair<const char*, const char*> kSpawns[] = {
    {"GreenKey", "gm_KeyGreen"}, {"RedKey", "gm_KeyRed"}, {"SpawnScrewdriver", "gm_screwdriver"},
    {"Kusachki", "gm_kusachki"}, {"SpawnWheel", "gm_wheel1"},
};

struct LevelLayout {
    bool village = false;
    int markersPerTag = 3;
    std::string omit;  // an object name or a marker tag left out of the scene
};
LevelLayout House(int markersPerTag = 3) { return LevelLayout{false, markersPerTag, ""}; }
LevelLayout Village() { return LevelLayout{true, 3, ""}; }
LevelLayout Without(std::string omit, bool village = false) { return LevelLayout{village, 3, std::move(omit)}; }

// A level with just what the start sequence names; markers sit at distinct, recognisable points.
std::string LevelJson(const LevelLayout& level) {
    std::vector<std::string> objects = {
        R"({"name": "GameLoad", "components": [{"type": "GameLoad"}]})",
        R"({"name": "Canvas"})",
        R"({"name": "PanelBlock"})",
        R"({"name": "CameraFPS"})",
        R"({"name": "textcode", "text": {}})",
        R"({"name": "gm_meat", "position": [4, 0.5, -2]})",
        R"({"name": "DogGrandPa", "position": [7, 0, 9]})",
    };
    int t = 0;
    for (const auto& [tag, item] : kSpawns) {
        ++t;
        // Items begin at y = -50 and markers have a y of 0 or more, so the sign of an item's
        // height shows whether it was placed.
        objects.push_back(Str(R"({"name": ")", item, R"(", "position": [0, -50, 0]})"));
        // An omitted tag drops its markers but keeps the item. Marker m of the t-th tag stands at
        // (t, m, 0), so marker 2 of "RedKey" is at (2, 2, 0).
        for (int m = 0; m < level.markersPerTag && level.omit != tag; ++m)
            objects.push_back(Str(R"({"name": "m)", t, "_", m, R"(", "tag": ")", tag, R"(", "position": [)", t, ", ", m,
                                  ", 0]}"));
    }
    std::string json = "{\"objects\": [";
    for (size_t i = 0; i < objects.size(); ++i) {
        // The quotes make this match the whole name, so leaving out "Canvas" would not touch a
        // longer name. An omitted tag matches no name here; the loop above has already dropped its
        // markers.
        if (!level.omit.empty() && objects[i].find("\"name\": \"" + level.omit + "\"") != std::string::npos) continue;
        if (!level.village && objects[i].find("gm_meat") != std::string::npos) continue;
        // The comma test looks at the text so far, not at i, so it stays right when the first
        // objects are skipped.
        json += (json.back() == '[' ? "" : ",") + objects[i];
    }
    return json + "]}";
}

class GameLoadTest : public test::EngineFixture {
protected:
    // Types are registered and prefabs written before a test loads a scene that needs them. Mode 1
    // adds no icon, so tests that leave the mode alone get a plain canvas.
    GameLoadTest() {
        ui::RegisterUiComponents();
        RegisterStateBehaviours();
        for (const char* icon : {"icoGhost", "icoDevil", "IcoChick"})
            WritePrefab(std::string("UI/") + icon, Str(R"({"objects": [{"name": "icon", "position": [-560, 300, 0]}]})"));
        WritePrefab("sound/soundDogVoice", R"({"objects": [{"name": "bark"}]})");
        V::GameMode = 1;
    }
    void StartLevel(const LevelLayout& level) {
        LoadScene(LevelJson(level), level.village ? "game2" : "game");
        RunFrames(1);
    }
    // Counts over the engine's whole instantiation list, which a level load does not clear, so the
    // result is a running total for the test and not for the current level.
    int Barks() {
        int n = 0;
        for (const auto& i : engine().instantiations()) n += i.path == "sound/soundDogVoice";
        return n;
    }
};

TEST_F(GameLoadTest, StartPutsTheRecordIntoANewGameAndLeavesTheRestAlone) {
    // Each field gets a value other than the one a new game gives it, so a field the reset missed
    // would show.
    V::PlayerHide = 1; V::SelectObject = "Axe"; V::SelectObjectOld = "Saw"; V::Death = 3; V::Ammo = 2;
    V::BankaEnergy = 4; V::EnergySpeed = 2; V::PauseGame = true; V::carKoleso = 2; V::carBenzin = 1;
    V::carKluch = 1; V::game2_Gvozdi = 1; V::Wrench = 4; V::Wrench2 = 3; V::Wrench3 = 2; V::Wrench4 = 1;
    V::game2_OpenDoor = 1; V::game2_PosGrandPA = 1; V::ShowADinter = false;
    V::CODEnumber = "12"; V::CODEnumberGenerateOpen = "OPEN"; V::Camera01 = 1; V::PartPistol = 2;
    // Not part of a new game:
    V::MaSee = 1; V::PaSee = 1; V::DogSee = 1; V::tCanvasBlood = 1; V::tCanvasUpDown = 1; V::BankaEnergyTime = 7;
    V::game2_Final = 1; V::BadEndNumber = 1; V::BadEndDog1 = 1; V::Level = 2; V::Sensitivity = 0.9f;

    StartLevel(House());

    EXPECT_EQ(V::PlayerHide, 0); EXPECT_EQ(V::SelectObject, ""); EXPECT_EQ(V::SelectObjectOld, "");
    EXPECT_EQ(V::Death, 0); EXPECT_EQ(V::Ammo, 0); EXPECT_EQ(V::BankaEnergy, 0); EXPECT_EQ(V::EnergySpeed, 0);
    EXPECT_FALSE(V::PauseGame); EXPECT_EQ(V::carKoleso, 0); EXPECT_EQ(V::carBenzin, 0); EXPECT_EQ(V::carKluch, 0);
    EXPECT_EQ(V::game2_Gvozdi, 0); EXPECT_EQ(V::Wrench + V::Wrench2 + V::Wrench3 + V::Wrench4, 0);
    EXPECT_EQ(V::game2_OpenDoor, 0); EXPECT_EQ(V::game2_PosGrandPA, 0); EXPECT_TRUE(V::ShowADinter);
    EXPECT_EQ(V::CODEnumber, ""); EXPECT_EQ(V::CODEnumberGenerateOpen, "CLOSE"); EXPECT_EQ(V::Camera01, 0);
    EXPECT_EQ(V::PartPistol, 0);

    EXPECT_EQ(V::MaSee, 1); EXPECT_EQ(V::PaSee, 1); EXPECT_EQ(V::DogSee, 1); EXPECT_EQ(V::tCanvasBlood, 1);
    EXPECT_EQ(V::tCanvasUpDown, 1); EXPECT_EQ(V::BankaEnergyTime, 7); EXPECT_EQ(V::game2_Final, 1);
    EXPECT_EQ(V::BadEndNumber, 1); EXPECT_EQ(V::BadEndDog1, 1); EXPECT_EQ(V::Level, 2); EXPECT_EQ(V::Sensitivity, 0.9f);

    auto* load = Get("GameLoad").GetComponent<GameLoad>();
    EXPECT_EQ(load->sceneName, "game");
    EXPECT_TRUE(load->respawns.empty());
    EXPECT_EQ(engine().Find("PanelBlock"), nullptr);  // the house has no opening fly-in
}

TEST_F(GameLoadTest, TheVillageKeepsItsBlockerAndNotesWhereTheMeatLies) {
    StartLevel(Village());
    EXPECT_EQ(V::game2_meatCoor, (Vector3{4, 0.5f, -2}));
    EXPECT_NE(engine().Find("PanelBlock"), nullptr);
}

TEST_F(GameLoadTest, DoorCodeHasFourDigitsIsOnTheNoteAndChangesFromGameToGame) {
    for (int i = 0; i < 20000; ++i) {
        // The upper bound is exclusive: 9998 is the largest value allowed here, 5 to 6 can only
        // give 5, and an empty range gives back its lower bound.
        int n = GameLoad::RandomNumber(1001, 9999);
        ASSERT_GE(n, 1001);
        ASSERT_LT(n, 9999);
    }
    EXPECT_EQ(GameLoad::RandomNumber(5, 6), 5);
    EXPECT_EQ(GameLoad::RandomNumber(3, 3), 3);

    std::set<std::string> codes;
    for (int game = 0; game < 6; ++game) {
        StartLevel(House());
        EXPECT_EQ(V::CODEnumberGenerate.size(), 4u);
        EXPECT_EQ(DisplayedText(Get("textcode")), V::CODEnumberGenerate);
        codes.insert(V::CODEnumberGenerate);
    }
    EXPECT_GT(codes.size(), 1u);
}

TEST_F(GameLoadTest, EachItemLandsOnOneOfItsMarkersAndNoMarkerIsLeft) {
    for (int markers : {1, 3}) {
        SCOPED_TRACE(Str(markers, " marker(s) per tag"));
        std::map<std::string, std::set<float>> landedOn;  // item -> marker y (the marker's index)
        // With three evenly drawn markers, the chance that 60 games miss a given one is (2/3)^60,
        // about 3 in 10^11, so the coverage check below does not fail by bad luck.
        for (int game = 0; game < 60; ++game) {
            StartLevel(House(markers));
            int t = 0;
            for (const auto& [tag, item] : kSpawns) {
                ++t;
                Vector3 p = Get(item).transform.position();
                EXPECT_EQ(p.x, t) << item << " is not on a marker of " << tag;
                EXPECT_EQ(p.z, 0) << item;
                landedOn[item].insert(p.y);
                // The unused markers have to go as well, not just the chosen one.
                EXPECT_TRUE(engine().FindAllWithTag(tag).empty()) << tag;
            }
        }
        // Each tag is drawn on its own, over every marker.
        for (const auto& [tag, item] : kSpawns) EXPECT_EQ(landedOn[item].size(), static_cast<size_t>(markers)) << item;
    }
}

struct ModeCase {
    int mode;
    const char* icon;  // nullptr: no icon
    float speedKick;
};

TEST_F(GameLoadTest, DifficultyIconAndKnockBackFollowTheMode) {
    const ModeCase cases[] = {{0, "icoGhost", 350}, {1, nullptr, 350}, {2, "icoDevil", 750}, {3, "IcoChick", 250}};
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(Str("GameMode ", c.mode));
        V::GameMode = c.mode;
        V::SpeedKick = 999;  // left over from an earlier game
        StartLevel(House());
        EXPECT_EQ(V::SpeedKick, c.speedKick);
        int icons = 0;
        for (const char* name : {"icoGhost", "icoDevil", "IcoChick"}) {
            GameObject* icon = engine().Find(name);
            if (!icon) continue;
            ++icons;
            EXPECT_STREQ(name, c.icon);
            EXPECT_EQ(icon->transform.parent(), &Get("Canvas").transform);
            EXPECT_EQ(icon->transform.localPosition(), (Vector3{-560, 300, 0}));
        }
        EXPECT_EQ(icons, c.icon ? 1 : 0);
    }
}

TEST_F(GameLoadTest, TheDogBarksAt15And38SecondsOfEveryCycleInTheVillageOnly) {
    StartLevel(Village());
    std::vector<double> barks;
    // Stepping one frame at a time ties each bark to its frame. 110 s covers two cycles and stops
    // before the next bark at 115 s.
    while (engine().time().time < 110) {
        int before = Barks();
        RunFrames(1);
        if (Barks() > before) {
            barks.push_back(engine().time().time);
            // The sound was created in the frame just run, so it is the last object in the list.
            GameObject* sound = engine().objects().back().get();
            EXPECT_EQ(sound->transform.position(), (Vector3{7, 0, 9}));  // where the dog is
        }
    }
    const double expected[] = {15, 38, 65, 88};  // the cycle restarts after 50 s
    ASSERT_EQ(barks.size(), std::size(expected));
    for (size_t i = 0; i < barks.size(); ++i) {
        EXPECT_GT(barks[i], expected[i]) << "bark " << i << " came early";
        EXPECT_LT(barks[i], expected[i] + 0.05) << "bark " << i << " came late";
    }

    StartLevel(House());
    RunSeconds(60);
    // These are still the village's four barks, since the list survives the load; 60 s in the
    // house would have passed both bark times.
    EXPECT_EQ(Barks(), 4) << "the house has no dog to hear";
}

TEST_F(GameLoadTest, NoBarkWhileTheGameIsPaused) {
    StartLevel(Village());
    RunSeconds(10);
    // At time scale 0 the dog's clock stands still: 10 s before and 4.9 s after make 14.9 s, just
    // short of the bark at 15 s, and 0.2 s more passes it.
    engine().SetTimeScale(0);
    RunSeconds(40);
    EXPECT_EQ(Barks(), 0);
    engine().SetTimeScale(1);
    RunSeconds(4.9);
    EXPECT_EQ(Barks(), 0);
    RunSeconds(0.2);
    EXPECT_EQ(Barks(), 1);
}

struct MissingCase {
    const char* omit;
    bool village;
    const char* error;
    bool codeMade;       // the steps before the missing object ran
    int itemsPlaced;     // how many of the five items reached a marker
};

TEST_F(GameLoadTest, AMissingObjectEndsTheStartWhereItIsNeeded) {
    // The last two columns show how far the start got. The code is made before "textcode" is
    // looked up, so it exists even when there is nothing to show it on. Without "gm_KeyRed", the
    // second item, only the first is placed; without markers for "SpawnWheel", the fifth tag, four
    // are.
    const MissingCase cases[] = {
        {"PanelBlock", false, "'PanelBlock' not found (from 'GameLoad')", false, 0},
        {"gm_meat", true, "'gm_meat' not found (from 'GameLoad')", false, 0},
        {"CameraFPS", false, "'CameraFPS' not found (from 'GameLoad')", false, 0},
        {"textcode", false, "'textcode' not found (from 'GameLoad')", true, 0},
        {"gm_KeyRed", false, "'gm_KeyRed' not found (from 'GameLoad')", true, 1},
        {"SpawnWheel", false, "no spawn marker tagged 'SpawnWheel' for 'gm_wheel1'", true, 4},
    };
    for (const MissingCase& c : cases) {
        SCOPED_TRACE(c.omit);
        // The planted values differ from what the start would write, so one that is still there
        // proves that its step was not reached.
        V::CODEnumberGenerate = "none";
        V::Death = 5;
        V::GameMode = 2;
        V::SpeedKick = 999;
        StartLevel(Without(c.omit, c.village));
        EXPECT_TRUE(test::ExpectError(c.error));
        EXPECT_EQ(V::Death, 0) << "the record is reset before anything is looked up";
        EXPECT_EQ(V::CODEnumberGenerate != "none", c.codeMade);
        int placed = 0;
        for (const auto& [tag, item] : kSpawns)
            if (GameObject* o = engine().Find(item); o && o->transform.position().y >= 0) ++placed;
        EXPECT_EQ(placed, c.itemsPlaced);
        EXPECT_EQ(V::SpeedKick, 999) << "the difficulty step did not run";
        EXPECT_EQ(engine().Find("icoDevil"), nullptr);
    }
}

TEST_F(GameLoadTest, WithoutACanvasTheModeStillSetsTheKnockBack) {
    V::GameMode = 2;
    // Unlike the lookups above, a missing canvas costs only the icon: the knock-back of mode 2
    // still becomes 750.
    StartLevel(Without("Canvas"));
    EXPECT_TRUE(test::ExpectError("'Canvas' not found (from 'GameLoad')"));
    EXPECT_EQ(V::SpeedKick, 750);
    EXPECT_EQ(engine().Find("icoDevil"), nullptr);
}

}  // namespace
}  // namespace hush
