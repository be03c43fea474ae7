#include "platform/audio/AudioListener.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"

namespace hush {

namespace {
float g_masterVolume = 1;
}

float AudioListener::volume() { return g_masterVolume; }
void AudioListener::SetVolume(float volume) { g_masterVolume = std::clamp(volume, 0.0f, 1.0f); }

void AudioListener::OnEnable() {
    if (AudioSystem* s = engine().GetSystem<AudioSystem>()) s->AddListener(*this);
}

void AudioListener::OnDisable() {
    if (AudioSystem* s = engine().GetSystem<AudioSystem>()) s->RemoveListener(*this);
}

}  // namespace hush
