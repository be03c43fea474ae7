/*
 * Mirrors the voices of the registered sources into OpenAL once per LateFrame, from the point of
 * view of the current listener. A voice borrows an OpenAL source from a limited pool while it is
 * active and gives it back afterwards. Positions and endings are decided by the AudioSource clock
 * and not read back from OpenAL. A null al_ means silent running: sources and listeners are still
 * tracked and AudibleGain still answers, but no OpenAL call is made.
 */
#include "platform/audio/AudioSystem.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <map>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/Log.h"

namespace hush {

namespace {
constexpr int kMaxAlSources = 32;

// Our frame is left-handed (+Z forward), OpenAL's right-handed: mirroring Z keeps left and right where they are.
void ToAl(Vector3 v, ALfloat out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}
}  // namespace

// Owns the device, the context, the source pool and one buffer per clip. The destructor also
// handles a half-finished setup, since the constructor drops this object when the context fails.
struct AudioSystem::Al {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::vector<ALuint> freeSources;
    int createdSources = 0;
    bool warnedFull = false;
    std::map<const AudioClip*, ALuint> buffers;

    ~Al() {
        // The al calls act on the current context, so it is set before the deletions and unset
        // before it is destroyed. Sources go before buffers, because OpenAL refuses to delete a
        // buffer still attached to a source.
        alcMakeContextCurrent(context);
        for (ALuint s : freeSources) alDeleteSources(1, &s);
        for (auto& [clip, buffer] : buffers) alDeleteBuffers(1, &buffer);
        alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
    }

    // Returns 0 when no source can be had; the voice then stays silent and Mirror asks again next
    // frame. Sources are created on demand and reused, up to the limit.
    ALuint Acquire() {
        if (freeSources.empty()) {
            if (createdSources >= kMaxAlSources) {
                if (!warnedFull) Log::Warning(Str("audio: more than ", kMaxAlSources, " sounds at once; the extra ones are silent"));
                warnedFull = true;
                return 0;
            }
            ALuint s = 0;
            alGenSources(1, &s);
            if (alGetError() != AL_NO_ERROR || s == 0) return 0;
            ++createdSources;
            return s;
        }
        ALuint s = freeSources.back();
        freeSources.pop_back();
        return s;
    }

    void Release(ALuint s) {
        // Stopped first, because OpenAL does not let the buffer of a playing source be changed.
        alSourceStop(s);
        alSourcei(s, AL_BUFFER, 0);
        freeSources.push_back(s);
    }

    // The clip's address is the key, so a clip must stay in place as long as this object lives. A
    // refused clip is stored as 0, so its error is logged once and the upload is not tried again.
    ALuint Buffer(const AudioClip* clip) {
        auto it = buffers.find(clip);
        if (it != buffers.end()) return it->second;
        ALuint b = 0;
        alGenBuffers(1, &b);
        // OpenAL positions mono sounds in space; stereo ones would be played without it.
        alBufferData(b, AL_FORMAT_MONO16, clip->samples.data(),
                     static_cast<ALsizei>(clip->samples.size() * sizeof(std::int16_t)), clip->sampleRate);
        if (alGetError() != AL_NO_ERROR) {
            Log::Error(Str("audio: OpenAL refused the clip \"", clip->name, "\""));
            alDeleteBuffers(1, &b);
            b = 0;
        }
        buffers.emplace(clip, b);
        return b;
    }
};

AudioSystem::AudioSystem(AudioMode mode) {
    sources_.reserve(64);
    listeners_.reserve(8);
    if (mode == AudioMode::Headless) return;
    auto al = std::make_unique<Al>();
    al->device = alcOpenDevice(nullptr);
    if (!al->device) {
        Log::Info("audio: no sound device; running silent");
        return;
    }
    al->context = alcCreateContext(al->device, nullptr);
    if (!al->context || !alcMakeContextCurrent(al->context)) {
        Log::Warning("audio: the sound device has no usable context; running silent");
        return;
    }
    const ALCchar* name = alcGetString(al->device, ALC_DEVICE_SPECIFIER);
    deviceName_ = name ? name : "";
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    al->freeSources.reserve(kMaxAlSources);
    // Set last, so each early return above leaves al_ null and the local pointer closes whatever
    // was opened.
    al_ = std::move(al);
}

AudioSystem::~AudioSystem() {
    for (AudioSource* s : sources_) {
        // The sources may outlive this system, and their handles mean nothing once the context is
        // gone.
        for (AudioSource::Voice& v : s->voices()) v.alSource = 0;
    }
}

void AudioSystem::Add(AudioSource& source) {
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioSystem::Remove(AudioSource& source) {
    auto it = std::find(sources_.begin(), sources_.end(), &source);
    if (it == sources_.end()) return;
    for (AudioSource::Voice& v : source.voices()) {
        // Without the release, the OpenAL source would be lost to the pool when the component goes
        // away.
        if (v.alSource && al_) al_->Release(v.alSource);
        v.alSource = 0;
    }
    *it = sources_.back();
    // The last entry has taken the removed one's place, so nothing is shifted, but the order
    // changes.
    sources_.pop_back();
}

void AudioSystem::AddListener(AudioListener& listener) {
    // Removing first avoids duplicates and moves a listener enabled again to the end, where
    // ListenerPose looks.
    RemoveListener(listener);
    listeners_.push_back(&listener);
}

void AudioSystem::RemoveListener(AudioListener& listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), &listener), listeners_.end());
}

void AudioSystem::ListenerPose(Vector3& position, Vector3& forward, Vector3& up) const {
    const Transform* t = nullptr;
    if (!listeners_.empty()) t = &listeners_.back()->transform();
    else if (Engine::HasCurrent())
        if (GameObject* cam = Engine::Current().FindWithTag("MainCamera")) t = &cam->transform;
    if (t) {
        position = t->position();
        forward = t->forward();
        up = t->up();
    } else {
        position = Vector3::zero();
        forward = Vector3::forward();
        up = Vector3::up();
    }
}

Vector3 AudioSystem::ListenerPosition() const {
    Vector3 p, f, u;
    ListenerPose(p, f, u);
    return p;
}

float AudioSystem::AudibleGain(const AudioSource& source) const {
    // A paused source, or one held by the time scale, counts as inaudible, which
    // AudioSource::AudibleGain alone does not check.
    if (!source.isPlaying() || !source.Advancing()) return 0;
    return source.AudibleGain(ListenerPosition());
}

// With 5 created and 2 free, 3 are in use.
int AudioSystem::voicesInUse() const { return al_ ? al_->createdSources - static_cast<int>(al_->freeSources.size()) : 0; }

void AudioSystem::LateFrame() {
    if (!al_) return;
    Vector3 position, forward, up;
    ListenerPose(position, forward, up);
    ALfloat p[3], orientation[6];
    ToAl(position, p);
    ToAl(forward, orientation);
    // OpenAL takes the orientation as six floats, the forward vector and then the up vector.
    ToAl(up, orientation + 3);
    alListenerfv(AL_POSITION, p);
    alListenerfv(AL_ORIENTATION, orientation);
    // The master volume is applied here to the listener, so Mirror leaves it out of the source
    // gain; having it in both would apply it twice.
    alListenerf(AL_GAIN, AudioListener::volume());
    for (AudioSource* s : sources_) Mirror(*s, !s->Advancing(), position);
}

// Brings the OpenAL side of one source in line with its voices: release, acquire, seek, set the
// parameters, then play or pause.
void AudioSystem::Mirror(AudioSource& source, bool pausedByTime, Vector3 listenerPosition) {
    const float blend = std::clamp(source.spatialBlend, 0.0f, 1.0f);
    const bool positional = blend > 0.001f;
    Vector3 world = source.transform().position();
    ALfloat pos[3];
    // A partial blend pulls the sound toward the listener: 10 units away at blend 0.5 is placed 5
    // away. Without position it sits at zero relative to the listener, so distance does not weaken
    // it.
    ToAl(positional ? listenerPosition + (world - listenerPosition) * blend : Vector3::zero(), pos);
    for (AudioSource::Voice& v : source.voices()) {
        if (!v.active || !v.clip) {
            if (v.alSource) al_->Release(v.alSource);
            v.alSource = 0;
            continue;
        }
        if (!v.alSource) {
            v.alSource = al_->Acquire();
            if (!v.alSource) continue;
            // A newly acquired source has no buffer yet. The restart also seeks to v.time, so a
            // voice that had to wait for a free source joins where its clock is, not at the
            // beginning.
            v.restart = true;
        }
        const ALuint s = v.alSource;
        if (v.restart) {
            // Rewinding puts the source in the AL_INITIAL state, which permits the change of
            // buffer and makes the test at the end of the loop start it.
            alSourceRewind(s);
            alSourcei(s, AL_BUFFER, static_cast<ALint>(al_->Buffer(v.clip)));
            alSourcef(s, AL_SEC_OFFSET, v.time);
            v.restart = false;
        }
        // Set each frame, like the parameters below, so changed fields and mix levels reach sounds
        // already playing.
        alSourcef(s, AL_GAIN, source.mute ? 0.0f : std::clamp(source.volume, 0.0f, 1.0f) * v.gain * AudioListener::MixGain(source.music));
        alSourcef(s, AL_PITCH, std::clamp(source.pitch, 0.05f, 4.0f));
        alSourcei(s, AL_LOOPING, v.loop ? AL_TRUE : AL_FALSE);
        alSourcei(s, AL_SOURCE_RELATIVE, positional ? AL_FALSE : AL_TRUE);
        alSourcefv(s, AL_POSITION, pos);
        alSourcef(s, AL_REFERENCE_DISTANCE, std::max(source.minDistance, 1e-3f));
        alSourcef(s, AL_MAX_DISTANCE, std::max(source.maxDistance, source.minDistance));
        alSourcef(s, AL_ROLLOFF_FACTOR, 1.0f);
        ALint state = AL_INITIAL;
        alGetSourcei(s, AL_SOURCE_STATE, &state);
        // Either kind of pause halts the OpenAL source, and the AudioSource clock stands still in
        // the same cases, so both resume at the same place.
        const bool wantPaused = v.paused || pausedByTime;
        if (wantPaused && state == AL_PLAYING) alSourcePause(s);
        // A source OpenAL finished a moment before our clock did stays stopped rather than starting over.
        else if (!wantPaused && (state == AL_INITIAL || state == AL_PAUSED)) alSourcePlay(s);
    }
}

}  // namespace hush
