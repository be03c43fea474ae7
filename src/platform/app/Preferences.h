#pragma once
// The key-value preference store: ints, floats and strings under string keys, kept in one JSON file in the
// data folder ("prefs.json") and written atomically after every change. A value has one type; reading it as
// another type gives the caller's default.
//
// A file that cannot be used at all (unreadable, larger than 1 MiB, nested too deeply, not JSON, not an
// object) is logged, kept aside under the first free "<file>.bad" name, and the store starts empty. A file
// with some values of a kind the store does not hold (bools, nulls, nested values, numbers outside the int
// or float range) keeps every other value: each dropped key is logged by name, the original is kept aside
// and the file is rewritten with what was kept. Strings must be valid UTF-8; another string is refused.
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace hush {

class Preferences {
public:
    Preferences() = default;  // in memory only, until Open
    // Loads the store from `file` (a missing file is an empty store) and writes changes back to it.
    void Open(std::filesystem::path file);

    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    const std::filesystem::path& file() const { return file_; }

    // The process-wide store the game uses.
    static Preferences& Global();

private:
    void Save() const;
    bool Settable(std::string_view key) const;  // logs and refuses a key that is not valid UTF-8
    std::filesystem::path file_;
    nlohmann::ordered_json values_ = nlohmann::ordered_json::object();
};

// The game's spelling of the process-wide store.
struct PlayerPrefs {
    static int GetInt(std::string_view key, int fallback = 0) { return Preferences::Global().GetInt(key, fallback); }
    static float GetFloat(std::string_view key, float fallback = 0) { return Preferences::Global().GetFloat(key, fallback); }
    static std::string GetString(std::string_view key, std::string_view fallback = {}) {
        return Preferences::Global().GetString(key, fallback);
    }
    static void SetInt(std::string_view key, int value) { Preferences::Global().SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { Preferences::Global().SetFloat(key, value); }
    static void SetString(std::string_view key, std::string_view value) { Preferences::Global().SetString(key, value); }
    static bool HasKey(std::string_view key) { return Preferences::Global().HasKey(key); }
    static void DeleteKey(std::string_view key) { Preferences::Global().DeleteKey(key); }
    static void DeleteAll() { Preferences::Global().DeleteAll(); }
};

}  // namespace hush
