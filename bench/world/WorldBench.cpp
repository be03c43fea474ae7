// Headless frames of the scenes the world furnishes: the house with its doors, locks, obstacles and car
// (no renderer, as a bot or a scenario runs it), and the finale. Counters: heap allocations per frame in
// the steady state (the house's target is none).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "main/GameSetup.h"
#include "physics/AllocCount.h"
#include "platform/core/Engine.h"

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

}  // namespace
