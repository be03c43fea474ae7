/*
 * Awake hooks this component to its AudioSource, Start destroys the object if nothing is playing
 * or paused, and otherwise ClipEnded recycles it.
 */
#include "platform/audio/OneShotSound.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace hush {

void OneShotSound::Awake() {
    source_ = gameObject().GetComponent<AudioSource>();
    if (source_) source_->SetEndListener(this);
}

void OneShotSound::Start() {
    if (!source_) {
        Log::Warning(Str("OneShotSound on \"", gameObject().name, "\": no AudioSource on the object; removing it"));
        engine().Destroy(&gameObject());
    } else if (!source_->isPlaying() && !source_->isPaused()) {
        engine().Destroy(&gameObject());  // nothing to play (the unknown clip was already logged)
    }
}

void OneShotSound::OnDestroy() {
    // Unhooks this component so the source can't call ClipEnded on it after it is gone; source_ is
    // empty if the source went first.
    if (source_) source_->SetEndListener(nullptr);
}

void OneShotSound::ClipEnded() { engine().Recycle(&gameObject()); }

}  // namespace hush
