#pragma once
// The sound output of the running engine (one EngineSystem). Each LateFrame, with a device, it mirrors every
// enabled AudioSource into OpenAL: a pooled AL source per playing voice, one AL buffer per clip (made on
// first use), the object's world position, inverse-distance-clamped attenuation, and the listener's pose and
// orientation and the master volume. While the time scale is 0, sources pause unless they ignore the pause.
//
// Without a device (AudioMode::Headless, no device to open, or OpenAL's null backend with ALSOFT_DRIVERS=null)
// nothing is sent anywhere, and nothing else changes: sources keep their own play clocks either way.
// Add the system before loading a scene: sources and listeners join it when they are enabled.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace hush {

class AudioListener;
class AudioSource;

enum class AudioMode { Auto, Headless };

class AudioSystem : public EngineSystem {
public:
    explicit AudioSystem(AudioMode mode = AudioMode::Auto);
    ~AudioSystem() override;

    void LateFrame() override;

    bool hasDevice() const { return al_ != nullptr; }
    const std::string& deviceName() const { return deviceName_; }

    // The listener heard from now (nullptr when the fallback is used) and its world pose.
    const AudioListener* activeListener() const { return listeners_.empty() ? nullptr : listeners_.back(); }
    Vector3 ListenerPosition() const;
    // What the player hears of `source` now: its AudibleGain at the listener (0 while the source is paused).
    float AudibleGain(const AudioSource& source) const;
    int sourceCount() const { return static_cast<int>(sources_.size()); }
    // AL sources in use (0 without a device).
    int voicesInUse() const;

    // ---- used by AudioSource and AudioListener ----
    void Add(AudioSource& source);
    void Remove(AudioSource& source);
    void AddListener(AudioListener& listener);
    void RemoveListener(AudioListener& listener);

private:
    struct Al;
    void ListenerPose(Vector3& position, Vector3& forward, Vector3& up) const;
    void Mirror(AudioSource& source, bool paused, Vector3 listenerPosition);

    std::unique_ptr<Al> al_;
    std::string deviceName_;
    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;
};

}  // namespace hush
