// Headless frames of the scenes the world furnishes: the house with its doors, locks, obstacles and car
// (no renderer, as a bot or a scenario runs it), and the finale. Counters: heap allocations per frame in
// the steady state (the house's target is none).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "main/GameSetup.h"
#include "platform/app/Application.h"
#include "physics/AllocCount.h"
#include "platform/core/Engine.h"
#include "state/VariblesGlobal.h"

using namespace hush;

namespace {

const char* AssetsRoot() {
    const char* assets = std::getenv("HUSH_ASSETS");
    return assets ? assets : "assets";
}

void SceneFrame(benchmark::State& state, const char* scene) {
    Engine engine{AssetsRoot()};
    RegisterAllClasses();
    LaunchOptions options;
    options.headless = true;
    InstallSystems(engine, options);
    if (Result<void> r = engine.LoadSceneNow(scene); !r) {
        state.SkipWithError(r.error().c_str());
        return;
    }
    engine.RunFrames(60 * 12);  // items settled, the chapter bands and title come and gone
    std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) engine.Frame(1.0f / 60.0f);
    state.counters["allocsPerFrame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}

void BM_HouseHeadlessFrame(benchmark::State& state) { SceneFrame(state, "game"); }
BENCHMARK(BM_HouseHeadlessFrame)->Unit(benchmark::kMicrosecond);

void BM_FinaleHeadlessFrame(benchmark::State& state) { SceneFrame(state, "final"); }
BENCHMARK(BM_FinaleHeadlessFrame)->Unit(benchmark::kMicrosecond);

// The village finale: the canoe's film (0) or the walk's (1), with the win screen's timers running.
void BM_VillageFinaleFrame(benchmark::State& state) {
    VariblesGlobal::game2_Final = static_cast<int>(state.range(0));
    SceneFrame(state, "final2");
    VariblesGlobal::game2_Final = 0;
}
BENCHMARK(BM_VillageFinaleFrame)->Arg(0)->Arg(1)->ArgName("bridge")->Unit(benchmark::kMicrosecond);

// Loading the village finale with an empty navmesh cache: the escape's scene switch behind the loading panel.
void BM_VillageFinaleColdLoad(benchmark::State& state) {
    // A data folder of the benchmark's own, so the player's navmesh cache stays untouched.
    static const bool ownData = [] {
        const auto dir = std::filesystem::temp_directory_path() / ("hush-bench-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir);
        Application::SetDataDir(dir);
        return true;
    }();
    (void)ownData;
    std::unique_ptr<Engine> engine;
    for (auto _ : state) {
        state.PauseTiming();
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(Application::cachePath() / "navcache", ec);
        engine = std::make_unique<Engine>(AssetsRoot());
        RegisterAllClasses();
        LaunchOptions options;
        options.headless = true;
        InstallSystems(*engine, options);
        state.ResumeTiming();
        if (Result<void> r = engine->LoadSceneNow("final2"); !r) return state.SkipWithError(r.error().c_str());
    }
}
BENCHMARK(BM_VillageFinaleColdLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
