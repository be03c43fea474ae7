/*
 * Describes the audio behaviours to the registry under text names, binding each name to a member
 * of the class. The names are what data refers to, so renaming one here breaks the scenes and
 * scenarios that use it.
 */
#include "platform/audio/AudioComponents.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/OneShotSound.h"
#include "platform/core/Registry.h"

namespace hush {

void RegisterAudioComponents() {
    // The initialiser of a local static runs once, even with several threads calling, so repeated
    // calls add nothing twice.
    static const bool done = [] {
        Registry& r = Registry::Instance();
        // Plain members are bound as fields; time and isPlaying go through getter and setter
        // pairs, because setting them has to act on the voices.
        r.Add<AudioSource>("AudioSource")
            .Section("audio")
            .Field("clip", &AudioSource::clip)
            .Field("volume", &AudioSource::volume)
            .Field("loop", &AudioSource::loop)
            .Field("playOnAwake", &AudioSource::playOnAwake)
            .Field("spatialBlend", &AudioSource::spatialBlend)
            .Field("minDistance", &AudioSource::minDistance)
            .Field("maxDistance", &AudioSource::maxDistance)
            .Field("pitch", &AudioSource::pitch)
            .Field("ignorePause", &AudioSource::ignorePause)
            .Field("mute", &AudioSource::mute)
            .Field("music", &AudioSource::music)
            .Field("caption", &AudioSource::caption)
            .Property("time", &AudioSource::time, &AudioSource::SetTime)
            .Property("isPlaying", &AudioSource::isPlaying, &AudioSource::SetPlaying)
            .Action("Play", &AudioSource::Play)
            .Action("Stop", &AudioSource::Stop)
            .Action("Pause", &AudioSource::Pause)
            .Action("UnPause", &AudioSource::UnPause);
        // These two have no section and no fields, just a name.
        r.Add<AudioListener>("AudioListener");
        r.Add<OneShotSound>("OneShotSound");
        return true;
    }();
    (void)done;
}

}  // namespace hush
