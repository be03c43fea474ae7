/*
 * Switches the radio by volume alone, never starting or stopping the source here, and uses
 * Achievement4 as the mark that the achievement was already granted.
 */
#include "player/RadioAchiv.h"

#include "menus/SaveLoadG.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "state/VariblesGlobal.h"

namespace hush {

void RadioAchiv::Start() {
    ClickPickup::Start();
    AudioSource1 = gameObject().GetComponent<AudioSource>();
    if (!AudioSource1) Log::Error(Str("RadioAchiv on '", gameObject().name, "': no audio source"));
    else AudioSource1->volume = 0;
}

void RadioAchiv::TakeObject() {
    // The flag limits the save to the first tap.
    if (VariblesGlobal::Achievement4 == 0) {
        VariblesGlobal::Achievement4 = 1;
        SaveLoadG::SaveData();
    }
    // Any volume other than exactly 0 counts as playing and goes to 0.
    if (AudioSource1) AudioSource1->volume = AudioSource1->volume == 0 ? 1.0f : 0.0f;
}

void RadioAchiv::Register() {
    static const bool done = [] {
        RegisterFamily<RadioAchiv>("RadioAchiv", false).Field("AudioSource1", &RadioAchiv::AudioSource1);
        return true;
    }();
    (void)done;
}

}  // namespace hush
