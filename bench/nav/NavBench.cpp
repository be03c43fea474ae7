// Navigation costs: the navmesh build and the whole scene load of a 60 × 60 m level, and agent updates.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "nav/TestLevel.h"
#include "physics/AllocCount.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavComponents.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/CharacterBody.h"
#include "platform/physics/PhysicsWorld.h"

using namespace hush;

namespace {

// An engine over a temporary assets folder holding the test level as scene "level".
struct LevelEngine {
    // The order matters: the scene file must be on disk before a benchmark asks for "level", and
    // both systems must be in the engine before that load, since the navmesh is built as part of
    // it.
    explicit LevelEngine(bool doorAreas = false) {
        Log::SetEcho(false);
        RegisterNavComponents();
        root = std::filesystem::temp_directory_path() / ("hush-nav-bench-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(root / "scenes");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement.
        std::ofstream(root / "scenes" / "level.json") << bench::TestLevelJson(doorAreas);
        engine = std::make_unique<Engine>(root);
        engine->AddSystem(std::make_unique<PhysicsWorld>());
        // The engine owns the world; this pointer is good only until the engine is reset.
        nav = &engine->AddSystem(std::make_unique<NavWorld>());
    }
    ~LevelEngine() {
        // The engine is destroyed before the folder it was opened on is deleted.
        engine.reset();
        std::filesystem::remove_all(root);
    }
    std::filesystem::path root;
    std::unique_ptr<Engine> engine;
    NavWorld* nav = nullptr;
};

void BM_NavMeshBuild(benchmark::State& state) {
    LevelEngine level;
    if (!level.engine->LoadSceneNow("level").ok()) {
        state.SkipWithError("level did not load");
        return;
    }
    // Collected once, outside the loop: the figure covers turning the triangles into navmesh data,
    // not gathering them from the scene.
    NavGeometry geometry = NavWorld::CollectGeometry(*level.engine);
    for (auto _ : state) {
        auto data = BuildNavMeshData(geometry, level.nav->settings);
        if (!data.ok()) state.SkipWithError(data.error().c_str());
        benchmark::DoNotOptimize(data);
    }
    state.counters["triangles"] = geometry.triangleCount();
}
BENCHMARK(BM_NavMeshBuild)->Unit(benchmark::kMillisecond);

// The whole load: file, objects, colliders, navmesh. Arg 1: the navmesh was built before (a restart).
void BM_LevelSceneLoad(benchmark::State& state) {
    LevelEngine level;
    // With argument 1 this untimed load fills the navmesh cache, so that even the first timed load
    // finds a finished mesh.
    if (state.range(0) && !level.engine->LoadSceneNow("level").ok()) state.SkipWithError("level did not load");
    for (auto _ : state) {
        // With argument 0 the cache is emptied before each load, which forces a real build every
        // time.
        if (!state.range(0)) level.nav->ClearCache();
        if (!level.engine->LoadSceneNow("level").ok()) state.SkipWithError("level did not load");
    }
    // Guards the meaning of the two figures: the last load must have used the cache with argument
    // 1 and must not have with argument 0.
    if (!level.nav->hasNavMesh() || level.nav->lastBuildWasCached() != (state.range(0) != 0))
        state.SkipWithError("navmesh not built as expected");
}
BENCHMARK(BM_LevelSceneLoad)->Arg(0)->Arg(1)->ArgName("reload")->Unit(benchmark::kMillisecond);

void BM_AgentUpdate(benchmark::State& state) {
    LevelEngine level;
    if (!level.engine->LoadSceneNow("level").ok()) {
        state.SkipWithError("level did not load");
        return;
    }
    // A fixed seed gives the same starts and first destinations in each run, so results can be
    // compared.
    std::mt19937 rng(7);
    // The floor reaches from -30 to 30, so the points stay 2 m inside the outer walls.
    std::uniform_real_distribution<float> where(-28, 28);
    std::vector<NavAgent*> agents;
    for (int i = 0; i < state.range(0); ++i) {
        GameObject& o = level.engine->CreateObject("Agent" + std::to_string(i));
        o.transform.SetPosition({where(rng), 0, where(rng)});
        agents.push_back(&o.AddComponent<NavAgent>());
    }
    auto retarget = [&](NavAgent& a) { a.SetDestination({where(rng), 0, where(rng)}); };
    for (NavAgent* a : agents) retarget(*a);
    level.engine->Frame(1.0f / 60.0f);  // sets the frame time the agents move by
    int frame = 0;
    // Read after the setup, so that loading and creating agents is not counted.
    const auto allocations = bench::AllocationCount();
    for (auto _ : state) {
        // Calls the navigation system directly instead of running a frame, which leaves physics
        // and the other per-frame work out of the time.
        level.nav->AfterUpdate();
        // Once in 60 updates, agents that have nearly arrived get a new destination. Without this
        // they would come to rest and the benchmark would measure idle agents.
        if (++frame % 60 == 0) {
            state.PauseTiming();
            for (NavAgent* a : agents)
                if (a->remainingDistance() < 0.5f) retarget(*a);
            state.ResumeTiming();
        }
    }
    // Pausing stops the clock but not the allocation counter, so allocations made while
    // retargeting are part of this average per iteration.
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(bench::AllocationCount() - allocations),
                                                  benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AgentUpdate)->Arg(3)->Arg(30)->Unit(benchmark::kMicrosecond);

// A door of the level shut and opened again: the flags of its polygons, not a rebuild (compare
// BM_NavMeshBuild), with the walking agents sent on new paths.
void BM_DoorToggle(benchmark::State& state) {
    LevelEngine level(true);
    // The level has five inner wall lines in each direction with six doorways each, 5 × 6 × 2 = 60
    // doors, named "Door0" to "Door59". Fewer areas would mean that the doors were not taken in as
    // areas.
    if (!level.engine->LoadSceneNow("level").ok() || level.nav->areaNames().size() < 60) {
        state.SkipWithError("level with door areas did not load");
        return;
    }
    bool open = true;
    for (auto _ : state) {
        // The doors start open, so the first call shuts this one and the next opens it. Flipping
        // each time makes every call a real change of state.
        open = !open;
        level.nav->SetAreaOpen("Door17", open);
    }
    state.counters["areas"] = static_cast<double>(level.nav->areaNames().size());
}
BENCHMARK(BM_DoorToggle)->Unit(benchmark::kMicrosecond);

// "Can I reach it" and the corners of a walk across the whole level, corner room to corner room.
void BM_PathCorners(benchmark::State& state) {
    LevelEngine level(true);
    if (!level.engine->LoadSceneNow("level").ok()) {
        state.SkipWithError("level did not load");
        return;
    }
    std::vector<Vector3> corners;
    // These points lie in opposite corner rooms. The way between them crosses five inner walls
    // along x and five along z, so it leads through at least ten doorways.
    const Vector3 from{-26, 0, -26}, to{26, 0, 26};
    // This first search proves that a way exists, and it also gives the vector its storage before
    // allocations are counted.
    if (!level.nav->FindPath(from, to, corners)) state.SkipWithError("no way across the level");
    const auto allocations = bench::AllocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(level.nav->FindPath(from, to, corners));
    state.counters["corners"] = static_cast<double>(corners.size());
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(bench::AllocationCount() - allocations),
                                                  benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PathCorners)->Unit(benchmark::kMicrosecond);

// Walks the player's body in a square, as the player's controller would.
class SquareWalk : public Behaviour {
public:
    // The side of the square follows from the elapsed time: t / 2 moves on every two seconds and &
    // 3 wraps it to the four directions. At t = 9 the quotient is 4, which wraps to 0, the first
    // direction again. At 2 m per second each side is 4 m long.
    void Update() override {
        float dt = Time::deltaTime();
        t += dt;
        const Vector3 dirs[] = {{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, -1}};
        Vector3 d = dirs[static_cast<int>(t / 2) & 3] * (2 * dt);
        // A slight downward push of 0.2 m per second, set after the scaling so that it is not
        // doubled.
        d.y = -0.2f * dt;
        body->Move(d);
    }
    CharacterBody* body = nullptr;
    float t = 0;
};

// One whole headless frame of the level: three hunters walking, the player moving, physics and
// navigation, in their steady state.
void BM_LevelFrame(benchmark::State& state) {
    LevelEngine level;
    if (!level.engine->LoadSceneNow("level").ok()) {
        state.SkipWithError("level did not load");
        return;
    }
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> where(-28, 28);
    std::vector<NavAgent*> hunters;
    for (int i = 0; i < 3; ++i) {
        GameObject& o = level.engine->CreateObject("Hunter" + std::to_string(i));
        o.transform.SetPosition({where(rng), 0, where(rng)});
        hunters.push_back(&o.AddComponent<NavAgent>());
        hunters.back()->SetDestination({where(rng), 0, where(rng)});
    }
    GameObject& player = level.engine->CreateObject("Player");
    // The walk goes from here to -21 on both axes and back, which stays inside the corner room
    // between -30 and -20.
    player.transform.SetPosition({-25, 0.05f, -25});
    // Update uses the body without a null check, so it has to be set before the first frame runs.
    player.AddComponent<SquareWalk>().body = &player.AddComponent<CharacterBody>();
    // Two seconds of game time pass before the measurement, so start-up work is not counted as
    // steady state.
    for (int i = 0; i < 120; ++i) level.engine->Frame(1.0f / 60.0f);
    int frame = 0;
    const auto allocations = bench::AllocationCount();
    for (auto _ : state) {
        level.engine->Frame(1.0f / 60.0f);
        // Hunters that are close to their goal are sent on every 120 frames, with the clock
        // stopped, so that they keep walking.
        if (++frame % 120 == 0) {
            state.PauseTiming();
            for (NavAgent* h : hunters)
                if (h->remainingDistance() < 0.5f) h->SetDestination({where(rng), 0, where(rng)});
            state.ResumeTiming();
        }
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(bench::AllocationCount() - allocations),
                                                  benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
