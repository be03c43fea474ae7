// The real house rendered off-screen on Mesa llvmpipe, as the player sees it from the spawn point: the
// frame cost at 1280 × 720 and 1920 × 1080, and the process memory after many frames (it must stay flat).
// Run with LP_NUM_THREADS=2 for the figures the game is held to.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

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

struct House {
    Engine engine{AssetsRoot()};
    bool ok = false;
    explicit House(benchmark::State& state) {
        RegisterAllClasses();
        LaunchOptions options;
        options.headless = true;
        InstallSystems(engine, options);
        if (Result<void> r = EnsureOffscreenContext(); !r) {
            state.SkipWithError(r.error().c_str());
            return;
        }
        if (Result<void> r = engine.LoadSceneNow("game"); !r) {
            state.SkipWithError(r.error().c_str());
            return;
        }
        ok = true;
    }
};

void BM_HouseFrame(benchmark::State& state) {
    House house(state);
    if (!house.ok) return;
    auto target = RenderTarget::Create(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!target) {
        state.SkipWithError(target.error().c_str());
        return;
    }
    RenderSystem& rs = RenderSystem::Of(house.engine);
    rs.SetTarget(target.value().get());
    rs.renderScale = static_cast<float>(state.range(2)) / 100.0f;
    house.engine.RunFrames(5);  // textures made, caches warm, the player settled
    RenderSystem::Finish();
    for (auto _ : state) {
        house.engine.Frame(1.0f / 60.0f);
        RenderSystem::Finish();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawCalls"] = rs.stats().drawCalls;
    state.counters["drawn"] = rs.stats().instances;
    state.counters["lights"] = rs.stats().lights;
    rs.SetTarget(nullptr);
}
// Width, height, render scale in percent (75: the default on a software rasteriser).
BENCHMARK(BM_HouseFrame)->Args({1280, 720, 100})->Args({1280, 720, 75})->Args({1920, 1080, 100})->Args({1920, 1080, 75})->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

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
