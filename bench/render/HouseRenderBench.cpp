// The real levels (the house "game", the village "game2") rendered off-screen on Mesa llvmpipe, as the
// player sees them from the spawn point: the frame cost at 1280 × 720 and 1920 × 1080, and the process
// memory after many frames (it must stay flat).
// Run with LP_NUM_THREADS=2 for the figures the game is held to.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "main/GameSetup.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Offscreen.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTarget.h"

using namespace hush;

namespace {

const char* AssetsRoot() {
    const char* assets = std::getenv("HUSH_ASSETS");
    return assets ? assets : "assets";
}

// Resident memory of this process in kilobytes (Linux), 0 where it cannot be read.
double ResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6);
    return 0;
}

// The chapter's opening: black bands slide off the view (40 % of it at first) in its first seconds.
constexpr int kOpeningFrames = 12 * 60;

struct House {
    Engine engine{AssetsRoot()};
    bool ok = false;
    explicit House(benchmark::State& state, const char* scene = "game") {
        RegisterAllClasses();
        LaunchOptions options;
        options.headless = true;
        InstallSystems(engine, options);
        if (Result<void> r = EnsureOffscreenContext(); !r) {
            state.SkipWithError(r.error().c_str());
            return;
        }
        if (Result<void> r = engine.LoadSceneNow(scene); !r) {
            state.SkipWithError(r.error().c_str());
            return;
        }
        ok = true;
    }
};

// `skip`: frames run before measuring, drawing nothing.
void LevelFrame(benchmark::State& state, const char* scene, int skip) {
    House house(state, scene);
    if (!house.ok) return;
    auto target = RenderTarget::Create(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!target) {
        state.SkipWithError(target.error().c_str());
        return;
    }
    RenderSystem& rs = RenderSystem::Of(house.engine);
    house.engine.RunFrames(skip);
    rs.SetTarget(target.value().get());
    house.engine.RunFrames(5);  // textures made, caches warm
    // After the game's start has applied the stored settings (render scale included), so the figure is
    // the scale asked for and not whatever this machine's preferences say.
    rs.renderScale = static_cast<float>(state.range(2)) / 100.0f;
    house.engine.RunFrames(2);
    RenderSystem::Finish();
    for (auto _ : state) {
        house.engine.Frame(1.0f / 60.0f);
        RenderSystem::Finish();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawCalls"] = rs.stats().drawCalls;
    state.counters["drawn"] = rs.stats().instances;
    state.counters["lights"] = rs.stats().lights;
    state.counters["scale"] = rs.EffectiveRenderScale({static_cast<float>(state.range(0)), static_cast<float>(state.range(1))});
    rs.SetTarget(nullptr);
}
// Width, height, render scale in percent (0: auto, on a software rasteriser 75 % at 1280 × 720, 50 % at
// 1920 × 1080). Wall time per
// frame; on a busy machine run with --benchmark_repetitions and read the minimum.
void FrameArgs(benchmark::internal::Benchmark* b) {
    b->Args({1280, 720, 100})->Args({1280, 720, 0})->Args({1920, 1080, 100})->Args({1920, 1080, 0});
    b->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
    b->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}
// The levels in play, past the opening; the house's opening too.
void BM_HouseFrame(benchmark::State& state) { LevelFrame(state, "game", kOpeningFrames); }
void BM_VillageFrame(benchmark::State& state) { LevelFrame(state, "game2", kOpeningFrames); }
void BM_HouseOpeningFrame(benchmark::State& state) { LevelFrame(state, "game", 0); }
BENCHMARK(BM_HouseFrame)->Apply(FrameArgs);
BENCHMARK(BM_VillageFrame)->Apply(FrameArgs);
BENCHMARK(BM_HouseOpeningFrame)->Apply(FrameArgs);

// Frames rendered as the screenshot path renders them (into a target, nothing read back until the end);
// the counter is the growth of resident memory between the 100th frame and the last.
void BM_HouseScreenshotMemory(benchmark::State& state) {
    House house(state);
    if (!house.ok) return;
    const int frames = static_cast<int>(state.range(0));
    auto target = RenderTarget::Create(1280, 720);
    if (!target) {
        state.SkipWithError(target.error().c_str());
        return;
    }
    RenderSystem& rs = RenderSystem::Of(house.engine);
    rs.SetTarget(target.value().get());
    for (auto _ : state) {
        house.engine.RunFrames(100);
        RenderSystem::Finish();
        double before = ResidentKb();
        house.engine.RunFrames(frames - 100);
        RenderSystem::Finish();
        state.counters["growthKb"] = ResidentKb() - before;
    }
    rs.SetTarget(nullptr);
}
BENCHMARK(BM_HouseScreenshotMemory)->Arg(200)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

// Scene load, GL set-up (shaders, meshes), textures and glyphs, and the first frame of the test room.
void BM_TestRoomToFirstFrame(benchmark::State& state) {
    RegisterAllClasses();
    if (Result<void> r = EnsureOffscreenContext(); !r) {
        state.SkipWithError(r.error().c_str());
        return;
    }
    for (auto _ : state) {
        Engine engine(AssetsRoot());
        LaunchOptions options;
        options.headless = true;
        InstallSystems(engine, options);
        Result<void> loaded = engine.LoadSceneNow("testroom");
        if (!loaded) {
            state.SkipWithError(loaded.error().c_str());
            return;
        }
        Result<Image> img = RenderToImage(engine, 1280, 720);
        if (!img) {
            state.SkipWithError(img.error().c_str());
            return;
        }
    }
}
BENCHMARK(BM_TestRoomToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
