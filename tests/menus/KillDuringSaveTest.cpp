// A game killed at any moment while it writes its preferences and its save leaves files that parse and
// hold either what was there before the write or what the write put there, never a mixture, and the next
// start clears away the unfinished writes.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "menus/SaveLoadG.h"
#include "platform/app/Application.h"
#include "platform/app/Preferences.h"
#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "state/VariblesGlobal.h"

using namespace hush;
namespace fs = std::filesystem;

namespace {

// Large enough that a write takes a while, so kills land inside writes and not only between them.
std::string Payload(int generation) { return std::to_string(generation) + ":" + std::string(48 * 1024, 'a' + generation % 26); }

nlohmann::ordered_json ReadJson(const fs::path& file) {
    Result<std::string> text = ReadTextWithin(file, kSmallJsonLimits.maxBytes);
    if (!text) return nullptr;
    Result<nlohmann::ordered_json> doc = ParseJsonWithin(text.value(), kSmallJsonLimits);
    return doc ? doc.value() : nullptr;
}

int Generation(const std::string& payload) { return std::stoi(payload.substr(0, payload.find(':'))); }

int CountTemporaries(const fs::path& dir) {
    int n = 0;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(".tmp.") != std::string::npos) ++n;
    return n;
}

// The child: from the generation on disk onwards, each step writes the preferences once and saves once.
[[noreturn]] void WriteForever(const fs::path& prefsFile, int from) {
    Preferences prefs;
    prefs.Open(prefsFile);
    for (int g = from + 1;; ++g) {
        prefs.SetString("Payload", Payload(g));
        VariblesGlobal::Level = g;
        SaveLoadG::SaveData();
    }
}

TEST(KillDuringSave, EveryKilledWriteLeavesTheOldOrTheNewFile) {
    std::random_device rd;
    const fs::path dir = fs::temp_directory_path() / ("hush-kill-" + std::to_string(rd()));
    fs::create_directories(dir);
    Application::SetDataDir(dir);
    Log::SetEcho(false);
    const fs::path prefsFile = dir / "prefs.json";
    const fs::path saveFile = SaveLoadG::FilePath();

    // The first content: a key the writer never touches and a save member of another version.
    {
        Preferences prefs;
        prefs.Open(prefsFile);
        prefs.SetString("Keep", "kept");
        prefs.SetString("Payload", Payload(0));
        VariblesGlobal::Level = 0;
        SaveLoadG::SaveData();
        nlohmann::ordered_json save = ReadJson(saveFile);
        save["Notes"] = std::string(48 * 1024, 'n');
        std::ofstream(saveFile) << save.dump();
    }

    std::mt19937 random(rd());
    std::uniform_int_distribution<int> delayMicros(0, 30000);
    int prefsGeneration = 0, saveLevel = 0, advanced = 0;
    constexpr int kKills = 150;
    for (int round = 0; round < kKills; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) WriteForever(prefsFile, std::max(prefsGeneration, saveLevel));
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the writer ended on its own";

        nlohmann::ordered_json prefs = ReadJson(prefsFile);
        ASSERT_TRUE(prefs.is_object()) << "round " << round << ": the preferences do not parse";
        ASSERT_EQ(prefs.value("Keep", ""), "kept") << "round " << round;
        const std::string payload = prefs.value("Payload", "");
        const int g = Generation(payload);
        ASSERT_EQ(payload, Payload(g)) << "round " << round << ": the preferences hold a mixture";
        ASSERT_GE(g, prefsGeneration) << "round " << round << ": the preferences went back in time";

        nlohmann::ordered_json save = ReadJson(saveFile);
        ASSERT_TRUE(save.is_object()) << "round " << round << ": the save does not parse";
        ASSERT_EQ(save.value("Notes", ""), std::string(48 * 1024, 'n')) << "round " << round;
        ASSERT_TRUE(save["Level"].is_number_integer()) << "round " << round;
        const int level = save["Level"].get<int>();
        ASSERT_GE(level, saveLevel) << "round " << round << ": the save went back in time";
        // Each step writes the preferences before it saves: the save never runs ahead of them.
        ASSERT_LE(level, g) << "round " << round;
        if (g > prefsGeneration || level > saveLevel) ++advanced;
        prefsGeneration = g;
        saveLevel = level;
    }
    // Without progress the kills proved nothing about writes in flight.
    EXPECT_GT(advanced, kKills / 10);

    // The next start reads both files as the game does, sets nothing aside, and clears the leftovers.
    Log::Clear();
    Preferences reopened;
    reopened.Open(prefsFile);
    EXPECT_EQ(reopened.GetString("Keep"), "kept");
    VariblesGlobal::Level = -1;
    SaveLoadG::LoadData();
    EXPECT_EQ(VariblesGlobal::Level, saveLevel);
    EXPECT_EQ(CountTemporaries(dir), 0);
    EXPECT_EQ(CountTemporaries(saveFile.parent_path()), 0);
    EXPECT_FALSE(fs::exists(prefsFile.string() + ".bad"));
    EXPECT_FALSE(fs::exists(saveFile.string() + ".bad"));
    fs::remove_all(dir);
}

}  // namespace
