// The level scenes as a player runs them, headless (logic, physics, navigation; no drawing): the cost of a
// frame with every hunter active on the hard difficulty and the allocations it makes (once the level's
// opening is over, the player kept out of the hunters' hands), cold and warm scene loads, and how the
// frame grows with the number of walking agents and with the size of the scene.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "main/CommandLine.h"
#include "main/GameSetup.h"
#include "physics/AllocCount.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/input/InputSystem.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavWorld.h"
#include "state/VariblesGlobal.h"

using namespace hush;
namespace fs = std::filesystem;

namespace {

const char* AssetsRoot() {
    const char* assets = std::getenv("HUSH_ASSETS");
    return assets ? assets : "assets";
}

// A data folder of the benchmark's own, so the navmesh cache starts empty and the player's stays untouched.
const fs::path& DataDir() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("hush-bench-" + std::to_string(std::random_device{}()));
        fs::create_directories(d);
        Application::SetDataDir(d);
        Log::SetEcho(false);
        RegisterAllClasses();
        return d;
    }();
    return dir;
}

std::unique_ptr<Engine> NewEngine() {
    DataDir();
    auto engine = std::make_unique<Engine>(AssetsRoot());
    LaunchOptions options;
    options.headless = true;
    InstallSystems(*engine, options);
    return engine;
}

// Switches on every object that walks the navmesh (the hunters start hidden until their moment), with
// the objects above it; returns how many there are.
int ActivateHunters(Engine& engine) {
    std::vector<GameObject*> walkers;
    for (const auto& o : engine.objects())
        for (const auto& c : o->components())
            if (dynamic_cast<NavAgent*>(c.get())) walkers.push_back(o.get());
    for (GameObject* o : walkers)
        for (Transform* t = &o->transform; t; t = t->parent())
            if (!t->gameObject().activeSelf()) t->gameObject().SetActive(true);
    return static_cast<int>(walkers.size());
}

// Puts the player back at "SpawnPoint" when a hunter has come within a few steps: the hunt goes on, but
// the catch (an event, not a steady frame) seldom comes.
void Escape(Engine& engine) {
    GameObject* player = engine.Find("FPSController");
    GameObject* spawn = engine.FindIncludingInactive("SpawnPoint");
    if (!player || !spawn) return;
    bool near = false;
    for (const auto& o : engine.objects())
        if (o->activeInHierarchy())
            for (const auto& c : o->components())
                if (dynamic_cast<NavAgent*>(c.get()))
                    near = near || Vector3::Distance(o->transform.position(), player->transform.position()) < 8.0f;
    if (!near) return;
    Behaviour* body = nullptr;
    for (const auto& c : player->components())
        if (c->classInfo() && c->classInfo()->name == "CharacterBody" && c->enabled()) body = c.get();
    if (body) body->SetEnabled(false);  // a character body would undo a plain move
    player->transform.SetPosition(spawn->transform.position());
    if (body) body->SetEnabled(true);
}

// Loads the level on the hard difficulty with every hunter switched on and runs `warmFrames`, the player
// walking forward; false (and the benchmark skipped) when it does not load.
bool StartLevel(benchmark::State& state, Engine& engine, const std::string& scene, int warmFrames) {
    VariblesGlobal::GameMode = 2;  // Hard: the widest sight and the fastest walk
    engine.SetTimeScale(1);        // a catch left the game paused
    if (Result<void> r = engine.LoadSceneNow(scene); !r) {
        state.SkipWithError(r.error().c_str());
        return false;
    }
    state.counters["hunters"] = ActivateHunters(engine);
    state.counters["objects"] = static_cast<double>(engine.objects().size());
    input::InputSystem& input = input::InputSystem::Of(engine);
    input.SetScriptedMove({0, 1});
    for (int f = 0; f < warmFrames; f += 5) {
        Escape(engine);
        engine.RunFrames(5);
    }
    return true;
}

// The player walks forward and turns now and then, so the hunters have someone to hunt; outside the
// timing it escapes when a hunter comes near. A catch that still comes pauses the game (and on hard loads
// the bad ending): the level starts again outside the timing, so that only frames of a running level are
// measured.
void SteadyFrames(benchmark::State& state, Engine& engine, const std::string& scene, int warmFrames) {
    if (!StartLevel(state, engine, scene, warmFrames)) return;
    input::InputSystem& input = input::InputSystem::Of(engine);
    long frame = 0, allocatingFrames = 0, restarts = 0;
    std::uint64_t restartAllocations = 0;
    const auto allocations = bench::AllocationCount();
    auto before = allocations;
    std::uint64_t escapeAllocations = 0;  // the character body taken out and put back allocates
    for (auto _ : state) {
        if (++frame % 120 == 0) input.InjectLook({60, 0});
        if (frame % 5 == 0) {
            state.PauseTiming();
            Escape(engine);
            escapeAllocations += bench::AllocationCount() - before;
            before = bench::AllocationCount();
            state.ResumeTiming();
        }
        engine.Frame(1.0f / 60.0f);
        // Which frames allocate, not only how much: a steady frame should not, an event (a sound placed
        // as a prefab) may.
        const auto now = bench::AllocationCount();
        if (now != before) ++allocatingFrames;
        if (engine.time().timeScale == 0 || engine.activeSceneName() != scene) {
            state.PauseTiming();
            ++restarts;
            const auto atRestart = bench::AllocationCount();
            if (!StartLevel(state, engine, scene, warmFrames)) return;
            restartAllocations += bench::AllocationCount() - atRestart;
            state.ResumeTiming();
        }
        before = bench::AllocationCount();
    }
    state.counters["allocsPerFrame"] = benchmark::Counter(
        static_cast<double>(bench::AllocationCount() - allocations - restartAllocations - escapeAllocations),
        benchmark::Counter::kAvgIterations);
    state.counters["allocatingFramesPer1000"] = 1000.0 * static_cast<double>(allocatingFrames) / static_cast<double>(frame);
    state.counters["restarts"] = static_cast<double>(restarts);
}

void BM_LevelFrame(benchmark::State& state, const char* scene) {
    auto engine = NewEngine();
    SteadyFrames(state, *engine, scene, 600);  // past the level's opening (its title comes and goes)
}
BENCHMARK_CAPTURE(BM_LevelFrame, game, "game")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LevelFrame, game2, "game2")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LevelFrame, testroom, "testroom")->Unit(benchmark::kMicrosecond);

// Cold: a fresh engine and an empty navmesh cache (the first start). Warm: the same scene loaded again
// (a restart after being caught).
void BM_LevelLoad(benchmark::State& state, const char* scene) {
    const bool warm = state.range(0) != 0;
    std::unique_ptr<Engine> engine;
    if (warm) {
        engine = NewEngine();
        if (!engine->LoadSceneNow(scene)) return state.SkipWithError("the scene did not load");
    }
    for (auto _ : state) {
        if (!warm) {
            state.PauseTiming();
            engine.reset();
            std::error_code ec;
            fs::remove_all(Application::cachePath() / "navcache", ec);
            engine = NewEngine();
            state.ResumeTiming();
        }
        if (Result<void> r = engine->LoadSceneNow(scene); !r) return state.SkipWithError(r.error().c_str());
    }
}
BENCHMARK_CAPTURE(BM_LevelLoad, game, "game")->Arg(0)->Arg(1)->ArgName("warm")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_LevelLoad, game2, "game2")->Arg(0)->Arg(1)->ArgName("warm")->Unit(benchmark::kMillisecond)->UseRealTime();

// N agents roaming the house from the spawn point to random reachable places, on top of the level's own.
void BM_HouseWithAgents(benchmark::State& state) {
    auto engine = NewEngine();
    if (Result<void> r = engine->LoadSceneNow("game"); !r) return state.SkipWithError(r.error().c_str());
    NavWorld& nav = *engine->GetSystem<NavWorld>();
    GameObject* spawn = engine->FindIncludingInactive("SpawnPoint");
    if (!spawn || !nav.hasNavMesh()) return state.SkipWithError("no spawn point or no navmesh");
    const Vector3 origin = spawn->transform.position();
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> offset(-12, 12);
    auto somewhere = [&] {
        Vector3 hit;
        for (int tries = 0; tries < 50; ++tries)
            if (nav.SamplePosition(origin + Vector3{offset(rng), 0, offset(rng)}, 2.0f, hit)) return hit;
        return origin;
    };
    std::vector<NavAgent*> agents;
    for (int i = 0; i < state.range(0); ++i) {
        GameObject& o = engine->CreateObject("BenchAgent" + std::to_string(i));
        o.transform.SetPosition(somewhere());
        NavAgent& a = o.AddComponent<NavAgent>();
        a.radius = 0.3f;
        agents.push_back(&a);
    }
    engine->RunFrames(2);
    for (NavAgent* a : agents) a->SetDestination(somewhere());
    engine->RunFrames(900);  // past the level's opening (its title comes and goes)
    long frame = 0;
    std::uint64_t allocations = 0;  // by the frames, not by the new destinations between them
    for (auto _ : state) {
        if (++frame % 60 == 0) {
            state.PauseTiming();
            for (NavAgent* a : agents)
                if (a->remainingDistance() < 0.5f) a->SetDestination(somewhere());
            state.ResumeTiming();
        }
        const auto before = bench::AllocationCount();
        engine->Frame(1.0f / 60.0f);
        allocations += bench::AllocationCount() - before;
    }
    state.counters["allocsPerFrame"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HouseWithAgents)->Arg(0)->Arg(3)->Arg(10)->Arg(30)->ArgName("agents")->Unit(benchmark::kMicrosecond);

}  // namespace
