/*
 * Checks how the program deals with the system around it: naming the language of a locale,
 * choosing which addresses may be opened, and starting the opener as a child process. Application
 * keeps its settings in static state, so what one test sets lasts into the next. The address test
 * therefore puts the opener back to nullptr, and the last test relies on that default, which runs
 * the first xdg-open found through PATH.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "platform/app/Application.h"
#include "support/EngineFixture.h"

using namespace hush;

TEST(Application, SystemLanguageFromTheLocaleAsOneEnglishWord) {
    const std::pair<const char*, const char*> kCases[] = {
        {"de_DE.UTF-8", "German"}, {"zh_CN.UTF-8", "Chinese"}, {"ru_RU", "Russian"}, {"tr_TR.UTF-8", "Turkish"},
        {"es_MX.UTF-8", "Spanish"}, {"ja_JP.UTF-8", "Japanese"}, {"en_GB.UTF-8", "English"}, {"C", "English"},
        {"C.UTF-8", "English"}, {"fr_FR@euro", "French"}, {"xx_YY", "Unknown"}, {"", "Unknown"},
    };
    // Only the language part decides: "fr_FR@euro" gives French whatever follows the code. "C"
    // counts as English, while an unlisted code and an empty locale both give "Unknown".
    for (const auto& [locale, name] : kCases) EXPECT_EQ(Application::LanguageFromLocale(locale), name) << locale;
    // The override wins over whatever locale the machine running the test has.
    Application::SetLanguageOverride("Turkish");
    EXPECT_EQ(Application::systemLanguage(), "Turkish");
}

TEST(Application, OpensOnlyMarketAndHttpsAddressesAsOneArgument) {
    std::string opened;
    Application::SetUrlOpener([&](const std::string& url) {
        opened = url;
        return true;
    });
    EXPECT_TRUE(Application::OpenURL("market://details?id=" + Application::identifier()));
    EXPECT_EQ(opened, "market://details?id=com.hushgames.hush");
    EXPECT_TRUE(Application::OpenURL("https://example.org/a b; rm -rf ~"));  // handed on whole, never to a shell
    EXPECT_EQ(opened, "https://example.org/a b; rm -rf ~");
    // Emptied so that a refused address reaching the opener would show up as text in the check
    // after the loop.
    opened.clear();
    // Besides other schemes and an option-like word, the list has an https address with nothing
    // after the scheme and one with a line break inside.
    for (const char* bad : {"file:///etc/passwd", "http://example.org", "javascript:alert(1)", "--help",
                            "https://", "https://x\ny"}) {
        EXPECT_FALSE(Application::OpenURL(bad)) << bad;
        EXPECT_TRUE(test::ExpectLog(LogLevel::Warning, "refused"));
    }
    EXPECT_TRUE(opened.empty());
    // The opener holds a reference to the local string, so it must be taken out before this test
    // returns.
    Application::SetUrlOpener(nullptr);
}

namespace {
// Children of this process that have ended but were never reaped.
int ZombieChildren() {
    int zombies = 0;
    const std::string self = std::to_string(::getpid());
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream in(entry.path() / "stat");
        std::string line;
        // Entries of /proc that are not processes have no such file, and a process may end between
        // the listing and the read. Both yield no line and are skipped.
        if (!std::getline(in, line)) continue;
        // pid (comm) state ppid ...; comm may hold spaces, so read after its closing parenthesis.
        std::istringstream rest(line.substr(line.rfind(')') + 1));
        // For "42 (a b) Z 7" the rest is " Z 7", so state becomes "Z" and ppid "7".
        std::string state, ppid;
        rest >> state >> ppid;
        if (ppid == self && state == "Z") ++zombies;
    }
    return zombies;
}

// Polls up to 200 times with 25 ms between, about 5 s in all, then asks once more so that a
// condition met during the last sleep still counts.
bool WaitFor(const std::function<bool()>& done) {
    for (int i = 0; i < 200 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    return done();
}
}  // namespace

TEST(Application, OpeningAnAddressDoesNotWaitForTheOpenerAndReapsIt) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("hush-opener-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // An opener that stays until the test lets it go (or 5 s have passed), as a slow browser hand-over does.
    // It names the address in a file that appears whole, so the test never reads it half-written.
    std::ofstream(dir / "xdg-open") << "#!/bin/sh\n"
                                       "printf '%s' \"$1\" > \"$HUSH_OPENER_DIR/started.tmp\"\n"
                                       "mv \"$HUSH_OPENER_DIR/started.tmp\" \"$HUSH_OPENER_DIR/started\"\n"
                                       "i=0\n"
                                       "while [ ! -e \"$HUSH_OPENER_DIR/release\" ] && [ $i -lt 100 ]; do sleep 0.05; i=$((i+1)); done\n"
                                       "touch \"$HUSH_OPENER_DIR/done\"\n";
    // The script has to be executable, or the search through PATH would pass over it.
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    // Copied into a string because setenv may invalidate the pointer getenv returned, and the old
    // value is needed at the end.
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (dir.string() + ":" + path).c_str(), 1);
    ::setenv("HUSH_OPENER_DIR", dir.c_str(), 1);

    EXPECT_TRUE(Application::OpenURL("https://example.org/a b"));
    // The script writes "done" only after "release" appears or after 100 naps of 0.05 s, so
    // finding it missing here shows that OpenURL returned first.
    EXPECT_FALSE(fs::exists(dir / "done")) << "OpenURL waited for the opener to finish";
    ASSERT_TRUE(WaitFor([&] { return fs::exists(dir / "started"); }));
    std::ifstream started(dir / "started");
    std::string url;
    std::getline(started, url);
    EXPECT_EQ(url, "https://example.org/a b");
    std::ofstream(dir / "release") << "";
    EXPECT_TRUE(WaitFor([&] { return fs::exists(dir / "done"); }));
    // "done" is written just before the script exits, so reaping can come a moment later and needs
    // a wait of its own.
    EXPECT_TRUE(WaitFor([] { return ZombieChildren() == 0; })) << "the finished opener was not reaped";

    ::setenv("PATH", path.c_str(), 1);
    fs::remove_all(dir);
}
