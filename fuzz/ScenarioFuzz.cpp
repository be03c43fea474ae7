// A scenario file, run headless against an engine that starts each input in a freshly loaded small room. Any text runs to an exit code
// of 0, 1 or 2 without crashing. Scripts that would run more than half a second of frames are skipped: the
// per-command limits are tested elsewhere, and a fuzzer needs thousands of inputs a second.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "main/CommandLine.h"
#include "main/GameSetup.h"
#include "main/ScenarioRunner.h"
#include "platform/app/Application.h"
#include "platform/app/Preferences.h"
#include "platform/core/Engine.h"

using namespace hush;
namespace fs = std::filesystem;

namespace {
constexpr double kBudgetSeconds = 0.5;

// One engine for the whole run (building one with its systems costs more than most scripts), never
// destroyed: the render lists it unregisters from are statics that end first.
Engine& TheEngine() {
    static Engine* engine = [] {
        fs::path r = fuzz::ScratchDir() / "assets";
        fs::create_directories(r / "scenes");
        fs::create_directories(r / "prefabs");
        fuzz::WriteBytes(r / "scenes" / "room.json", R"({"objects": [
          {"name": "Floor", "position": [0, -0.05, 0], "scale": [6, 0.1, 6], "mesh": {"primitive": "box"}},
          {"name": "Lamp", "position": [1, 2, 3], "tag": "Lamp"},
          {"name": "Hidden", "active": false}
        ]})");
        Application::SetDataDir(fuzz::ScratchDir() / "data");
        RegisterAllClasses();
        auto* e = new Engine(r);
        LaunchOptions options;
        options.headless = true;
        InstallSystems(*e, options);
        return e;
    }();
    return *engine;
}

// The game time the script asks for, counting every frames and wait line.
double AskedSeconds(std::string_view text) {
    double total = 0;
    std::vector<ScenarioToken> tokens;
    std::string error;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        tokens.clear();
        if (!TokenizeScenarioLine(line, tokens, error) || tokens.size() < 2) continue;
        float n = 0;
        if (!ScenarioRunner::ParseFloat(tokens[1], n)) continue;
        if (tokens[0].text == "frames") total += n / 60.0;
        else if (tokens[0].text == "wait") total += n;
    }
    return total;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    Engine& engine = TheEngine();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (AskedSeconds(text) > kBudgetSeconds) return 0;
    Preferences::Global().DeleteAll();
    engine.SetTimeScale(1);
    if (Result<void> room = engine.LoadSceneNow("room"); !room) fuzz::Broken(room.error());
    std::ostringstream out;
    ScenarioRunner runner(engine, out);
    AddInputCommands(runner);
    // A screenshot writes wherever the script says: here it only checks its line, so no input can write
    // a file (the renderer has tests of its own).
    runner.AddCommand("screenshot", [](ScenarioRunner& r, const ScenarioLine& l) {
        return l.args.size() == 1 ? StepOutcome::Ok : r.ScriptError(l, "usage: screenshot FILE");
    });
    int code = runner.Run("fuzz.scn", text);
    if (code < 0 || code > 2) fuzz::Broken("a scenario exit code other than 0, 1 or 2");
    return 0;
}
