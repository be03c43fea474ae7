/*
 * Answers questions about the running program (identity, version, language, folders) and hands
 * addresses to the desktop, with the mutable state kept in one process-wide record. The language
 * and folders are worked out on first request and then kept, so the set-up calls belong before the
 * first reader. A requested address passes the scheme check first, then goes to the installed
 * opener or, without one, to a separately started xdg-open. Quitting is only a flag that the
 * caller has to poll.
 */
#include "platform/app/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <thread>
#include <utility>

#include "platform/app/DataFolders.h"
#include "platform/core/Log.h"

#ifndef HUSH_VERSION
#define HUSH_VERSION "0.0.0"
#endif

// POSIX leaves it to the program to declare this; it passes our environment on to the started
// process.
extern char** environ;

namespace hush {

namespace fs = std::filesystem;

namespace {
// An empty optional means "not decided yet"; an override simply fills the field before the lookup
// would.
struct AppState {
    std::optional<std::string> language;
    std::optional<fs::path> dataDir;
    std::optional<DataFolders> folders;
    std::function<bool(const std::string&)> opener;
    bool quit = false;
};
AppState& State() {
    static AppState s;
    return s;
}

bool LaunchXdgOpen(const std::string& url) {
    std::array<char*, 3> argv{const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // posix_spawnp searches PATH and returns an error number directly, so errno is not consulted.
    // Success means the program started, not that a page opened.
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ) != 0) {
        Log::Error("OpenURL: xdg-open could not be started");
        return false;
    }
    // xdg-open may take seconds to hand over to a browser (or wait for it): the frame loop never waits for
    // it. A watcher reaps it whenever it ends, so it leaves no zombie.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}
}  // namespace

const std::string& Application::identifier() {
    static const std::string id = kIdentifier;
    return id;
}

const std::string& Application::version() {
    static const std::string v = HUSH_VERSION;
    return v;
}

// Cuts the locale at the first of "_", ".", "@" or "-" and compares the whole remaining code:
// "pt_BR.UTF-8" gives "pt", hence "Portuguese", while "fil_PH" gives "fil" and does not match
// "fi". Case matters.
std::string Application::LanguageFromLocale(std::string_view locale) {
    if (locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0) return "English";
    std::string code(locale.substr(0, locale.find_first_of("_.@-")));
    static const std::pair<const char*, const char*> kNames[] = {
        {"en", "English"}, {"zh", "Chinese"}, {"ru", "Russian"}, {"de", "German"}, {"tr", "Turkish"},
        {"es", "Spanish"}, {"ja", "Japanese"}, {"fr", "French"}, {"it", "Italian"}, {"pt", "Portuguese"},
        {"ko", "Korean"}, {"pl", "Polish"}, {"uk", "Ukrainian"}, {"nl", "Dutch"}, {"sv", "Swedish"},
        {"no", "Norwegian"}, {"nb", "Norwegian"}, {"da", "Danish"}, {"fi", "Finnish"}, {"cs", "Czech"},
        {"el", "Greek"}, {"hu", "Hungarian"}, {"ro", "Romanian"}, {"ar", "Arabic"}, {"he", "Hebrew"},
        {"th", "Thai"}, {"vi", "Vietnamese"}, {"id", "Indonesian"}, {"be", "Belarusian"}, {"bg", "Bulgarian"},
        {"ca", "Catalan"}, {"et", "Estonian"}, {"lv", "Latvian"}, {"lt", "Lithuanian"}, {"sk", "Slovak"},
        {"sl", "Slovenian"}, {"is", "Icelandic"}, {"eu", "Basque"}, {"af", "Afrikaans"}, {"fo", "Faroese"},
    };
    for (const auto& [c, name] : kNames)
        if (code == c) return name;
    return "Unknown";
}

const std::string& Application::systemLanguage() {
    AppState& s = State();
    if (!s.language) {
        const char* locale = nullptr;
        // POSIX precedence: the first variable that is set and not empty decides, even if its
        // language turns out "Unknown". With none set, the answer is "English".
        for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* v = std::getenv(var);
            if (v && *v) {
                locale = v;
                break;
            }
        }
        s.language = locale ? LanguageFromLocale(locale) : "English";
    }
    return *s.language;
}

namespace {
const DataFolders& Folders() {
    AppState& s = State();
    if (!s.folders)
        s.folders = s.dataDir ? DataFolders::Single(*s.dataDir)
                              : DataFolders::FromEnvironment([](const char* v) { return std::getenv(v); });
    return *s.folders;
}
}  // namespace

const fs::path& Application::persistentDataPath() { return Folders().data; }
const fs::path& Application::configPath() { return Folders().config; }
const fs::path& Application::cachePath() { return Folders().cache; }

// The flag stays up until ResetQuit, so repeated calls do no harm.
void Application::Quit() { State().quit = true; }
bool Application::quitRequested() { return State().quit; }
void Application::ResetQuit() { State().quit = false; }

bool Application::IsAllowedUrl(std::string_view url) {
    for (char c : url)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return (url.rfind("market:", 0) == 0 && url.size() > 7) || (url.rfind("https://", 0) == 0 && url.size() > 8);
}

bool Application::OpenURL(std::string_view url) {
    if (!IsAllowedUrl(url)) {
        Log::Warning(Str("OpenURL: refused \"", url, "\" (only market: and https: addresses are opened)"));
        return false;
    }
    AppState& s = State();
    std::string address(url);
    return s.opener ? s.opener(address) : LaunchXdgOpen(address);
}

void Application::SetLanguageOverride(std::string name) { State().language = std::move(name); }
void Application::SetDataDir(fs::path dir) {
    // Dropping the cached folders makes the next path request use the new one; references returned
    // by the path getters earlier are no longer valid.
    State().dataDir = std::move(dir);
    State().folders.reset();
}
void Application::SetUrlOpener(std::function<bool(const std::string&)> opener) { State().opener = std::move(opener); }

}  // namespace hush
