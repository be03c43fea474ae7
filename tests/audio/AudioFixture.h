/*
 * Gives sound tests an engine whose audio system needs no device, with the audio components
 * registered before a scene can name them. Tests take clip lengths from the sound bank, so their
 * timing follows the real clips.
 */
#pragma once
// A headless engine with the audio system, for tests that play sounds and check what a player would hear.
#include "platform/audio/AudioComponents.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/OneShotSound.h"
#include "platform/audio/SoundBank.h"
#include "support/EngineFixture.h"

namespace hush::test {

class AudioFixture : public EngineFixture {
protected:
    AudioFixture() {
        RegisterAudioComponents();
        // The master volume is static and outlives the engine, so it is set to 1 before and after
        // each test.
        AudioListener::SetVolume(1);
        system_ = &engine().AddSystem(std::make_unique<AudioSystem>(AudioMode::Headless));
    }
    ~AudioFixture() override { AudioListener::SetVolume(1); }

    AudioSource& SourceOf(std::string_view object) {
        AudioSource* s = Get(object).GetComponent<AudioSource>();
        EXPECT_NE(s, nullptr) << object << " has no AudioSource";
        return *s;
    }
    float ClipLength(std::string_view clip) {
        const AudioClip* c = SoundBank::Instance().Get(clip);
        EXPECT_NE(c, nullptr) << clip;
        return c ? c->length() : 0;
    }

    // Owned by the engine.
    AudioSystem* system_ = nullptr;
};

}  // namespace hush::test
