// Renderer costs on Mesa llvmpipe: a 2,000-primitive scene at 1280 × 720, the glyph cache for the seven
// languages, the generated textures, and start-up to the first drawn frame of the test room.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "menus/TextSets.h"
#include "platform/audio/AudioComponents.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Offscreen.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/TextureGen.h"
#include "platform/ui/UiComponents.h"

using namespace hush;

namespace {

// A house-like block of 2,000 primitives around a camera standing inside it, lit by a dozen lamps.
void BuildCity(Engine& e, int count) {
    // The fixed seed makes the scene repeatable. Every value comes from this one sequence, so
    // adding, removing or moving a call to next() changes everything placed after it.
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        // The product overflows on purpose: unsigned arithmetic wraps at 32 bits.
        seed = seed * 1664525u + 1013904223u;
        // Drops the low 8 bits, the least random ones in such a generator, and divides the
        // remaining 24 by 2 to the power of 24. The result is at least 0 and below 1, and a float
        // holds it exactly.
        return static_cast<float>(seed >> 8) / 16777216.0f;
    };
    // "box" is listed three times to make about three in seven objects boxes.
    const char* primitives[] = {"box", "box", "box", "cylinder", "sphere", "capsule", "quad"};
    const char* textures[] = {"wood", "plaster", "wallpaper", "brick", "tiles", "metal", "fabric", "none"};
    GameObject& cam = e.CreateObject("Cam");
    cam.tag = "MainCamera";
    cam.transform.SetPosition({0, 1.6f, 0});
    cam.transform.SetEulerAngles({10, 20, 0});
    cam.AddComponent<Camera>();
    GameObject& env = e.CreateObject("Env");
    env.AddComponent<RenderSettings>();
    GameObject& floor = e.CreateObject("Floor");
    floor.transform.SetLocalScale({8, 1, 8});
    floor.AddComponent<MeshRenderer>().primitive = "plane";
    // One less than the count, because the floor is already one of the primitives.
    for (int i = 0; i < count - 1; ++i) {
        GameObject& o = e.CreateObject("P");
        // Spreads x from -20 to 20, y from 0 to 3 and z from -10 to 40, so more of the block lies
        // on the positive z side of the camera.
        o.transform.SetPosition({next() * 40 - 20, next() * 3, next() * 50 - 10});
        o.transform.SetEulerAngles({0, next() * 360, 0});
        float s = 0.3f + next() * 1.5f;
        o.transform.SetLocalScale({s, 0.3f + next() * 2, s});
        auto& m = o.AddComponent<MeshRenderer>();
        // The 7 here and the 8 below are the lengths of the two tables and must change with them.
        m.primitive = primitives[static_cast<int>(next() * 7) % 7];
        m.texture = textures[static_cast<int>(next() * 8) % 8];
        m.color = {0.5f + next() * 0.5f, 0.5f + next() * 0.5f, 0.5f + next() * 0.5f, 1};
    }
    for (int i = 0; i < 12; ++i) {
        GameObject& l = e.CreateObject("Lamp");
        // The lamps continue the same sequence, so their places differ between primitive counts.
        l.transform.SetPosition({next() * 30 - 15, 2.5f, next() * 30});
        auto& light = l.AddComponent<Light>();
        light.range = 8;
        light.color = {1, 0.8f, 0.6f, 1};
    }
}

// On failure the benchmark is already marked as skipped; the caller only has to return.
bool Offscreen(benchmark::State& state) {
    if (Result<void> r = EnsureOffscreenContext(); !r) {
        state.SkipWithError(r.error().c_str());
        return false;
    }
    return true;
}

void BM_Render2000PrimitivesAt1280x720(benchmark::State& state) {
    RegisterRenderComponents();
    if (!Offscreen(state)) return;
    Engine engine(std::filesystem::temp_directory_path());
    BuildCity(engine, static_cast<int>(state.range(0)));
    RenderSystem& rs = RenderSystem::Of(engine);
    auto target = RenderTarget::Create(1280, 720);
    if (!target) {
        state.SkipWithError(target.error().c_str());
        return;
    }
    rs.SetTarget(target.value().get());
    for (int i = 0; i < 3; ++i) rs.Render();  // textures made, caches warm
    // Waits for the warm-up drawing, which would otherwise run into the first timed frame.
    RenderSystem::Finish();
    for (auto _ : state) {
        rs.Render();
        // Without this wait the time could cover only the issuing of the draw calls and not the
        // drawing itself.
        RenderSystem::Finish();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawCalls"] = rs.stats().drawCalls;
    state.counters["drawn"] = rs.stats().instances;
    // The target is declared after the engine and so is destroyed before it; detaching it here
    // leaves the render system no dangling pointer.
    rs.SetTarget(nullptr);
}
// Wall time is used because llvmpipe rasterises on threads of its own, which the main thread's CPU
// time would miss.
BENCHMARK(BM_Render2000PrimitivesAt1280x720)->Arg(2)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GlyphCacheForSevenLanguages(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        // A new font in each round starts with an empty glyph cache. Opening the two font files
        // happens while the clock is stopped.
        Font font;
        font.AddFace("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        font.AddFace("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
        state.ResumeTiming();
        for (const LanguageSet& set : LanguageSets())
            for (const TextEntry& t : set.entries) font.Prepare(t.text, 36);
        benchmark::DoNotOptimize(font.cachedGlyphCount());
        state.counters["glyphs"] = static_cast<double>(font.cachedGlyphCount());
    }
}
BENCHMARK(BM_GlyphCacheForSevenLanguages)->Unit(benchmark::kMillisecond);

// One iteration generates the whole set of textures at size 256. Handing over the pixel pointer
// keeps the compiler from dropping the unused results.
void BM_GenerateEveryTexture(benchmark::State& state) {
    for (auto _ : state)
        for (std::string_view name : TextureNames()) benchmark::DoNotOptimize(GenerateTexture(name, 256).rgba.data());
}
BENCHMARK(BM_GenerateEveryTexture)->Unit(benchmark::kMillisecond);


}  // namespace
