// Cost of sound: a frame with many playing positional sources (headless and through OpenAL's device, the
// null backend in CI), and synthesising a second of voice, the most expensive recipe step.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/audio/AudioComponents.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Synth.h"
#include "platform/core/Engine.h"

namespace {

// The first argument is the number of sources; a nonzero second one asks for AudioMode::Auto
// instead of Headless.
void BM_FrameWithPlayingSources(benchmark::State& state) {
    hush::RegisterAudioComponents();
    hush::Engine engine(std::filesystem::temp_directory_path());
    const auto mode = state.range(1) ? hush::AudioMode::Auto : hush::AudioMode::Headless;
    hush::AudioSystem& audio = engine.AddSystem(std::make_unique<hush::AudioSystem>(mode));
    engine.CreateObject("Ears").AddComponent<hush::AudioListener>();
    const char* clips[] = {"stepsHuman", "stepsDog", "carEngine", "radioTune", "wind", "drag"};
    for (int i = 0; i < state.range(0); ++i) {
        hush::GameObject& o = engine.CreateObject("Source" + std::to_string(i));
        // Rows of eight, 3 units apart: source 10 lands at x = 6, z = 3.
        o.transform.SetPosition({float(i % 8) * 3, 0, float(i / 8) * 3});
        hush::AudioSource& s = o.AddComponent<hush::AudioSource>();
        s.clip = clips[i % 6];
        // Looping keeps the clips from running out, so the load does not fade however long the
        // measurement lasts.
        s.loop = true;
        s.spatialBlend = 1;
        s.Play();
    }
    engine.RunFrames(10);
    for (auto _ : state) engine.Frame(1.0f / 60.0f);
    // The label comes from the system itself, not from the argument, so it shows whether Auto
    // really got a device.
    state.SetLabel(audio.hasDevice() ? "device" : "headless");
}
BENCHMARK(BM_FrameWithPlayingSources)->Args({16, 0})->Args({16, 1})->Args({64, 0});

void BM_SynthesiseOneSecondOfVoice(benchmark::State& state) {
    hush::synth::VoiceShape v;
    v.seconds = 1.0f;
    // The shape is set up once, outside the timing; DoNotOptimize keeps the compiler from dropping
    // a result that nothing reads.
    for (auto _ : state) benchmark::DoNotOptimize(hush::synth::Voice(v));
}
BENCHMARK(BM_SynthesiseOneSecondOfVoice);

}  // namespace
