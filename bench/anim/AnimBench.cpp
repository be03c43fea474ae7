// Animation costs: one pose worked out from its rig file, and frames of figures walking while a film
// moves the camera along a path and keeps it on one of them.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "physics/AllocCount.h"
#include "platform/anim/Animator.h"
#include "platform/anim/Sequence.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

using namespace hush;

namespace {

void BM_HumanWalkPose(benchmark::State& state) {
    Log::SetEcho(false);
    const RigInfo* rig = FindRig("human");
    if (!rig) {
        state.SkipWithError("no human rig");
        return;
    }
    // flags and flagPose run in parallel: the position of "walk" in the first picks its pose in
    // the second. The index is valid only for a rig that lists this flag.
    const int walk = rig->flagPose[static_cast<size_t>(std::find(rig->flags.begin(), rig->flags.end(), "walk") - rig->flags.begin())];
    // One entry per rig part, because EvaluatePose gets bare pointers without a length. Allocated
    // before the loop to stay out of the timing.
    std::vector<Vector3> rest(rig->parts.size());
    std::vector<PartPose> out(rig->parts.size());
    float t = 0;
    for (auto _ : state) {
        // Time advances a sixtieth of a second per iteration, so the loop samples changing moments
        // of the walk.
        EvaluatePose(*rig, walk, t += 1.0f / 60, rest.data(), out.data());
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_HumanWalkPose);

// Arg: figures. Each is a human rig walking; the film flies the camera through four points and looks at
// the first figure.
void BM_FiguresAndAFilm(benchmark::State& state) {
    Log::SetEcho(false);
    RegisterAnimComponents();
    const auto root = std::filesystem::temp_directory_path() / ("hush-anim-bench-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(root / "scenes");
    // The steps refer to objects by name; Figure0 comes from the loop below, so the look step
    // needs an Arg of at least 1.
    std::string objects = R"({"name": "Camera"}, {"name": "P1", "position": [10, 2, 0]}, {"name": "P2", "position": [10, 2, 10]},
      {"name": "P3", "position": [0, 2, 10]}, {"name": "P4", "position": [0, 2, 0]},
      {"name": "Film", "sequence": {"steps": ["0 path 1000 Camera P1 P2 P3 P4", "0 look 0 Camera Figure0"]}})";
    for (int i = 0; i < state.range(0); ++i)
        objects += R"(, {"name": "Figure)" + std::to_string(i) + R"(", "position": [)" + std::to_string(i) + R"(, 0, 5],
          "animator": {"rig": "human"}, "children": [{"name": "Hips", "position": [0, 0.9, 0], "children": [
            {"name": "Spine", "children": [{"name": "Head"}, {"name": "ArmL"}, {"name": "ArmR"}]},
            {"name": "LegL"}, {"name": "LegR"}]}]})";
    // The temporary stream closes at the end of this statement, so the scene is written out before
    // the engine reads it.
    std::ofstream(root / "scenes" / "film.json") << R"({"objects": [)" + objects + "]}";
    {
        // The engine has its own block so that it is destroyed before its root folder is deleted;
        // a failed load reaches that deletion too.
        Engine engine(root);
        if (!engine.LoadSceneNow("film").ok()) {
            state.SkipWithError("the scene did not load");
        } else {
            for (const auto& o : engine.objects())
                if (Animator* a = o->GetComponent<Animator>()) a->SetBool("walk", true);
            engine.Find("Film")->GetComponent<Sequence>()->Play();
            // These untimed frames run before the allocation count is taken, which keeps their
            // allocations out of "allocs".
            engine.RunFrames(30);
            const auto allocations = bench::AllocationCount();
            for (auto _ : state) engine.Frame(1.0f / 60.0f);
            // Averaged over the iterations: 50 allocations in 100 frames show as 0.5.
            state.counters["allocs"] = benchmark::Counter(static_cast<double>(bench::AllocationCount() - allocations),
                                                          benchmark::Counter::kAvgIterations);
        }
    }
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_FiguresAndAFilm)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace


