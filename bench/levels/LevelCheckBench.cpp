// The level check on the shipped level scenes, scene load included: what CI pays per level scene.
#include <benchmark/benchmark.h>

#include <memory>

#include "LevelCheck.h"
#include "main/GameSetup.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

// Runs one full round per iteration: it builds an engine with a physics world, loads the named
// scene and checks it. A scene that fails to load or to pass ends the run with an error.
void BM_LevelCheck(benchmark::State& state, const char* scene) {
    hush::RegisterAllClasses();
    hush::Log::SetEcho(false);
    for (auto _ : state) {
        // The engine is new in each round, so its setup and teardown are timed too.
        hush::Engine engine;
        engine.AddSystem(std::make_unique<hush::PhysicsWorld>());
        if (!engine.LoadSceneNow(scene)) {
            state.SkipWithError("the scene does not load");
            return;
        }
        hush::LevelCheckReport report = hush::CheckLevel(engine);
        if (!report.passed()) {
            state.SkipWithError("the level check fails");
            return;
        }
        // Assigned, not added up: the last round's value is reported.
        state.counters["places"] = report.nodes;
        // Keeps log entries from piling up over the rounds.
        hush::Log::Clear();
    }
}

BENCHMARK_CAPTURE(BM_LevelCheck, game, "game")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LevelCheck, game2, "game2")->Unit(benchmark::kMillisecond);

}  // namespace


