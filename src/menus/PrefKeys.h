#pragma once
// The keys of the preference store and their meaning when absent. Values live in PlayerPrefs only.
namespace hush::PrefKeys {

inline constexpr const char* kLang = "lang";                  // "zh" or "en": base language of the texts
inline constexpr const char* kMusic = "music";                // 1 sound on, 0 off
inline constexpr const char* kPropsNum = "PropsNum";          // times the found-item tip was shown
inline constexpr const char* kModeLock1 = "ModeLock1";        // 1: Classic unlocked
inline constexpr const char* kModeLock2 = "ModeLock2";        // 1: Hard unlocked
inline constexpr const char* kLevelLock = "LevelLock";        // 1: the chapter lock is removed
inline constexpr const char* kUnlockLevel = "UnlockLevel";    // highest unlocked numbered level; 1 when absent
inline constexpr const char* kCurrentLevel = "Current_Level"; // the numbered level last started

inline constexpr int kUnlockLevelDefault = 1;

}  // namespace hush::PrefKeys
