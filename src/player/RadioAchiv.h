#pragma once
// The radio of the house: every tap within reach (however long) switches it between silent and playing;
// the first tap ever also grants the radio achievement and saves the progress. Silent at every scene start.
#include "player/ClickPickup.h"

namespace hush {

class AudioSource;

class RadioAchiv : public ClickPickup {
public:
    RadioAchiv() : ClickPickup(ClickVariant::ReachOnly, 3.0f) {}
    void Start() override;
    void TakeObject() override;

    ComponentRef<AudioSource> AudioSource1;  // the audio source of this object

    static void Register();
};

}  // namespace hush
