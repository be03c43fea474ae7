#pragma once
// Registers the audio components once (idempotent): "audio" section -> AudioSource (actions "Play", "Stop",
// "Pause", "UnPause"), AudioListener, OneShotSound.
namespace hush {
void RegisterAudioComponents();
}
