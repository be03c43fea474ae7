// The village "game2" as a player runs it, headless (logic, physics, navigation; no drawing): a frame after
// the fly-in with the grandmother, the grandfather and the dog all hunting (released, the dog on patrol),
// the allocations such a frame makes, and the cold load of the village with its navigation mesh.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "main/CommandLine.h"
#include "main/GameSetup.h"
#include "physics/AllocCount.h"
#include "platform/app/Application.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/CharacterBody.h"
#include "state/VariblesGlobal.h"
#include "world/Door.h"

using namespace hush;
namespace fs = std::filesystem;

namespace {

const char* const kHunters[] = {"GrandMA", "GrandPA", "DogGrandPa"};

const char* AssetsRoot() {
    const char* assets = std::getenv("HUSH_ASSETS");
    return assets ? assets : "assets";
}

struct Village {
    Village() {
        std::random_device rd;
        data = fs::temp_directory_path() / ("hush-bench-village-" + std::to_string(rd()));
        fs::create_directories(data);
        Application::SetDataDir(data);
        Log::SetEcho(false);
        RegisterAllClasses();
    }
    ~Village() {
        engine.reset();
        std::error_code ec;
        fs::remove_all(data, ec);
    }
    void NewEngine() {
        engine.reset();
        engine = std::make_unique<Engine>(AssetsRoot());
        LaunchOptions options;
        options.headless = true;
        InstallSystems(*engine, options);
    }
    fs::path data;
    std::unique_ptr<Engine> engine;
};

// Puts the player somewhere no hunter stands within 8 m (the spots tried in turn), so that a catch does not
// end the measured play; returns false when every spot is taken.
bool KeepClear(Engine& engine, GameObject& player) {
    static const Vector3 spots[] = {{0, 0.95f, -22}, {30, 0.95f, -8}, {-30, 0.95f, -20}, {-8, 0.95f, 14}, {34, 0.95f, 6}};
    auto nearest = [&](Vector3 p) {
        float best = 1e9f;
        for (const char* name : kHunters)
            if (GameObject* h = engine.Find(name)) best = std::min(best, Vector3::Distance(h->transform.position(), p));
        return best;
    };
    if (nearest(player.transform.position()) > 8) return true;
    for (Vector3 s : spots)
        if (nearest(s) > 12) {
            auto* body = player.GetComponent<CharacterBody>();
            if (body) body->SetEnabled(false);
            player.transform.SetPosition(s);
            if (body) body->SetEnabled(true);
            return true;
        }
    return false;
}

void BM_VillageFrame(benchmark::State& state) {
    Village v;
    v.NewEngine();
    Engine& engine = *v.engine;
    VariblesGlobal::GameMode = static_cast<int>(state.range(0));
    if (Result<void> r = engine.LoadSceneNow("game2"); !r) return state.SkipWithError(r.error().c_str());
    // Past the fly-in; the grandfather's walk released the dog, and the dark shed is open (all four spots).
    for (int i = 0; i < 18 * 60; ++i) engine.Frame(1.0f / 60.0f);
    VariblesGlobal::game2_PosGrandPA = 1;
    if (GameObject* shed = engine.Find("doorKeyDark"); shed && shed->GetComponent<Door>()) shed->GetComponent<Door>()->Lock = false;
    GameObject* player = engine.Find("FPSController");
    if (!player) return state.SkipWithError("no player");
    int hunters = 0;
    for (const char* name : kHunters) hunters += engine.Find(name) != nullptr;
    if (hunters != 3) return state.SkipWithError("a hunter is missing");
    input::InputSystem& input = input::InputSystem::Of(engine);
    input.SetScriptedMove({0, 1});
    // A minute of hunting first, so the hunters' paths, the physics' pairs and the engine's lists have grown
    // to their size; every clip is made once (the bank keeps it for the life of the process), as a session
    // soon does when the player walks past each sound.
    for (const std::string& clip : SoundBank::Instance().Names()) SoundBank::Instance().Get(clip);
    for (int i = 0; i < 60 * 60; ++i) {
        engine.Frame(1.0f / 60.0f);
        if (i % 30 == 0) KeepClear(engine, *player);
    }
    Log::Clear();
    long frame = 0, allocatingFrames = 0, quietAllocatingFrames = 0, moves = 0;
    bool justMoved = false;  // the frame after the bench moved the player re-inserts its body
    size_t made = engine.instantiations().size(), logged = Log::Entries().size(), alive = engine.objects().size();
    const auto allocations = bench::AllocationCount();
    auto before = allocations;
    for (auto _ : state) {
        if (++frame % 90 == 0) input.InjectLook({70, 0});
        engine.Frame(1.0f / 60.0f);
        const auto now = bench::AllocationCount();
        // A frame that places or removes a prefab (a bark, a laugh, a door's sound) or writes a line to the log
        // (a hunter's "111" on first sight) is an event; any other that allocates is a steady frame that
        // should not.
        const bool event = engine.instantiations().size() != made || Log::Entries().size() != logged ||
                           engine.objects().size() != alive;
        made = engine.instantiations().size();
        logged = Log::Entries().size();
        alive = engine.objects().size();
        if (now != before && !justMoved) ++(event ? allocatingFrames : quietAllocatingFrames);
        justMoved = false;
        if (frame % 30 == 0) {
            state.PauseTiming();
            const Vector3 was = player->transform.position();
            if (!KeepClear(engine, *player)) state.SkipWithError("the hunters stand on every clear spot");
            justMoved = player->transform.position() != was;
            moves += justMoved;
            state.ResumeTiming();
        }
        before = bench::AllocationCount();
    }
    state.counters["hunters"] = hunters;
    state.counters["allocsPerFrame"] = benchmark::Counter(static_cast<double>(bench::AllocationCount() - allocations),
                                                          benchmark::Counter::kAvgIterations);
    state.counters["eventFramesAllocPer1000"] = 1000.0 * static_cast<double>(allocatingFrames) / static_cast<double>(frame);
    state.counters["steadyFramesAllocPer1000"] = 1000.0 * static_cast<double>(quietAllocatingFrames) / static_cast<double>(frame);
    state.counters["playerMovedClear"] = static_cast<double>(moves);
    if (engine.activeSceneName() != "game2") state.SkipWithError("the scene changed while measuring");
}
BENCHMARK(BM_VillageFrame)->Arg(1)->Arg(2)->ArgName("mode")->Unit(benchmark::kMicrosecond);

// Cold: a fresh engine and an empty navmesh cache, as on the first start of the village.
void BM_VillageColdLoad(benchmark::State& state) {
    Village v;
    for (auto _ : state) {
        state.PauseTiming();
        v.NewEngine();
        std::error_code ec;
        fs::remove_all(Application::cachePath() / "navcache", ec);
        state.ResumeTiming();
        if (Result<void> r = v.engine->LoadSceneNow("game2"); !r) return state.SkipWithError(r.error().c_str());
    }
}
BENCHMARK(BM_VillageColdLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
