/*
 * Tests the path from raw arguments to a configured application. ParseCommandLine turns a list of
 * strings into launch options or an error text, and the parser tests stop at that result. The
 * start-up test goes on: it hands the options to ConfigureApplication and looks for the outcome in
 * the preferences, both in memory and on disk. That step works on process-wide state, so the test
 * resets it at the end.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "main/CommandLine.h"
#include "main/GameSetup.h"
#include "platform/app/Application.h"
#include "platform/app/Preferences.h"
#include "platform/core/Log.h"
#include "publisher/HostActivity.h"

using namespace hush;

TEST(CommandLine, ReadsEveryFlag) {
    // Both spellings are covered: "--seed=7" joins the value to the flag, the other valued flags
    // take it from the next argument.
    auto r = ParseCommandLine({"--scene", "game2", "--seed=7", "--data-dir", "/tmp/d", "--language", "German",
                               "--width", "1280", "--height", "720", "--windowed", "--host-channel", "overseas"});
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(r->scene, "game2");
    EXPECT_EQ(r->seed, 7u);
    EXPECT_EQ(r->dataDir, "/tmp/d");
    EXPECT_EQ(r->language, "German");
    EXPECT_EQ(r->width, 1280);
    EXPECT_EQ(r->height, 720);
    EXPECT_EQ(r->fullscreen, false);
    // The size check must stop the test, since the next line indexes the first entry. Host options
    // are stored by name without the leading dashes.
    ASSERT_EQ(r->hostOptions.size(), 1u);
    EXPECT_EQ(r->hostOptions[0].first, "host-channel");
    auto s = ParseCommandLine({"--script", "a.scn"});
    ASSERT_TRUE(s.ok());
    EXPECT_TRUE(s->headless);  // a scenario always runs headless
}

TEST(CommandLine, RefusesUnknownFlagsAndBadValuesNamingTheFlag) {
    // Each row pairs an argument list with text its error must contain. Some flags are refused for
    // their company, not their value: --frames and --watch on their own, --screenshot beside
    // --script. The height 99999999999 is too large for 32 bits.
    const std::pair<std::vector<std::string>, const char*> kBad[] = {
        {{"--bogus"}, "--bogus"},
        {{"--seed", "x"}, "--seed"},
        {{"--seed", "-1"}, "--seed"},
        {{"--width", "0"}, "--width"},
        {{"--height", "99999999999"}, "--height"},
        {{"--scene"}, "--scene"},
        {{"--scene", "--headless"}, "--scene"},
        {{"--help=yes"}, "--help"},
        {{"--frames", "10"}, "--frames"},
        {{"--script", "a", "--screenshot", "b.png"}, "--screenshot"},
        {{"--watch"}, "--watch"},
        {{"game"}, "game"},
        // An empty argument is no value; an empty --data-dir would fall back to the player's real data folder.
        {{"--script", ""}, "--script"},
        {{"--scene", ""}, "--scene"},
        {{"--screenshot", "", "--frames", "5"}, "--screenshot"},
        {{"--data-dir", ""}, "--data-dir"},
        {{"--language", ""}, "--language"},
        {{"--host-age", ""}, "--host-age"},
        // A huge value is named, not echoed whole.
        {{"--seed", std::string(100000, '9')}, "--seed"},
        {{std::string(100000, 'x')}, "unknown option"},
        {{"--present-url", "ftp://x"}, "--present-url"},
        {{"--present-url"}, "--present-url"},
        // Control characters in an echoed argument are shown escaped: the error stays one line.
        {{"--s\nne=c-"}, "unknown option --s\\nne "},
        {{"--sce--\xc2-\n"}, "unknown option --sce--"},
        {{"--seed", "1\r\n2\x01"}, "\"1\\r\\n2\\x01\""},
    };
    for (const auto& [args, flag] : kBad) {
        auto r = ParseCommandLine(args);
        ASSERT_FALSE(r.ok()) << args[0];
        EXPECT_NE(r.error().find(flag), std::string::npos) << r.error();
        EXPECT_EQ(r.error().find('\n'), std::string::npos);
        // The rows with 100000 characters would break this bound if the error repeated the
        // argument in full.
        EXPECT_LT(r.error().size(), 200u) << r.error().substr(0, 200);
    }
}

// The game's start-up writes "lang" on a fresh install before any scene, from the desktop host's channel.
TEST(StartUp, AFreshInstallGetsItsBaseLanguageBeforeAnyScene) {
    namespace fs = std::filesystem;
    const fs::path dataDirBefore = Application::persistentDataPath();
    // French shows the fallback: a language that is neither English nor Chinese starts in "en".
    const std::pair<const char*, const char*> kCases[] = {{"French", "en"}, {"English", "en"}, {"Chinese", "zh"}};
    for (const auto& [language, lang] : kCases) {
        SCOPED_TRACE(language);
        fs::path dir = fs::temp_directory_path() / Str("hush-startup-", ::getpid(), "-", language);
        // A prefs.json left by an earlier run with the same process id would make this no fresh
        // install.
        fs::remove_all(dir);
        auto options = ParseCommandLine({"--data-dir", dir.string(), "--language", language});
        ASSERT_TRUE(options.ok());
        ASSERT_TRUE(ConfigureApplication(options.value()).ok());
        EXPECT_EQ(PlayerPrefs::GetString("lang"), lang);
        // Nothing here asks for a save, so the file must already hold the language when
        // ConfigureApplication returns.
        std::ifstream in(dir / "prefs.json");
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_NE(text.str().find(Str("\"lang\": \"", lang, "\"")), std::string::npos) << text.str();
        // The store is global to the process, so it is reopened without this case's folder before
        // that folder is deleted.
        Preferences::Global().Open({});
        fs::remove_all(dir);
    }
    SetHostActivity(nullptr);
    Application::SetLanguageOverride("English");
    Application::SetDataDir(dataDirBefore);
}

TEST(CommandLine, ThePresentProbeAddressMayBeSwitchedOff) {
    // No flag gives nullopt, while an empty value in either spelling is kept as an empty string,
    // so callers can tell the two apart. The flag with no value at all is still an error.
    const std::pair<std::vector<std::string>, std::optional<std::string>> kCases[] = {
        {{}, std::nullopt},
        {{"--present-url", "http://127.0.0.1:8080/"}, "http://127.0.0.1:8080/"},
        {{"--present-url", ""}, ""},
        {{"--present-url="}, ""},
    };
    for (const auto& [args, url] : kCases) {
        auto r = ParseCommandLine(args);
        ASSERT_TRUE(r.ok()) << r.error();
        EXPECT_EQ(r->presentUrl, url);
    }
}
