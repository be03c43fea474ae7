// Counts heap allocations in steady-state frames with sound playing. Replaces the global operator new, so it
// runs in its own binary.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/audio/AudioComponents.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"

namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t n) {
    ++g_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

TEST(AudioAllocation, SteadyFramesWithMovingLoopingSourcesAllocateNothing) {
    for (hush::AudioMode mode : {hush::AudioMode::Headless, hush::AudioMode::Auto}) {
        hush::RegisterAudioComponents();
        hush::Engine engine(std::filesystem::temp_directory_path());
        engine.AddSystem(std::make_unique<hush::AudioSystem>(mode));
        engine.CreateObject("Ears").AddComponent<hush::AudioListener>();
        std::vector<hush::AudioSource*> sources;
        for (const char* clip : {"stepsHuman", "stepsDog", "carEngine", "radioTune"}) {
            hush::AudioSource& s = engine.CreateObject(clip).AddComponent<hush::AudioSource>();
            s.clip = clip;
            s.loop = true;
            s.spatialBlend = 1;
            s.Play();
            sources.push_back(&s);
        }
        sources[0]->PlayOneShot("footstep1");  // its first use makes the clip and its AL buffer
        engine.RunFrames(30);
        long before = g_allocations.load();
        for (int i = 0; i < 300; ++i) {
            for (hush::AudioSource* s : sources) s->transform().Translate({0.01f, 0, 0.02f});
            if (i % 40 == 0) sources[0]->PlayOneShot("footstep1");  // a footstep now and then
            engine.Frame(1.0f / 60.0f);
        }
        EXPECT_EQ(g_allocations.load() - before, 0);
        EXPECT_TRUE(sources[3]->isPlaying());
    }
}
