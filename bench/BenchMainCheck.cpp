// A benchmark that cannot run: its program must exit 1 (see BenchMain.cpp and the test beside it).
#include <benchmark/benchmark.h>

namespace {
void BM_CannotRun(benchmark::State& state) {
    for (auto _ : state) {
        state.SkipWithError("the scene did not load");
        return;
    }
}
BENCHMARK(BM_CannotRun);
}  // namespace
