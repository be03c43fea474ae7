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
