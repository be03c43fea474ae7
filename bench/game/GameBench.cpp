// A headless frame of the shipped house ("game") as a player starts it, hunters included: logic, physics
// and navigation together, set up by the game's own composition root. The counter "allocs" is heap
// allocations per frame in the steady state. Arg 0: the player stands; arg 1: the player walks (the
// joystick held forward, turning slowly). HuntersBench.cpp has the house with and without its hunters.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "main/GameSetup.h"
#include "physics/AllocCount.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

namespace fs = std::filesystem;

void BM_GameFrame(benchmark::State& state) {
    std::random_device rd;
    const fs::path data = fs::temp_directory_path() / ("hush-bench-game-" + std::to_string(rd()));
    hush::Application::SetDataDir(data);
    hush::Log::SetEcho(false);
    hush::RegisterAllClasses();
    {
        hush::Engine engine;
        hush::LaunchOptions options;
        options.headless = true;
        hush::InstallSystems(engine, options);
        if (!engine.LoadSceneNow("game").ok()) std::abort();
        auto& input = hush::input::InputSystem::Of(engine);
        const bool walk = state.range(0) != 0;
        if (walk) input.SetScriptedMove({0.15f, 1});
        // Warm up: starts, first sounds, the walk into the first wall and along it.
        engine.RunFrames(600);
        hush::Log::Clear();
        const std::uint64_t before = hush::bench::AllocationCount();
        for (auto _ : state) engine.Frame(1.0f / 60.0f);
        state.counters["objects"] = static_cast<double>(engine.objects().size());
        if (auto* physics = engine.GetSystem<hush::PhysicsWorld>())
            state.counters["colliders"] = physics->colliderCount();
        state.counters["allocs"] = benchmark::Counter(
            static_cast<double>(hush::bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
    }
    fs::remove_all(data);
}
BENCHMARK(BM_GameFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
