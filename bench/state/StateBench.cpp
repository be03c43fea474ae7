// Per-frame and per-event costs of the game-state layer: the level's frame step (dog-voice timer), a
// message dropped while an info box shows (the hint volumes try every frame), and a text-table rebuild.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "menus/VariblesGlobalText.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "main/GameSetup.h"
#include "state/InfoBox.h"

namespace {

namespace fs = std::filesystem;

// A village-sized scene: the level start's objects plus `filler` plain objects, in a temporary assets folder.
class Village {
public:
    // The files must be on disk before LoadSceneNow reads them: each unnamed ofstream closes at
    // the end of its statement, which flushes it. The random suffix keeps runs from sharing a
    // folder.
    explicit Village(int filler) {
        std::random_device rd;
        root_ = fs::temp_directory_path() / ("hush-bench-" + std::to_string(rd()));
        fs::create_directories(root_ / "scenes");
        fs::create_directories(root_ / "prefabs" / "UI");
        fs::create_directories(root_ / "prefabs" / "sound");
        std::ofstream(root_ / "prefabs" / "UI" / "infobox.json")
            << R"({"objects": [{"name": "box", "components": [{"type": "infoboxText", "TimeLeft": 1e9}]},
                 {"name": "infoboxText", "parent": "box", "text": {}}]})";
        std::ofstream(root_ / "prefabs" / "sound" / "soundDogVoice.json")
            << R"({"objects": [{"name": "bark", "components": [{"type": "Destroy", "DestroyTimer": 2}]}]})";
        // The objects array is left open here, so each object appended below begins with a comma
        // and the closing brackets come last.
        std::string json = R"({"objects": [{"name": "GameLoad", "components": [{"type": "GameLoad"}]},
            {"name": "Canvas"}, {"name": "CameraFPS"}, {"name": "gm_meat"}, {"name": "DogGrandPa"},
            {"name": "textcode", "text": {}})";
        const char* spawns[][2] = {{"GreenKey", "gm_KeyGreen"}, {"RedKey", "gm_KeyRed"},
                                   {"SpawnScrewdriver", "gm_screwdriver"}, {"Kusachki", "gm_kusachki"},
                                   {"SpawnWheel", "gm_wheel1"}};
        // Each pair yields two objects: {"GreenKey", "gm_KeyGreen"} becomes one named gm_KeyGreen
        // and one named mGreenKey with the tag GreenKey.
        for (auto& s : spawns)
            json += std::string(R"(, {"name": ")") + s[1] + R"("}, {"name": "m)" + s[0] + R"(", "tag": ")" + s[0] + "\"}";
        for (int i = 0; i < filler; ++i) json += R"(, {"name": "prop)" + std::to_string(i) + "\"}";
        json += "]}";
        std::ofstream(root_ / "scenes" / "game2.json") << json;
        hush::Log::SetEcho(false);
        hush::RegisterAllClasses();
        engine_ = std::make_unique<hush::Engine>(root_);
        // A failed load must not be timed as if it were a scene. Aborting skips the destructor, so
        // the folder then stays on disk.
        if (!engine_->LoadSceneNow("game2").ok()) std::abort();
        // Runs one frame here so that first-frame work stays out of the timed loops.
        engine_->RunFrames(1);
    }
    ~Village() {
        // Members are destroyed only after this body, so without the reset the engine would
        // outlive the folder it was given.
        engine_.reset();
        fs::remove_all(root_);
    }
    hush::Engine& engine() { return *engine_; }

private:
    fs::path root_;
    std::unique_ptr<hush::Engine> engine_;
};

void BM_LevelFrame(benchmark::State& state) {
    Village village(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        village.engine().Frame(1.0f / 60.0f);
        // Clearing in each pass keeps log entries from piling up over the run; its cost is part of
        // the measured time.
        hush::Log::Clear();
    }
}
BENCHMARK(BM_LevelFrame)->Arg(0)->Arg(2000);

void BM_InfoBoxWhileOneShows(benchmark::State& state) {
    Village village(static_cast<int>(state.range(0)));
    // Called once before timing, so the loop's calls find a box already up. No frame runs in
    // between to end it.
    hush::ShowInfoBox("It is a safe zone.");
    for (auto _ : state) benchmark::DoNotOptimize(hush::ShowInfoBox("dropped"));
}
BENCHMARK(BM_InfoBoxWhileOneShows)->Arg(0)->Arg(2000);

void BM_TextTableRebuild(benchmark::State& state) {
    for (auto _ : state) {
        std::string used = hush::VariblesGlobalText::Rebuild("zh", "", "Japanese");
        benchmark::DoNotOptimize(used);
    }
}
BENCHMARK(BM_TextTableRebuild);

}  // namespace
