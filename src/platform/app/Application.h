#pragma once
// Application services: quit, open an address, identity, the system language and the persistent-data folder.
// main() configures it from the command line before the first scene loads.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace hush {

class Application {
public:
    static constexpr const char* kIdentifier = "com.hushgames.hush";

    static const std::string& identifier();
    static const std::string& version();
    // The system language as one capitalised English word ("German", "Chinese", "English", ... "Unknown").
    static const std::string& systemLanguage();
    // Saves live here: --data-dir, else $XDG_DATA_HOME/hush, else ~/.local/share/hush.
    static const std::filesystem::path& persistentDataPath();
    // Preferences: --data-dir, else $XDG_CONFIG_HOME/hush, else ~/.config/hush.
    static const std::filesystem::path& configPath();
    // Data rebuilt when missing (navigation meshes): --data-dir, else $XDG_CACHE_HOME/hush, else ~/.cache/hush.
    static const std::filesystem::path& cachePath();

    // Asks the main loop to end after this frame.
    static void Quit();
    static bool quitRequested();
    // Opens "market:" and "https:" addresses with xdg-open (the address is one argument; no shell), without
    // waiting for it to finish. Other schemes are refused with a log line. Returns whether it was handed on.
    static bool OpenURL(std::string_view url);

    // ---- set-up (main and tests) ----
    static void SetLanguageOverride(std::string name);  // --language
    static void SetDataDir(std::filesystem::path dir);  // --data-dir
    // Replaces the xdg-open launcher (tests record the address instead of starting a program).
    static void SetUrlOpener(std::function<bool(const std::string&)> opener);
    static void ResetQuit();

    // "de_DE.UTF-8" -> "German"; "" or unknown codes -> "Unknown"; "C"/"POSIX" -> "English".
    static std::string LanguageFromLocale(std::string_view locale);
    static bool IsAllowedUrl(std::string_view url);
};

}  // namespace hush
