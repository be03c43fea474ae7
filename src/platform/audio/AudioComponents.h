#pragma once
// Registers the audio components once (idempotent): "audio" section -> AudioSource (actions "Play", "Stop",
// "Pause", "UnPause"; values "time" and "isPlaying" besides its fields), AudioListener, OneShotSound.
namespace hush {
void RegisterAudioComponents();
}
