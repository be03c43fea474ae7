/*
 * Holds the process-wide volume levels and enters or removes listeners in the AudioSystem as they
 * are switched on and off. The levels are file-level variables, so they need no listener to exist.
 */
#include "platform/audio/AudioListener.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"

namespace hush {

namespace {
float g_masterVolume = 1;
float g_mixMaster = 1, g_mixEffects = 1, g_mixMusic = 1;
}

float AudioListener::volume() { return g_masterVolume; }
void AudioListener::SetVolume(float volume) { g_masterVolume = std::clamp(volume, 0.0f, 1.0f); }

void AudioListener::SetMix(float master, float effects, float music) {
    g_mixMaster = std::clamp(master, 0.0f, 1.0f);
    g_mixEffects = std::clamp(effects, 0.0f, 1.0f);
    g_mixMusic = std::clamp(music, 0.0f, 1.0f);
}

// With master 0.5 and music 0.4 the music bus gets 0.2, whatever the effects level is.
float AudioListener::MixGain(bool musicBus) { return g_mixMaster * (musicBus ? g_mixMusic : g_mixEffects); }

void AudioListener::OnEnable() {
    if (AudioSystem* s = engine().GetSystem<AudioSystem>()) s->AddListener(*this);
}

void AudioListener::OnDisable() {
    if (AudioSystem* s = engine().GetSystem<AudioSystem>()) s->RemoveListener(*this);
}

}  // namespace hush
