#pragma once
// The save file: look sensitivity, story level and the four achievements of VariblesGlobal, as one compact
// JSON object in "<data folder>/saves/save.txt.json". A save rewrites only those six members and keeps every
// other member where it stands; files are replaced atomically. Neither operation reports a failure to its
// caller: the values in memory stay what they are.
//
// A file that is not a JSON object (or is larger than 1 MiB, or nested deeper than 64 levels) is kept aside
// under the first free "<file>.bad" name (one warning line) and a fresh file is written from the values in
// memory, so one broken file never blocks later saves. A file that lacks a member or holds a non-number
// loads the members before it and is not rewritten by that load. A sensitivity that is not finite is
// refused and one outside 0.05..3 is clamped, in memory and in the file.
#include <filesystem>

#include "platform/core/Behaviour.h"

namespace hush {

class SaveLoadG : public Behaviour {
public:
    // Loads the file when it exists, else creates it.
    void Start() override;

    static void SaveData();
    static void LoadData();
    static std::filesystem::path FilePath();

    // The range of the settings panel's steps; a loaded or saved sensitivity is kept within it.
    static constexpr float kMinSensitivity = 0.05f;
    static constexpr float kMaxSensitivity = 3.0f;
    static constexpr float kDefaultSensitivity = 0.4f;

    static void Register();
};

}  // namespace hush
