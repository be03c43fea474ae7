#pragma once
// Where the player hears from: put it on the camera object. The AudioSystem uses the most recently enabled
// active listener (so a catch camera that is switched on takes over, and the player's camera gets the ears
// back when it is switched off); with none, it hears from the object tagged "MainCamera", else from the
// origin. The master volume is process-wide (the settings' sound switch) and survives scene loads.
#include "platform/core/Behaviour.h"

namespace hush {

class AudioListener : public Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    // Master volume, 0..1; values outside are clamped.
    static float volume();
    static void SetVolume(float volume);
    // The player's mix, each 0..1 (clamped): the master level over everything, then the music bus or the
    // effects bus. It multiplies the volume above, which stays the sound switch.
    static void SetMix(float master, float effects, float music);
    static float MixGain(bool musicBus);
};

}  // namespace hush
