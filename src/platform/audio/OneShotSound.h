#pragma once
// A sound object that removes itself: it waits for the AudioSource on its own object to finish (the main
// clip and any one-shots) and then hands the object back to the engine (Recycle), so the next copy of
// the same sound prefab is this one again and playing a sound builds nothing. It follows the source's clock, so a one-shot made
// with `ignorePause` (as our sound prefabs are) plays out and goes in real time even under a pause panel,
// and never lingers. A source that cannot play at all (no source, no or unknown clip) is removed at its
// first frame.
#include "platform/core/Behaviour.h"
#include "platform/core/ObjectRef.h"

namespace hush {

class AudioSource;

class OneShotSound : public Behaviour {
public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Called by the source when nothing plays any more.
    void ClipEnded();

private:
    ComponentRef<AudioSource> source_;  // may be removed before this one
};

}  // namespace hush
