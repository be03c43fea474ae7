// Physics costs: one ray cast among 500 colliders, character-body moves, and a fixed step.
#include <benchmark/benchmark.h>

#include <random>

#include "physics/AllocCount.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/CharacterBody.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

using namespace hush;

namespace {

// Builds small physics scenes out of boxes and spheres and times ray casts, character moves and
// fixed steps in them. Each benchmark makes its own world, fills it, and runs at least one frame
// before its loop, so first-frame work is not measured. The allocation counter is read just before
// the loop, and the difference is reported per iteration.
struct World {
    World() {
        Log::SetEcho(false);
        engine = std::make_unique<Engine>(std::filesystem::temp_directory_path());
        physics = &engine->AddSystem(std::make_unique<PhysicsWorld>());
    }
    Collider& AddBox(Vector3 at, Vector3 size, ColliderShape shape = ColliderShape::Box) {
        GameObject& o = engine->CreateObject("Box" + std::to_string(count++));
        o.transform.SetPosition(at);
        Collider& c = o.AddComponent<Collider>();
        c.shape = shape;
        c.size = size;
        // Shape and size are written straight to the fields, so the refresh has to come after
        // both.
        c.Refresh();
        return c;
    }
    std::unique_ptr<Engine> engine;
    PhysicsWorld* physics = nullptr;
    int count = 0;
};

// 500 colliders scattered over a 100 × 100 m area, boxes, spheres and a few triggers.
void Scatter(World& w) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> pos(-50, 50), size(0.3f, 3);
    // The floor's top is at y = 0. It is the first of the 500 colliders, which is why the loop
    // starts at 1.
    w.AddBox({0, -0.5f, 0}, {100, 1, 100});
    for (int i = 1; i < 500; ++i) {
        // Multiples of three become spheres, 166 of them; the rest are boxes.
        Collider& c = w.AddBox({pos(rng), size(rng), pos(rng)}, {size(rng), size(rng), size(rng)}, i % 3 ? ColliderShape::Box : ColliderShape::Sphere);
        // Makes 19 triggers, from i = 25 to i = 475.
        if (i % 25 == 0) c.SetTrigger(true);
    }
}

void BM_Raycast500(benchmark::State& state) {
    World w;
    Scatter(w);
    w.engine->Frame(1.0f / 60.0f);
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> pos(-50, 50), dir(-1, 1);
    std::vector<std::pair<Vector3, Vector3>> rays;
    // The rays are made beforehand so that random numbers and normalising are not timed. Scaling y
    // by 0.2 keeps most of them fairly flat, across the scattered colliders.
    for (int i = 0; i < 1024; ++i) rays.push_back({{pos(rng), 1.5f, pos(rng)}, Vector3{dir(rng), dir(rng) * 0.2f, dir(rng)}.normalized()});
    size_t i = 0;
    int hits = 0;
    const auto allocations = bench::AllocationCount();
    for (auto _ : state) {
        RaycastHit hit;
        // The mask works as a wrap-around only because the number of rays is a power of two: index
        // 1024 becomes 0 again. Change both together.
        const auto& [origin, direction] = rays[i++ & 1023];
        // Argument 1 limits the ray to 30 m, argument 0 leaves it unlimited.
        hits += Physics::Raycast(origin, direction, hit, state.range(0) ? 30.0f : Physics::Infinity);
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit rate"] = benchmark::Counter(hits, benchmark::Counter::kAvgIterations);
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(bench::AllocationCount() - allocations),
                                                  benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Raycast500)->Arg(1)->Arg(0)->ArgName("limited");

void BM_CharacterMove(benchmark::State& state) {
    World w;
    w.AddBox({0, -0.5f, 0}, {40, 1, 40});
    w.AddBox({0, 1.5f, 6}, {12, 3, 0.2f});
    w.AddBox({6, 1.5f, 0}, {0.2f, 3, 12});
    // Five steps standing on the floor: each centre is at half the step's height, so the tops rise
    // from 0.2 m to 1 m.
    for (int i = 0; i < 5; ++i) w.AddBox({-4, 0.1f * static_cast<float>(i + 1), 0.3f * static_cast<float>(i)}, {2, 0.2f * static_cast<float>(i + 1), 0.3f});
    GameObject& player = w.engine->CreateObject("Player");
    player.transform.SetPosition({0, 0.02f, 0});
    CharacterBody& body = player.AddComponent<CharacterBody>();
    w.engine->Frame(1.0f / 60.0f);
    const Vector3 deltas[] = {{0.05f, -0.02f, 0.05f}, {0.05f, -0.02f, -0.02f}, {-0.06f, -0.02f, 0.03f}, {-0.02f, -0.02f, 0.06f}};
    int i = 0;
    const auto allocations = bench::AllocationCount();
    for (auto _ : state) {
        // Each delta is held for 40 moves, so a round takes 160. Unhindered, a round would shift
        // the body by 0.8 m in x and 4.8 m in z, towards the wall at z = 6.
        body.Move(deltas[(i / 40) & 3]);
        // Putting the body back every 400 moves keeps long runs on the same ground.
        if (++i % 400 == 0) player.transform.SetPosition({0, 0.02f, 0});
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(bench::AllocationCount() - allocations),
                                                  benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CharacterMove);

// A fixed step of the 500-collider world with 20 loose crates tumbling down and settling.
void BM_FixedStep500(benchmark::State& state) {
    World w;
    Scatter(w);
    for (int i = 0; i < 20; ++i) {
        // Four rows of five crates: i = 7 is column 2 of row 1, so x = 0 and y = 5.5.
        Collider& c = w.AddBox({static_cast<float>(i % 5) * 2 - 4, 4 + static_cast<float>(i / 5) * 1.5f, 0}, {0.5f, 0.5f, 0.5f});
        c.gameObject().AddComponent<Rigidbody>();
    }
    for (int i = 0; i < 50; ++i) w.engine->Frame(1.0f / 60.0f);
    const auto allocations = bench::AllocationCount();
    // Steps physics alone, without the rest of a frame.
    for (auto _ : state) w.physics->FixedStep(0.02f);
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(bench::AllocationCount() - allocations),
                                                  benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FixedStep500)->Unit(benchmark::kMicrosecond);

}  // namespace
