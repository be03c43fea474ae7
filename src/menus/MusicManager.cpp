/*
 * Keeps the sound in step with a stored preference instead of passing the choice around. setMusic
 * only writes the preference, and Update reads it back each frame and sets the listener volume and
 * the two faces, so several switches agree without knowing of each other.
 */
#include "menus/MusicManager.h"

#include "menus/PrefKeys.h"
#include "platform/app/Preferences.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Registry.h"

namespace hush {

void MusicManager::Awake() {
    // The key test preserves a stored 0, so sound switched off stays off.
    if (!PlayerPrefs::HasKey(PrefKeys::kMusic)) PlayerPrefs::SetInt(PrefKeys::kMusic, 1);
}

void MusicManager::Update() {
    const int music = PlayerPrefs::GetInt(PrefKeys::kMusic, 1);
    if (music != 0 && music != 1) return;
    AudioListener::SetVolume(music == 1 ? 1.0f : 0.0f);
    if (music_on) music_on->SetActive(music == 1);
    if (music_off) music_off->SetActive(music == 0);
}

void MusicManager::setMusic(int value) { PlayerPrefs::SetInt(PrefKeys::kMusic, value); }

void MusicManager::Register() {
    static const bool done = [] {
        Registry::Instance()
            .Add<MusicManager>("MusicManager")
            .Field("music_on", &MusicManager::music_on)
            .Field("music_off", &MusicManager::music_off)
            .Action("setMusic", &MusicManager::setMusic);
        return true;
    }();
    (void)done;
}

}  // namespace hush
