/*
 * Runs the play clock of a sound source and its one-shots. Play and PlayOneShot fill a voice and
 * mark it for restart, LateUpdate moves the active voices on and ends them, and the AudioSystem
 * reads the same voices to drive OpenAL. Voice 0 is the main clip, the others are one-shots. An
 * active voice has a clip, which the code relies on when it asks for the length.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/OneShotSound.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace hush {

float DistanceGain(float distance, float minDistance, float maxDistance) {
    // The floor keeps the division away from zero, and the inner max below keeps clamp's bounds in
    // order. For minDistance 2 and maxDistance 500, a distance of 10 gives 0.2 and a distance of
    // 1000 gives 0.004.
    minDistance = std::max(minDistance, 1e-4f);
    float d = std::clamp(distance, minDistance, std::max(minDistance, maxDistance));
    return minDistance / d;
}

void AudioSource::OnEnable() {
    system_ = engine().GetSystem<AudioSystem>();
    if (system_) system_->Add(*this);
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    // Stopping comes first, then Remove hands back the OpenAL sources while system_ is still set.
    Stop();
    if (system_) system_->Remove(*this);
    system_ = nullptr;
}

std::string AudioSource::ValidateSceneValues() const {
    if (volume < 0 || volume > 1) return Str("volume ", volume, " is outside 0..1");
    if (spatialBlend < 0 || spatialBlend > 1) return Str("spatialBlend ", spatialBlend, " is outside 0..1");
    if (minDistance <= 0) return Str("minDistance ", minDistance, " must be above 0");
    if (maxDistance < minDistance) return Str("maxDistance ", maxDistance, " is below minDistance ", minDistance);
    if (pitch <= 0) return Str("pitch ", pitch, " must be above 0");
    return {};
}

const AudioClip* AudioSource::Resolve(std::string_view name) {
    if (name.empty()) return nullptr;
    const AudioClip* c = SoundBank::Instance().Get(name);
    if (!c && warnedClip_ != name) {
        warnedClip_ = std::string(name);
        Log::Error(Str("AudioSource on \"", gameObject().name, "\": unknown clip \"", name, "\"; it stays silent"));
    }
    return c;
}

namespace {
AudioSource::CaptionListener& CaptionHook() {
    // A local static is built on first use, so a listener can be set during the start-up of other
    // statics.
    static AudioSource::CaptionListener hook;
    return hook;
}
}  // namespace

void AudioSource::SetCaptionListener(CaptionListener listener) { CaptionHook() = std::move(listener); }

void AudioSource::Announce(std::string_view clipName) const {
    if (CaptionHook()) CaptionHook()(*this, clipName);
}

void AudioSource::Play() {
    Voice& v = voices_[0];
    // Everything is reset except the OpenAL source, whose handle would otherwise be lost and never
    // go back to the pool.
    v = Voice{.alSource = v.alSource};
    v.clip = Resolve(clip);
    // The clip is resolved before this test, so clipData and SetTime work on a disabled source
    // too.
    if (!v.clip || !isActiveAndEnabled()) return;
    v.loop = loop;
    v.active = true;
    v.restart = true;
    Announce(clip);
}

void AudioSource::Stop() {
    for (Voice& v : voices_) {
        // The OpenAL source stays with the voice until the AudioSystem next sees it inactive and
        // releases it.
        v.active = false;
        v.paused = false;
        v.time = 0;
    }
}

void AudioSource::Pause() {
    for (Voice& v : voices_)
        if (v.active) v.paused = true;
}

void AudioSource::UnPause() {
    for (Voice& v : voices_) v.paused = false;
}

void AudioSource::PlayOneShot(std::string_view clipName, float volumeScale) {
    const AudioClip* c = Resolve(clipName);
    if (!c || !isActiveAndEnabled()) return;
    // A free slot, else the one-shot closest to its end.
    Voice* slot = nullptr;
    for (int i = 1; i < kMaxVoices; ++i) {
        Voice& v = voices_[static_cast<size_t>(i)];
        if (!v.active) {
            slot = &v;
            break;
        }
        // Progress is compared as a share of the length: 1.8 s into a 2 s clip (0.9) is replaced
        // before 5 s into a 10 s clip (0.5).
        if (!slot || v.time / v.clip->length() > slot->time / slot->clip->length()) slot = &v;
    }
    unsigned al = slot->alSource;
    *slot = Voice{.clip = c, .gain = std::max(0.0f, volumeScale), .active = true, .restart = true, .alSource = al};
    Announce(clipName);
}

bool AudioSource::isPlaying() const {
    for (const Voice& v : voices_)
        if (v.active && !v.paused) return true;
    return false;
}

void AudioSource::SetTime(float seconds) {
    Voice& v = voices_[0];
    if (!v.clip) return;
    v.time = std::clamp(seconds, 0.0f, v.clip->length());
    // An active voice needs the flag to make OpenAL seek; an inactive one just keeps the position,
    // and Play resets it to 0.
    v.restart = v.active;
}

bool AudioSource::Advancing() const { return ignorePause || Time::timeScale() > 0; }

void AudioSource::LateUpdate() {
    // Copied each frame, even while time stands still, so a change of the field reaches a clip
    // already playing.
    voices_[0].loop = loop;
    if (!Advancing()) return;
    // Unscaled time, so slow motion does not slow the sound.
    const float dt = Time::unscaledDeltaTime() * pitch;
    bool wasPlaying = false, playing = false;
    for (Voice& v : voices_) {
        if (!v.active) continue;
        wasPlaying = true;
        if (!v.paused) {
            v.time += dt;
            const float length = v.clip->length();
            if (v.time >= length) {
                if (v.loop && length > 0) {
                    // The overshoot is kept: 2.1 s in a 2 s loop goes on from 0.1 s.
                    v.time = std::fmod(v.time, length);
                } else {
                    v.active = false;
                    v.time = 0;
                }
            }
        }
        playing = playing || v.active;
    }
    // Paused voices are still active and so hold this back. It fires in the frame the last voice
    // runs out; Stop clears the voices outside this loop, so it does not lead here.
    if (wasPlaying && !playing && endListener_) endListener_->ClipEnded();
}

float AudioSource::AudibleGain(Vector3 listenerPosition) const {
    if (mute) return 0;
    float d = Vector3::Distance(transform().position(), listenerPosition);
    float attenuation = DistanceGain(d, minDistance, maxDistance);
    float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
    // With volume 0.8, blend 0.5 and attenuation 0.2 this is 0.8 × (0.5 + 0.1) = 0.48, before the
    // master volume and the mix.
    return std::clamp(volume, 0.0f, 1.0f) * (1.0f - blend + blend * attenuation) * AudioListener::volume() *
           AudioListener::MixGain(music);
}

}  // namespace hush
