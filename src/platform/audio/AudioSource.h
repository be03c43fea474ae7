#pragma once
// A sound on an object (scene section "audio"). It plays its clip, and PlayOneShot clips over it, and keeps
// its own play position: every frame the position advances by the real frame time × pitch, except while
// the game's time scale is 0 (a pause panel) unless `ignorePause` is set. That clock is the truth with or
// without a sound device: the AudioSystem only mirrors it into OpenAL, so headless runs see the same
// isPlaying and the same end of clip as a player would hear.
//
// Enabling the source (or its object) plays it when `playOnAwake` is set; disabling stops it.
// An unknown clip name is logged once, naming the clip and the object, and the source stays silent.
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"

namespace hush {

struct AudioClip;
class AudioSystem;
class OneShotSound;

class AudioSource : public Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    std::string ValidateSceneValues() const override;

    std::string clip;          // a SoundBank clip name; empty = no clip
    float volume = 1;          // 0..1
    bool loop = false;
    bool playOnAwake = true;
    float spatialBlend = 0;    // 0 = heard the same everywhere (2D), 1 = fully positional (3D)
    float minDistance = 1;     // full volume up to here
    float maxDistance = 500;   // no further attenuation beyond here
    float pitch = 1;           // playback speed (> 0)
    bool ignorePause = false;  // keeps playing while the time scale is 0
    bool mute = false;
    bool music = false;        // on the music bus; everything else is an effect (the player's two volumes)
    std::string caption;       // the caption this source shows when it starts a sound (else the captions data decides)

    void Play();
    void Stop();    // the main clip and every one-shot
    void Pause();
    void UnPause();
    // Plays `clipName` once over whatever plays now, at volume × volumeScale; the main clip is untouched.
    void PlayOneShot(std::string_view clipName, float volumeScale = 1);

    // Something is audible or about to be: the main clip or a one-shot plays and is not paused.
    bool isPlaying() const;
    // Writing true plays from the start, false stops (for scene tools and scenario files).
    void SetPlaying(bool play) { play ? Play() : Stop(); }
    bool isPaused() const { return voices_[0].active && voices_[0].paused; }
    // Play position of the main clip in seconds.
    float time() const { return voices_[0].time; }
    void SetTime(float seconds);
    // The resolved main clip (nullptr while none or unknown).
    const AudioClip* clipData() const { return voices_[0].clip; }
    // What reaches the listener at `listenerPosition`: volume × distance attenuation (inverse distance,
    // clamped to [minDistance, maxDistance], blended by spatialBlend) × the master volume; 0 when muted.
    float AudibleGain(Vector3 listenerPosition) const;

    // Told each time a source starts its clip or a one-shot, with the clip's name (the captions listen).
    using CaptionListener = std::function<void(const AudioSource& source, std::string_view clip)>;
    static void SetCaptionListener(CaptionListener listener);

    // ---- for the AudioSystem ----
    struct Voice {
        const AudioClip* clip = nullptr;
        float time = 0;
        float gain = 1;        // volume scale of a one-shot
        bool loop = false;
        bool active = false;   // started and not yet ended or stopped
        bool paused = false;
        bool restart = false;  // (re)started since the system last looked: seek and play
        unsigned alSource = 0;
    };
    static constexpr int kMaxVoices = 4;  // the main clip and up to three one-shots
    std::array<Voice, kMaxVoices>& voices() { return voices_; }
    const std::array<Voice, kMaxVoices>& voices() const { return voices_; }
    // Whether the play position moves this frame (not paused by the time scale).
    bool Advancing() const;
    // Called by OneShotSound: told when everything has finished playing.
    void SetEndListener(OneShotSound* listener) { endListener_ = listener; }

private:
    const AudioClip* Resolve(std::string_view name);
    void Announce(std::string_view clipName) const;

    std::array<Voice, kMaxVoices> voices_{};
    AudioSystem* system_ = nullptr;
    OneShotSound* endListener_ = nullptr;
    std::string warnedClip_;  // the unknown name already logged
};

// Inverse-distance attenuation, clamped: 1 up to minDistance, minDistance / d beyond, fixed past maxDistance.
float DistanceGain(float distance, float minDistance, float maxDistance);

}  // namespace hush
