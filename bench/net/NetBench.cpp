// What the main-thread queue and pending HTTP requests cost a frame: an empty frame, one with requests
// hanging on a silent local server, and the drain of answers posted from another thread.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/net/HttpClient.h"
#include "support/LoopbackServer.h"

static void BM_EmptyFrame(benchmark::State& state) {
    hush::Engine engine(std::filesystem::temp_directory_path());
    engine.RunFrames(10);
    for (auto _ : state) engine.Frame(1.0f / 60.0f);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kNanosecond);

static void BM_FrameWithPendingRequests(benchmark::State& state) {
    hush::test::LoopbackServer server({{"/silent", {200, "", true}}});
    hush::Engine engine(std::filesystem::temp_directory_path());
    hush::HttpClient& http = hush::HttpClient::Of(engine);
    for (int i = 0; i < state.range(0); ++i) http.Get(server.Url("/silent"), [](const hush::HttpResponse&) {}, std::chrono::hours(1));
    engine.RunFrames(10);
    for (auto _ : state) engine.Frame(1.0f / 60.0f);
    state.counters["pending"] = static_cast<double>(http.pending());
}
BENCHMARK(BM_FrameWithPendingRequests)->Arg(1)->Arg(8)->Unit(benchmark::kNanosecond);

static void BM_DrainPostedWork(benchmark::State& state) {
    hush::MainThreadQueue queue;
    int ran = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < state.range(0); ++i) queue.Post([&ran] { ++ran; });
        state.ResumeTiming();
        queue.Drain();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    benchmark::DoNotOptimize(ran);
}
BENCHMARK(BM_DrainPostedWork)->Arg(1)->Arg(64)->Unit(benchmark::kNanosecond);

