// The bot's commands in a small room with the game's own player and on-screen controls: a step to climb, a
// wall with a doorway (and, in one case, a shut door leaf in it), and a crate to tap beyond.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "main/GameSetup.h"
#include "main/ScenarioRunner.h"
#include "platform/app/Application.h"
#include "platform/core/Assets.h"
#include "platform/core/Registry.h"
#include "state/VariblesGlobal.h"
#include "support/EngineFixture.h"

using namespace hush;

namespace {

class Crate : public Behaviour {
public:
    void OnPointerDown() override { ++Presses; }
    void OnPointerUp() override { ++Releases; }
    void Update() override {
        Age += Time::deltaTime();
        if (LifeTime > 0 && Age >= LifeTime) engine().Destroy(&gameObject());
    }
    float Age = 0;       // seconds of play since the scene started
    float LifeTime = 0;  // when set, the crate goes away at that age
    int Presses = 0;
    int Releases = 0;
};

// A door of the game's kind: a bool "Open"; a tap opens it and takes its leaf out of the way.
class TestDoor : public Behaviour {
public:
    void OnPointerUp() override {
        Open = true;
        transform().SetPosition(transform().position() + Vector3{0, 3.0f, 0});
    }
    bool Open = false;
};

// A thing that a tap takes into the hand: it goes away.
class Trinket : public Behaviour {
public:
    void OnPointerUp() override { gameObject().SetActive(false); }
};

// Walks along +x at Speed once Delay seconds of play have passed, like a hunter coming near.
class Walker : public Behaviour {
public:
    void Update() override {
        Age += Time::deltaTime();
        if (Age >= Delay) transform().SetPosition(transform().position() + Vector3{Speed * Time::deltaTime(), 0, 0});
    }
    float Age = 0;
    float Delay = 0;
    float Speed = 0;
};

// Loads the scene "bare" once Delay seconds of play have passed, as a catch on Hard loads the bad ending.
class Loader : public Behaviour {
public:
    void Update() override {
        Age += Time::deltaTime();
        if (Delay > 0 && Age >= Delay) {
            Delay = 0;
            engine().LoadScene("bare");
        }
    }
    float Age = 0;
    float Delay = 0;
};

// The player starts at z = -6 looking down +Z; the step lies across the way at z = -2, the wall at z = 3
// with a 2 m doorway in its middle, the crate at z = 7; the wardrobe stands to the west of the start, a loft
// with no way up to the east.
// The room with a tappable door in the doorway, a trinket beyond it, a keypad of three keys on the west
// wall with a note that shows a code, and a walker that sets off along +x towards the wardrobe after Delay.
std::string Hall(float walkerDelay) {
    return std::string(R"({"objects": [
      {"name": "Floor", "position": [0, -0.5, 0], "scale": [24, 1, 24], "collider": {"shape": "box"},
       "navSurface": {"area": "walkable"}, "mesh": {"primitive": "box"}},
      {"name": "WallWest", "position": [-6, 1.5, 3], "scale": [10, 3, 0.3], "collider": {"shape": "box"},
       "navSurface": {"area": "walkable"}, "mesh": {"primitive": "box"}},
      {"name": "WallEast", "position": [6, 1.5, 3], "scale": [10, 3, 0.3], "collider": {"shape": "box"},
       "navSurface": {"area": "walkable"}, "mesh": {"primitive": "box"}},
      {"name": "Gate", "position": [0, 1.2, 3], "scale": [2, 2.4, 0.1], "collider": {"shape": "box"},
       "navSurface": {"area": "ignore"}, "mesh": {"primitive": "box"}, "components": [{"type": "BotTestDoor"}]},
      {"name": "Trinket", "position": [-1, 0.3, 7], "scale": [0.3, 0.3, 0.3], "collider": {"shape": "box"},
       "mesh": {"primitive": "box"}, "components": [{"type": "BotTestTrinket"}]},
      {"name": "Pad", "position": [-11.8, 1.3, -3], "children": [
        {"name": "CODE4", "position": [0.05, 0, -0.2], "collider": {"size": [0.1, 0.15, 0.15]}, "components": [{"type": "BotTestCrate"}]},
        {"name": "CODE7", "position": [0.05, 0, 0], "collider": {"size": [0.1, 0.15, 0.15]}, "components": [{"type": "BotTestCrate"}]},
        {"name": "CODE1", "position": [0.05, 0, 0.2], "collider": {"size": [0.1, 0.15, 0.15]}, "components": [{"type": "BotTestCrate"}]}]},
      {"name": "Note", "position": [0, 0.01, -8], "textMesh": {"text": "code: 4711"}},
      {"name": "Blank", "position": [0, 0.01, -8], "textMesh": {"text": "nothing here"}},
      {"name": "Wardrobe", "prefab": "Level/Cabinet", "position": [-7, 1.5, -4], "rotation": [0, 90, 0]},
      {"name": "Walker", "tag": "Bot", "position": [-20, 1, -4], "components": [{"type": "BotTestWalker", "Speed": 4, "Delay": )") +
           std::to_string(walkerDelay) + R"(}]},
      {"name": "FPSController", "prefab": "Player/FPSController", "position": [0, 1, -6], "rotation": [0, 0, 0]},
      {"name": "Canvas", "prefab": "UI/GameControls"}
    ]})";
}

std::string Room(bool doorShut, bool wardrobe = true) {
    const std::string leafActive = doorShut ? "true" : "false";
    const std::string wardrobeObject =
        wardrobe ? R"({"name": "Wardrobe", "prefab": "Level/Cabinet", "position": [-7, 1.5, -4], "rotation": [0, 90, 0]},)" : "";
    return std::string(R"({"objects": [
      {"name": "Floor", "position": [0, -0.5, 0], "scale": [24, 1, 24], "collider": {"shape": "box"},
       "navSurface": {"area": "walkable"}, "mesh": {"primitive": "box"}},
      {"name": "Step", "position": [0, 0.1, -2], "scale": [8, 0.2, 1.5], "collider": {"shape": "box"},
       "navSurface": {"area": "walkable"}, "mesh": {"primitive": "box"}},
      {"name": "WallWest", "position": [-6, 1.5, 3], "scale": [10, 3, 0.3], "collider": {"shape": "box"},
       "navSurface": {"area": "walkable"}, "mesh": {"primitive": "box"}},
      {"name": "WallEast", "position": [6, 1.5, 3], "scale": [10, 3, 0.3], "collider": {"shape": "box"},
       "navSurface": {"area": "walkable"}, "mesh": {"primitive": "box"}},
      {"name": "DoorLeaf", "active": )") + leafActive + R"(, "position": [0, 1.2, 3], "scale": [2, 2.4, 0.1],
       "collider": {"shape": "box"}, "navSurface": {"area": "ignore"}, "mesh": {"primitive": "box"}},
      {"name": "Crate", "position": [2, 0.3, 7], "scale": [0.6, 0.6, 0.6], "collider": {"shape": "box"},
       "mesh": {"primitive": "box"}, "components": [{"type": "BotTestCrate"}]},
      {"name": "Far", "position": [0, 1, -11]},
      {"name": "Loader", "components": [{"type": "BotTestLoader"}]},
      {"name": "Loft", "position": [9.5, 3.15, -6], "scale": [3, 0.3, 4], "collider": {"shape": "box"},
       "navSurface": {"area": "walkable"}, "mesh": {"primitive": "box"}},
      {"name": "LoftBox", "position": [9.5, 3.6, -6]},
      )" + wardrobeObject + R"(
      {"name": "FPSController", "prefab": "Player/FPSController", "position": [0, 1, -6], "rotation": [0, 0, 0]},
      {"name": "Canvas", "prefab": "UI/GameControls"}
    ]})";
}

class BotCommands : public test::EngineFixture {
protected:
    BotCommands() {
        RegisterAllClasses();
        static bool once = [] {
            Registry::Instance().Add<TestDoor>("BotTestDoor").Field("Open", &TestDoor::Open);
            Registry::Instance().Add<Trinket>("BotTestTrinket");
            Registry::Instance().Add<Loader>("BotTestLoader").Field("Delay", &Loader::Delay);
            Registry::Instance().Add<Walker>("BotTestWalker").Field("Delay", &Walker::Delay).Field("Speed", &Walker::Speed);
            Registry::Instance().Add<Crate>("BotTestCrate").Field("Presses", &Crate::Presses).Field("Releases", &Crate::Releases).Field("Age", &Crate::Age).Field("LifeTime", &Crate::LifeTime);
            return true;
        }();
        (void)once;
        // A failed walk leaves a screenshot in the data folder when a display is present: never the player's.
        static const std::filesystem::path data =
            std::filesystem::temp_directory_path() / ("hush-bot-test-" + std::to_string(::getpid()));
        Application::SetDataDir(data);
        LaunchOptions options;
        options.headless = true;
        InstallSystems(engine(), options);
        // The game's own prefabs: the player, the on-screen controls, the cabinet and what they make.
        for (const char* folder : {"prefabs", "rigs"})
            std::filesystem::copy(Assets::DefaultRoot() / folder, assetsRoot() / folder,
                                  std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        WriteScene("room", Room(false));
        WriteScene("shut", Room(true));
        WriteScene("bare", Room(false, false));
        WriteScene("hall", Hall(3));
        WriteScene("lonely", Hall(1000));
        VariblesGlobal::PositionUP = true;
        VariblesGlobal::PlayerHide = 0;
    }
    int Run(const std::string& script) {
        ScenarioRunner runner(engine(), out_);
        AddInputCommands(runner);
        // The longest move of the player in one frame: a walk at 4 m/s moves 0.07 m, a teleport far more.
        runner.SetFrameHook([this] {
            if (GameObject* p = engine().Find("FPSController")) {
                Vector3 now = p->transform.position();
                if (seen_) longestStep_ = std::max(longestStep_, Vector3::Distance(now, last_));
                last_ = now;
                seen_ = true;
            }
        });
        return runner.Run("bot.scn", script);
    }
    std::ostringstream out_;
    float longestStep_ = 0;
    Vector3 last_;
    bool seen_ = false;
};

}  // namespace

TEST_F(BotCommands, WalksOverTheStepThroughTheDoorwayAndTapsTheCrate) {
    int code = Run(R"(scene room
frames 10
walk-to Crate
use Crate
expect Crate.BotTestCrate.Presses == 1
expect Crate.BotTestCrate.Releases == 1
)");
    EXPECT_EQ(code, 0) << out_.str();
    GameObject& player = Get("FPSController");
    EXPECT_GT(player.transform.position().z, 4.0f) << "the player is still on the near side of the wall";
    EXPECT_LT(Vector3::Distance(player.transform.position(), Get("Crate").transform.position()), 1.3f);
    EXPECT_LT(longestStep_, 0.2f) << "the player jumped instead of walking";
}

TEST_F(BotCommands, FacesWhatIsBehindAndCrouchesWithTheButtons) {
    int code = Run(R"(scene room
frames 10
face Far
expect-active FPSController
crouch
expect VariblesGlobal.PositionUP == false
stand
expect VariblesGlobal.PositionUP == true
)");
    EXPECT_EQ(code, 0) << out_.str();
    // Far lies straight behind the start: the view has turned about half a circle.
    Vector3 forward = Get("FirstPersonCharacter").transform.forward();
    EXPECT_LT(forward.z, -0.95f);
}

TEST_F(BotCommands, HidesInTheNearestCabinetAndComesOut) {
    int code = Run(R"(scene room
frames 10
hide
expect VariblesGlobal.PlayerHide == 1
expect-active icoShowMe
walk-to Crate
unhide
expect VariblesGlobal.PlayerHide == 0
)");
    EXPECT_EQ(code, 1) << out_.str();
    // Hidden, the player cannot walk: the walk says so instead of pushing the stick for nothing.
    EXPECT_NE(out_.str().find(":6: FAILED: walk-to Crate: the player is hidden in a cabinet and cannot walk"), std::string::npos)
        << out_.str();
    EXPECT_NE(out_.str().find("3 passed, 1 failed"), std::string::npos) << out_.str();
    EXPECT_LT(Vector3::Distance(Get("FPSController").transform.position(), Get("Wardrobe").transform.position()), 4.0f);
}

TEST_F(BotCommands, AShutDoorIsReportedWithWhereAndWhy) {
    int code = Run("scene shut\nframes 10\nwalk-to Crate\n");
    EXPECT_EQ(code, 1) << out_.str();
    const std::string out = out_.str();
    for (const char* part : {"bot.scn:3: FAILED: walk-to Crate: stuck for", "player at (", "target at (2.00, 0.30, 7.00)",
                             "last path point (", "corner "})
        EXPECT_NE(out.find(part), std::string::npos) << part << " missing from: " << out;
    // With a display the report names the picture of what the player saw, and the picture is there.
    if (const char* display = std::getenv("DISPLAY"); display && *display) {
        size_t at = out.find("; screenshot ");
        ASSERT_NE(at, std::string::npos) << out;
        std::string path = out.substr(at + 13, out.find('\n', at) - at - 13);
        EXPECT_GT(std::filesystem::file_size(path), 1000u) << path;
    }
    // It stopped at the door, not somewhere else: the leaf stands at z = 3.
    float z = Get("FPSController").transform.position().z;
    EXPECT_GT(z, 1.5f);
    EXPECT_LT(z, 3.0f);
    EXPECT_LT(longestStep_, 0.2f);
}

TEST_F(BotCommands, WaitsOnConditionsAndRefusesBadLines) {
    struct Case {
        const char* script;
        int code;
        const char* text;
    };
    const Case cases[] = {
        {"scene room\nwait-until VariblesGlobal.PlayerHide == 1 timeout 0.5\n", 1,
         ":2: FAILED: wait-until VariblesGlobal.PlayerHide == 1: still not so after 0.5 s; actual value 0 in scene room; player at ("},
        {"scene room\nwait-until scene == room timeout 0.1\n", 0, "0 passed, 0 failed"},
        // The engine's own clock is no object of the scene: the wait runs until it gets there.
        {"scene room\nwait-until Time.time >= 0.5 timeout 1\n", 0, "0 passed, 0 failed"},
        // An object that goes away during the wait is "not yet", not a script error.
        {"scene room\nset Crate.BotTestCrate.LifeTime 0.2\nwait-until Crate.BotTestCrate.Presses == 1 timeout 0.5\n", 1,
         "still not so after 0.5 s; actual value (its object is not in the scene)"},
        {"scene room\nwait-until Nothing.BotTestCrate.Presses == 1\n", 2, "no object \"Nothing\""},
        {"scene room\nwait-until scene < room\n", 2, "usage: wait-until scene == NAME"},
        {"scene room\nwait-until VariblesGlobal.PlayerHide == 0 timeout -1\n", 2, "timeout needs a number of seconds"},
        {"scene room\nwait-until VariblesGlobal.PlayerHide\n", 2, "usage: wait-until TARGET OP VALUE"},
        {"scene room\nwalk-to Nowhere\n", 2, "no object \"Nowhere\""},
        {"scene room\nwalk-to DoorLeaf\n", 1, "walk-to DoorLeaf: the object is not active"},
        {"scene room\nwalk-to LoftBox\n", 1, "walk-to LoftBox: no walk reaches it; the nearest reachable point is ("},
        {"scene room\nwalk-to LoftBox\n", 1, " m from it on another storey; player at ("},
        {"scene room\nwalk-to Crate within -1\n", 2, "usage: walk-to OBJECT [within METRES]"},
        {"scene room\nuse\n", 2, "usage: use OBJECT"},
        {"scene room\ncrouch now\n", 2, "usage: crouch"},
        {"scene room\nunhide\n", 1, "unhide: the player is not hidden"},
        {"scene bare\nhide\n", 1, "hide: no hiding place in scene bare"},
        {"scene room\nhide Crate now\n", 2, "usage: hide [CABINET]"},
    };
    for (const Case& c : cases) {
        out_.str("");
        EXPECT_EQ(Run(c.script), c.code) << c.script << out_.str();
        EXPECT_NE(out_.str().find(c.text), std::string::npos) << c.script << out_.str();
    }
}

TEST_F(BotCommands, WaitUntilEndsWhenTheValueArrives) {
    // The crate counts its age in frames of play: the wait ends at 1 s, not at its timeout.
    int code = Run(R"(scene room
wait-until Crate.BotTestCrate.Age >= 1 timeout 5
expect Crate.BotTestCrate.Age < 1.05
)");
    EXPECT_EQ(code, 0) << out_.str();
    EXPECT_LT(engine().time().realTime, 1.1);
}

TEST_F(BotCommands, TapsAShutDoorOpenOnTheWayAndTakesWhatLiesBeyond) {
    int code = Run(R"(scene hall
frames 10
take Trinket
expect Gate.BotTestDoor.Open == true
expect-absent Trinket
)");
    EXPECT_EQ(code, 0) << out_.str();
    EXPECT_GT(Get("FPSController").transform.position().z, 4.0f) << "the player did not go through the doorway";
    EXPECT_LT(longestStep_, 0.2f) << "the player jumped instead of walking";
}

TEST_F(BotCommands, TypesTheCodeTheNoteShowsKeyByKey) {
    int code = Run(R"(scene hall
frames 10
type-code Note
expect CODE4.BotTestCrate.Releases == 1
expect CODE7.BotTestCrate.Releases == 1
expect CODE1.BotTestCrate.Releases == 2
)");
    EXPECT_EQ(code, 0) << out_.str();
    // It went to stand square in front of the keypad (the keys face the pad's own +x).
    Vector3 at = Get("FPSController").transform.position();
    EXPECT_LT(Vector2(at.x + 11.0f, at.z + 3.0f).magnitude(), 0.6f) << at.x << " " << at.z;
}

TEST_F(BotCommands, LuresTheWalkerToTheCabinetAndWaitsOnDistances) {
    // The walker sets off after 3 s along z = -4 towards the wardrobe at x = -7 and walks on past it.
    int code = Run(R"(scene hall
frames 10
lure Walker Wardrobe within 3 tries 2
expect VariblesGlobal.PlayerHide == 1
unhide
wait-until-far Walker Wardrobe 6 timeout 5
wait-until-near Walker FPSController 1 timeout 0.5
)");
    EXPECT_EQ(code, 1) << out_.str();
    const std::string out = out_.str();
    EXPECT_NE(out.find(":7: FAILED: wait-until-near Walker FPSController 1.0: after 0.5 s they are "), std::string::npos) << out;
    EXPECT_NE(out.find("1 passed, 1 failed"), std::string::npos) << out;
    EXPECT_GT(Get("Walker").transform.position().x, -2.0f);
}

TEST_F(BotCommands, AKeptControlIsTappedByASecondThumbWhileTheBotWalks) {
    // The crouch button, kept: the player walks to the crate crouched, and stays so after the keeping stops.
    int code = Run(R"(scene room
frames 10
keep-tapping IcoDown
walk-to Crate
expect VariblesGlobal.PositionUP == false
keep-tapping none
stand
walk-to Far
expect VariblesGlobal.PositionUP == true
)");
    EXPECT_EQ(code, 0) << out_.str();
}

TEST_F(BotCommands, TheNewCommandsRefuseBadLinesAndSayWhyTheyStop) {
    struct Case {
        const char* script;
        int code;
        const char* text;
    };
    const Case cases[] = {
        {"scene hall\ntake\n", 2, "usage: take ITEM [within METRES]"},
        {"scene hall\ntake Trinket within\n", 2, "usage: take ITEM [within METRES]"},
        // A crate stays where it is when tapped: the take says so, with where the player stands.
        {"scene room\ntake Crate\n", 1, "FAILED: take Crate: tapped it but it is still there (in hand: \""},
        {"scene hall\ntype-code\n", 2, "usage: type-code TEXT_OBJECT"},
        {"scene hall\ntype-code Floor\n", 2, "type-code: object \"Floor\" shows no text"},
        {"scene hall\ntype-code Blank\n", 1, "type-code Blank: the note shows no digits (\"nothing here\")"},
        {"scene lonely\nlure Walker Wardrobe within 2 tries 1\n", 1,
         "lure Walker Wardrobe: hid 1 times and Walker never came within 2.0 m on this floor"},
        {"scene hall\nlure Walker\n", 2, "usage: lure HUNTER CABINET [within METRES] [tries N]"},
        {"scene hall\nlure Walker Wardrobe tries 0\n", 2, "usage: lure HUNTER CABINET"},
        {"scene hall\nwait-until-near Walker\n", 2, "usage: wait-until-near A B METRES [timeout SECONDS]"},
        {"scene hall\nwait-until-far Walker Nobody 3\n", 2, "no object \"Nobody\""},
        {"scene hall\nwait-until-absent Trinket timeout 0.2\n", 1, "wait-until-absent Trinket: still there after 0.2 s"},
        {"scene hall\nwait-until-active Ghost timeout 0.2\n", 1, "wait-until-active Ghost: still not on screen after 0.2 s"},
        {"scene hall\nkeep-tapping\n", 2, "usage: keep-tapping CONTROL"},
        {"scene hall\nkeep-tapping BtnNowhere\n", 2, "no object \"BtnNowhere\""},
        {"scene room\nwalk-to Crate until caught\n", 1, "walk-to Crate until caught: arrived and nobody caught the player"},
        {"scene room\nwalk-to Crate until scene\n", 0, "0 passed, 0 failed"},
    };
    for (const Case& c : cases) {
        out_.str("");
        EXPECT_EQ(Run(c.script), c.code) << c.script << out_.str();
        EXPECT_NE(out_.str().find(c.text), std::string::npos) << c.script << out_.str();
    }
}

TEST_F(BotCommands, ASceneReplacedDuringAWalkEndsItWithAFailureNotACrash) {
    // Half way to the crate the room gives way to another scene: the walk's player and target are gone.
    int code = Run(R"(scene room
set Loader.BotTestLoader.Delay 1
walk-to Crate
wait-until scene == bare timeout 1
)");
    EXPECT_EQ(code, 1) << out_.str();
    EXPECT_NE(out_.str().find(":3: FAILED: walk-to: the scene changed to bare before the command finished"), std::string::npos)
        << out_.str();
}

TEST_F(BotCommands, AWalkIntoTheNextSceneEndsThere) {
    // An exit walked into: the walk is meant to end in the scene it loads.
    int code = Run(R"(scene room
set Loader.BotTestLoader.Delay 1
walk-to Crate until scene
expect-scene bare
)");
    EXPECT_EQ(code, 0) << out_.str();
    EXPECT_NE(out_.str().find("walk-to Crate: went on into scene bare"), std::string::npos) << out_.str();
}
