// A headless frame of the shipped house with both hunters at work: the grandmother patrolling and
// searching, the grandfather sent out from his chair again each time he is home, and each of them casting
// the sight ray at a player who stands in the basement (within range, out of sight). Logic, physics,
// navigation and the headless audio and input of one frame, and the heap allocations per frame (the few
// left come from Bullet's broadphase tree as the walking capsules move between its nodes).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "antagonists/DogGrandpa.h"
#include "antagonists/HumanMa.h"
#include "antagonists/HumanPa.h"
#include "main/GameSetup.h"
#include "physics/AllocCount.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/CharacterBody.h"
#include "state/VariblesGlobal.h"
#include "world/Door.h"

namespace {

namespace fs = std::filesystem;
using namespace hush;

// Where the grandfather is sent each time he sits down again: the kitchen, a walk through the hall.
constexpr Vector3 kKitchen{-81.0f, 0.0f, -86.5f};

void BM_HouseFrameWithBothHunters(benchmark::State& state) {
    std::random_device rd;
    const fs::path data = fs::temp_directory_path() / ("hush-bench-house-" + std::to_string(rd()));
    Application::SetDataDir(data);
    Log::SetEcho(false);
    RegisterAllClasses();
    {
        Engine engine;
        LaunchOptions options;
        options.headless = true;
        InstallSystems(engine, options);
        VariblesGlobal::GameMode = 1;
        if (!engine.LoadSceneNow("game").ok()) {
            state.SkipWithError("the house does not load");
            return;
        }
        GameObject* player = engine.Find("FPSController");
        auto* body = player->GetComponent<CharacterBody>();
        body->SetEnabled(false);
        player->transform.SetPosition({-93.0f, -2.05f, -97.0f});
        body->SetEnabled(true);
        const bool hunters = state.range(0) != 0;
        if (!hunters) {  // the same frame without them: what they add is the difference
            engine.Find("GrandMA")->SetActive(false);
            engine.Find("GrandPA")->SetActive(false);
        }
        auto sendOut = [hunters] {
            if (hunters && HumanPa::CameraPosition) HumanPa::PositionGo = kKitchen;
        };
        for (int i = 0; i < 600; ++i) {
            sendOut();
            engine.Frame(1.0f / 60.0f);
        }
        Log::Clear();
        int seen = 0, walking = 0;
        const auto allocations = bench::AllocationCount();
        for (auto _ : state) {
            sendOut();
            engine.Frame(1.0f / 60.0f);
            seen += VariblesGlobal::MaSee + VariblesGlobal::PaSee;
            if (hunters) walking += engine.Find("GrandMA")->GetComponent<HumanMa>()->AnimT2 == "walk";
            if (Log::Entries().size() > 64) Log::Clear();
        }
        state.counters["allocs"] = benchmark::Counter(static_cast<double>(bench::AllocationCount() - allocations),
                                                      benchmark::Counter::kAvgIterations);
        state.counters["seen"] = benchmark::Counter(seen, benchmark::Counter::kAvgIterations);
        state.counters["walking"] = benchmark::Counter(walking, benchmark::Counter::kAvgIterations);
    }
    std::error_code ec;
    fs::remove_all(data, ec);
}
BENCHMARK(BM_HouseFrameWithBothHunters)->Arg(1)->Arg(0)->ArgName("hunters")->Unit(benchmark::kMicrosecond);

// The same house with the village dog let loose in it as well (released, its shed open, so it runs between
// four of the grandmother's spots at full speed and casts its sight ray every frame): what the dog adds to
// a frame of two hunters, and whether it allocates.
void BM_HouseFrameWithTheDog(benchmark::State& state) {
    std::random_device rd;
    const fs::path data = fs::temp_directory_path() / ("hush-bench-dog-" + std::to_string(rd()));
    Application::SetDataDir(data);
    Log::SetEcho(false);
    RegisterAllClasses();
    {
        Engine engine;
        LaunchOptions options;
        options.headless = true;
        InstallSystems(engine, options);
        VariblesGlobal::GameMode = 1;
        if (!engine.LoadSceneNow("game").ok()) {
            state.SkipWithError("the house does not load");
            return;
        }
        GameObject* player = engine.Find("FPSController");
        auto* body = player->GetComponent<CharacterBody>();
        body->SetEnabled(false);
        player->transform.SetPosition({-93.0f, -2.05f, -97.0f});
        body->SetEnabled(true);
        const bool dog = state.range(0) != 0;
        if (dog) {
            const char* spots[] = {"table45", "ChairMainRoom", "kitchenFridge", "sideTable_4"};
            for (int i = 0; i < 4; ++i) {
                GameObject* spot = engine.Find(spots[i]);
                if (!spot) return state.SkipWithError("a patrol spot of the house is missing");
                engine.CreateObject("DogPos" + std::to_string(i)).transform.SetPosition(spot->transform.position());
            }
            engine.CreateObject("doorKeyDark").AddComponent<Door>();
            engine.CreateObject("gm_meat").transform.SetPosition({0, -50, 0});
            GameObject* start = engine.Find("table45");
            if (!engine.Instantiate("Hunters/DogGrandPa", start->transform.position(), Quaternion::identity()))
                return state.SkipWithError("the dog does not load");
        }
        engine.Frame(1.0f / 60.0f);
        VariblesGlobal::game2_PosGrandPA = 1;  // released from the grandfather's side
        for (int i = 0; i < 600; ++i) engine.Frame(1.0f / 60.0f);
        Log::Clear();
        int walking = 0;
        const auto allocations = bench::AllocationCount();
        for (auto _ : state) {
            engine.Frame(1.0f / 60.0f);
            if (dog) walking += engine.Find("DogGrandPa")->GetComponent<DogGrandpa>()->State == 0;
            if (Log::Entries().size() > 64) Log::Clear();
        }
        state.counters["allocs"] = benchmark::Counter(static_cast<double>(bench::AllocationCount() - allocations),
                                                      benchmark::Counter::kAvgIterations);
        state.counters["dogWalking"] = benchmark::Counter(walking, benchmark::Counter::kAvgIterations);
    }
    std::error_code ec;
    fs::remove_all(data, ec);
}
BENCHMARK(BM_HouseFrameWithTheDog)->Arg(1)->Arg(0)->ArgName("dog")->Unit(benchmark::kMicrosecond);

}  // namespace
