/*
 * Feeds short text scripts to a ScenarioRunner on a test engine and checks its exit code and its
 * report: 0 when the expectations hold, 1 when one fails, 2 when the script cannot be read or
 * carried out. Objects, classes and fields are reached by the strings given to the registry and
 * the scene JSON, so those and the scripts have to change together. The fixture's engine outlives
 * the runner made inside Run, so the loaded scene and objects made by a test carry over to its
 * next script. The report stream is emptied before a run and read afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "main/ScenarioRunner.h"
#include "platform/app/Preferences.h"
#include "platform/core/Registry.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"
#include "support/EngineFixture.h"

using namespace hush;

namespace {

// Gives scripts a bool, a float, an int, a string and a static to read or set. Glow adds up scaled
// frame time while On holds, so it equals the seconds of game time spent switched on.
class Lamp : public Behaviour {
public:
    void Update() override {
        if (On) Glow += Time::deltaTime();
    }
    void OnPointerUp() override {
        ++Taps;
        Log::Info("lamp tapped");
    }
    void Break() { engine().Instantiate("Sound/crash"); }
    bool On = false;
    float Glow = 0;
    int Taps = 0;
    std::string Label = "lamp";
    static int Level;
};
int Lamp::Level = 1;

class Caption : public Behaviour {
public:
    std::string text = "Hello";
};

class Runner : public test::EngineFixture {
protected:
    Runner() {
        // A function-local static is initialised once per process. The test framework builds a new
        // fixture for every test, and without this guard the constructor would register both
        // classes again each time.
        static bool once = [] {
            Registry::Instance()
                .Add<Lamp>("Lamp")
                .Field("On", &Lamp::On)
                .Field("Glow", &Lamp::Glow)
                .Field("Taps", &Lamp::Taps)
                .Field("Label", &Lamp::Label)
                .Static("Level", &Lamp::Level)
                .Action("Break", &Lamp::Break);
            Registry::Instance().Add<Caption>("Caption").Field("text", &Caption::text);
            return true;
        }();
        (void)once;
        // Hidden is inactive from the start: expect-absent passes on it, and expect-active fails
        // with "inactive" rather than with a missing object.
        WriteScene("room", R"({"objects": [
          {"name": "Lamp", "position": [1, 2, 3], "collider": {}, "components": [{"type": "Lamp"}, {"type": "Caption"}]},
          {"name": "Hidden", "active": false}
        ]})");
        WritePrefab("Sound/crash", R"({"objects": [{"name": "crash"}]})");
    }
    int Run(const std::string& script) {
        // Without this the stream would still hold the previous run's report, and a search for a
        // message or the limit on its length would see both.
        out_.str("");
        ScenarioRunner runner(engine(), out_);
        // The name t.scn is just the prefix of reported lines; the script itself comes from the
        // string.
        return runner.Run("t.scn", script);
    }
    std::string output() const { return out_.str(); }
    std::ostringstream out_;
};

void RegisterCameraForTest() { RegisterRenderComponents(); }
// Initialised before main starts the tests, so the physics types are registered before a scene
// with a collider is loaded.
const bool kPhysicsRegistered = [] {
    RegisterPhysicsComponents();
    return true;
}();

}  // namespace

TEST_F(Runner, AllExpectationsHoldingExitsZero) {
    // Lines starting with expect are what the summary counts, and there are 15. After one second
    // Glow is about 1; the 30 frames at time scale 0 must add nothing, hence the upper bound of
    // 1.02.
    int code = Run(R"(# a lamp that glows once switched on
scene room
expect-scene room
expect Lamp.Lamp.On == false
set Lamp.Lamp.On true
set Lamp.Lamp.Label "bright"
wait 1.0
expect Lamp.Lamp.Glow >= 0.98
expect Lamp.Lamp.Glow < 1.1
expect Lamp.Lamp.Label == "bright"
set Lamp.Level 3
expect Lamp.Level == 3
timescale 0
frames 30
expect Lamp.Lamp.Glow <= 1.02
expect Lamp.position == 1 2 3
teleport Lamp 4 5 6
expect Lamp.position == 4 5 6
expect-active Lamp
expect-absent Hidden
expect-text Lamp "Hello"
tap Lamp
expect Lamp.Lamp.Taps == 1
expect-log "lamp tapped"
pref-set lang "zh"
expect-pref lang == "zh"
print Lamp.Lamp.Glow
)");
    EXPECT_EQ(code, 0) << output();
    EXPECT_NE(output().find("Lamp.Lamp.Glow = "), std::string::npos);
    EXPECT_NE(output().find("15 passed, 0 failed"), std::string::npos) << output();
}

TEST_F(Runner, AFailedExpectationExitsOneWithItsLineAndTheActualValue) {
    int code = Run("scene room\nexpect Lamp.Lamp.Taps == 2\nexpect-active Hidden\nexpect-log \"never\"\nexpect-sound Sound/crash\nexpect Lamp.Lamp.Taps == 0\n");
    EXPECT_EQ(code, 1);
    EXPECT_NE(output().find("t.scn:2: FAILED: expect Lamp.Lamp.Taps == 2; actual value 0"), std::string::npos) << output();
    EXPECT_NE(output().find("t.scn:3: FAILED: expect-active \"Hidden\"; actual: inactive"), std::string::npos);
    EXPECT_NE(output().find("t.scn:4: FAILED"), std::string::npos);
    EXPECT_NE(output().find("t.scn:5: FAILED"), std::string::npos);
    EXPECT_NE(output().find("1 passed, 4 failed"), std::string::npos);
}

TEST_F(Runner, SoundsAreCountedSinceTheLastCheck) {
    WritePrefab("Sound/crash", R"({"objects": [{"name": "crash"}]})");
    struct Breaker : Behaviour {
        void Start() override { engine().Instantiate("Sound/crash"); }
    };
    // The first script loads the room. The second has no scene command, so the object added
    // between them is still there and its Start runs in that script's single frame.
    int code = Run("scene room\nframes 1\n");
    ASSERT_EQ(code, 0);
    engine().CreateObject("B").AddComponent<Breaker>();
    EXPECT_EQ(Run("frames 1\nexpect-sound Sound/crash\nexpect-sound Sound/crash\n"), 1);
    EXPECT_NE(output().find("t.scn:3: FAILED"), std::string::npos) << output();
}

TEST_F(Runner, TheEnginesTimeCameraAndDistancesAreReadDirectly) {
    // From (1, 2, 3) to (4, 6, 3) the difference is (3, 4, 0), which makes the distance exactly 5.
    WriteScene("view", R"({"objects": [
      {"name": "Lamp", "position": [1, 2, 3], "components": [{"type": "Lamp"}]},
      {"name": "Far", "position": [4, 6, 3]},
      {"name": "Eye", "tag": "MainCamera", "camera": {}}
    ]})");
    RegisterCameraForTest();
    // Thirty frames come to about half a second. The second thirty run at time scale 0, so game
    // time stays near 0.5 while real time reaches about 1.
    int code = Run(R"(scene view
expect Time.timeScale == 1
frames 30
expect Time.time >= 0.49
expect Time.time <= 0.51
set Time.timeScale 0
frames 30
expect Time.timeScale == 0
expect Time.time <= 0.51
expect Time.realtimeSinceStartup >= 0.99
expect Camera.main == "Eye"
expect-distance Lamp Far == 5
expect-distance Far Lamp < 5.01
expect-distance Lamp Far > 6
)");
    EXPECT_EQ(code, 1) << output();
    EXPECT_NE(output().find("t.scn:14: FAILED: expect-distance \"Lamp\" \"Far\" > 6; actual distance 5"), std::string::npos)
        << output();
    EXPECT_NE(output().find("9 passed, 1 failed"), std::string::npos) << output();
    // The runner leaves the time scale as the script set it.
    EXPECT_FLOAT_EQ(engine().time().timeScale, 0);
}

TEST_F(Runner, ScriptErrorsExitTwoWithTheirLine) {
    const std::pair<std::string, const char*> kErrors[] = {
        {"scene room\nfly away\n", "t.scn:2: script error: unknown command \"fly\""},
        {"scene nowhere\n", "t.scn:1: script error:"},
        {"scene room\nexpect Ghost.Lamp.On == true\n", "t.scn:2: script error: no object \"Ghost\""},
        {"scene room\nexpect Lamp.Nope.On == true\n", "no class \"Nope\""},
        {"scene room\nset Lamp.Lamp.Nope 1\n", "class Lamp has no field \"Nope\""},
        {"scene room\nset Lamp.Lamp.Taps many\n", "expected a whole number"},
        {"scene room\nexpect Lamp.Lamp.On < true\n", "can only be compared with == or !="},
        {"scene room\nexpect Lamp.Lamp.On\n", "usage: expect TARGET OP VALUE"},
        {"scene room\nprint Lamp.Lamp.Label \"x\n", "unterminated string"},
        {"scene room\nframes -1\n", "frames needs a whole number"},
        {"scene room\nset Time.time 3\n", "Time.time is read-only"},
        {"scene room\nexpect Time.speed == 1\n", "Time has no \"speed\""},
        {"scene room\nexpect-distance Lamp Ghost < 1\n", "no object \"Ghost\""},
        {"scene room\nexpect-distance Lamp Hidden about 1\n", "usage: expect-distance A B OP D"},
        {"scene room\nset Lamp.Collider.shape \"cube\"\n", "\"cube\" is not one of \"box\", \"sphere\", \"capsule\", \"mesh\""},
        // Bounded: a typo must not hang the run.
        {"scene room\nframes 2000000000\n", "t.scn:2: script error: frames needs a whole number from 0 to 216000"},
        {"scene room\nwait 1e9\n", "t.scn:2: script error: wait needs a number of seconds from 0 to 3600"},
        {"scene room\nwait inf\n", "wait needs a number of seconds"},
        // A huge name is named, not echoed whole.
        {"scene " + std::string(100000, 'n') + "\n", "t.scn:1: script error: scene \"nnnn"},
        {std::string(100000, 'c') + "\n", "t.scn:1: script error: unknown command \"cccc"},
    };
    for (const auto& [script, message] : kErrors) {
        // Two of the scripts hold 100000 repeated characters, so failure messages print just the
        // beginning.
        EXPECT_EQ(Run(script), 2) << script.substr(0, 80);
        EXPECT_NE(output().find(message), std::string::npos) << output().substr(0, 300);
        EXPECT_LT(output().size(), 400u) << output().substr(0, 300);
    }
}

TEST_F(Runner, OnlyARegularScriptFileOfASensibleSizeIsRun) {
    namespace fs = std::filesystem;
    const fs::path dir = assetsRoot() / "scripts";
    fs::create_directories(dir);
    // One byte over the limit: 4 << 20 is 4194304. A file of # characters reads as a comment, so
    // size is the one ground for refusing it.
    std::ofstream(dir / "big.scn") << std::string((4u << 20) + 1, '#');
    std::ofstream(dir / "ok.scn") << "scene room\nexpect-scene room\n";
    // /dev/zero exists and never ends, so it has to be refused by its kind before anything tries
    // to read it.
    const std::pair<fs::path, const char*> kRefused[] = {
        {dir, "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {dir / "missing.scn", "no such file"},
        {dir / "big.scn", "more than the 4 MiB allowed"},
    };
    for (const auto& [file, message] : kRefused) {
        out_.str("");
        ScenarioRunner runner(engine(), out_);
        EXPECT_EQ(runner.RunFile(file.string()), 2) << file;
        EXPECT_NE(output().find("script error: "), std::string::npos) << output();
        EXPECT_NE(output().find(message), std::string::npos) << output();
        EXPECT_EQ(output().find("passed"), std::string::npos) << "nothing ran";
    }
    out_.str("");
    ScenarioRunner runner(engine(), out_);
    EXPECT_EQ(runner.RunFile((dir / "ok.scn").string()), 0) << output();
}
