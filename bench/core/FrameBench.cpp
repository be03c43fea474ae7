// The cost of one engine frame with 500 behaviours (logic only; no physics or rendering installed).
#include <benchmark/benchmark.h>

#include "core/SteadyFrame.h"

static void BM_FrameWith500Behaviours(benchmark::State& state) {
    hush::Engine engine(std::filesystem::temp_directory_path());
    hush::test::BuildWanderers(engine, static_cast<int>(state.range(0)));
    engine.RunFrames(60);
    for (auto _ : state) engine.Frame(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWith500Behaviours)->Arg(500)->Unit(benchmark::kMicrosecond);

// Find by name among many objects, for a name that exists (late in the scene) and one that does not
// (the info box test that hint volumes make every frame).
static void BM_FindAmong(benchmark::State& state) {
    hush::Engine engine(std::filesystem::temp_directory_path());
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) engine.CreateObject("prop" + std::to_string(i));
    const std::string last = "prop" + std::to_string(n - 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine.Find(last));
        benchmark::DoNotOptimize(engine.Find("infobox"));
    }
}
BENCHMARK(BM_FindAmong)->Arg(2000);
