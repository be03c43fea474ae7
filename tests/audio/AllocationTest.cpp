// Counts heap allocations in steady-state frames with sound playing. Replaces the global operator new, so it
// runs in its own binary.
#include <gtest/gtest.h>

#include "platform/audio/AudioComponents.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "support/AllocationCounter.h"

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
        long before = hush::test::AllocationCount();
        for (int i = 0; i < 300; ++i) {
            for (hush::AudioSource* s : sources) s->transform().Translate({0.01f, 0, 0.02f});
            if (i % 40 == 0) sources[0]->PlayOneShot("footstep1");  // a footstep now and then
            engine.Frame(1.0f / 60.0f);
        }
        EXPECT_EQ(hush::test::AllocationCount() - before, 0);
        EXPECT_TRUE(sources[3]->isPlaying());
    }
}
