/*
 * Checks how the sensitivity, the level and four achievements travel between the static members of
 * VariblesGlobal and a JSON file on disk. The tests put values in memory or raw text in the file,
 * then call SaveData or LoadData directly or start a scene holding a SaveLoadG component, and
 * compare both the globals and the exact bytes of the file. Globals outlive a test and a scene, so
 * they are set again before each step that depends on them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>

#include "menus/MenusBehaviours.h"
#include "menus/SaveLoadG.h"
#include "platform/app/Application.h"
#include "state/VariblesGlobal.h"
#include "support/EngineFixture.h"

namespace hush {
namespace {

namespace fs = std::filesystem;
using V = VariblesGlobal;

class SaveFile : public test::EngineFixture {
protected:
    // The data folder is set before anything asks for FilePath, and the behaviours are registered
    // before a scene names "SaveLoadG" as a component type.
    SaveFile() {
        std::random_device rd;
        // A random suffix gives each test its own folder, so files left by one test do not show up
        // in the next.
        dataDir_ = fs::temp_directory_path() / ("hush-save-" + std::to_string(rd()));
        Application::SetDataDir(dataDir_);
        RegisterMenusBehaviours();
        Set(0.4f, 0, 0, 0, 0, 0);
    }
    ~SaveFile() override { fs::remove_all(dataDir_); }

    static void Set(float sensitivity, int level, int a1, int a2, int a3, int a4) {
        V::Sensitivity = sensitivity;
        V::Level = level;
        V::Achievement1 = a1;
        V::Achievement2 = a2;
        V::Achievement3 = a3;
        V::Achievement4 = a4;
    }
    // A missing file reads as an empty string, the same as an empty one, so tests that care about
    // the difference ask fs::exists. Binary mode keeps line endings and stray bytes as they are.
    static std::string Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Creates the folder first, because an ofstream does not. The temporary stream closes at the
    // end of the statement, so the content is on disk before a scene starts.
    static void Write(const std::string& content) {
        fs::create_directories(SaveLoadG::FilePath().parent_path());
        std::ofstream(SaveLoadG::FilePath(), std::ios::binary) << content;
    }
    void StartSaveObject() {
        LoadScene(R"({"objects": [{"name": "Save", "components": [{"type": "SaveLoadG"}]}]})");
        RunFrames(1);
    }
    fs::path dataDir_;
};

TEST_F(SaveFile, TheFirstStartCreatesTheFileInTheDataFolder) {
    StartSaveObject();
    EXPECT_EQ(SaveLoadG::FilePath(), dataDir_ / "saves" / "save.txt.json");
    EXPECT_EQ(Read(SaveLoadG::FilePath()),
              R"({"Sensitivity":0.4,"Level":0,"Achievement1":0,"Achievement2":0,"Achievement3":0,"Achievement4":0})");
    EXPECT_FALSE(fs::exists(dataDir_ / "saves" / "save.txt.json.tmp"));
}

TEST_F(SaveFile, WhatIsSavedLoadsBackExactly) {
    // The expected text is the shortest decimal that reads back as the same float: 1/3 needs eight
    // digits, while 2.0 is written without a fraction.
    const std::pair<float, const char*> sensitivities[] = {{0.4f, "0.4"}, {0.1f, "0.1"}, {1.7f, "1.7"},
                                                           {0.05f, "0.05"}, {1.0f / 3.0f, "0.33333334"}, {2.0f, "2"}};
    for (const auto& [s, text] : sensitivities) {
        SCOPED_TRACE(text);
        Set(s, 2, 1, 0, 1, 1);
        SaveLoadG::SaveData();
        EXPECT_EQ(Read(SaveLoadG::FilePath()),
                  Str(R"({"Sensitivity":)", text, R"(,"Level":2,"Achievement1":1,"Achievement2":0,"Achievement3":1,"Achievement4":1})"));
        // Overwrites memory between saving and loading, so the values checked below can come only
        // from the file.
        Set(0.4f, 0, 0, 0, 0, 0);
        StartSaveObject();
        EXPECT_EQ(V::Sensitivity, s);
        EXPECT_EQ(V::Level, 2);
        // Each achievement gets its own decimal place: 1 + 0*10 + 1*100 + 1*1000 = 1101. Two that
        // differ and were swapped would change the sum.
        EXPECT_EQ(V::Achievement1 + V::Achievement2 * 10 + V::Achievement3 * 100 + V::Achievement4 * 1000, 1101);
    }
}

// Known members are updated where they stand, even with Level before Sensitivity; missing ones are
// appended in record order, and only whitespace between tokens is lost.
TEST_F(SaveFile, MembersOfOthersKeepTheirPlaceAndValue) {
    Write(R"({ "Extra": {"a": [1, 2.5, "x"]}, "Level": 1, "Sensitivity": 0.7, "Name": "Ann" })");
    Set(0.6f, 2, 1, 0, 0, 0);
    SaveLoadG::SaveData();
    EXPECT_EQ(Read(SaveLoadG::FilePath()),
              R"({"Extra":{"a":[1,2.5,"x"]},"Level":2,"Sensitivity":0.6,"Name":"Ann","Achievement1":1,)"
              R"("Achievement2":0,"Achievement3":0,"Achievement4":0})");
    SaveLoadG::LoadData();  // loading saves again: the extra member is still there
    EXPECT_NE(Read(SaveLoadG::FilePath()).find(R"("Extra":{"a":[1,2.5,"x"]})"), std::string::npos);
}

struct PartialCase {
    const char* content;
    float sensitivity;  // what the load leaves in the record
    int level;
    int achievement1;
};

// Loading takes the members in record order and stops at the first one it can't use. With
// Sensitivity 0.9 and no Level, 0.9 is kept but Achievement1 stays 0 although the file says 1.
// Nothing is written back after such a stop.
TEST_F(SaveFile, AFileThatStopsShortLoadsWhatComesFirstAndIsLeftAsItIs) {
    const PartialCase cases[] = {
        {R"({"Sensitivity":0.9,"Achievement1":1})", 0.9f, 0, 0},              // "Level" missing
        {R"({"Sensitivity":0.9,"Level":"two","Achievement1":1})", 0.9f, 0, 0},  // not a number
        {R"({"Sensitivity":0.9,"Level":2.5,"Achievement1":1})", 0.9f, 0, 0},    // not a whole number
        {R"({"Level":2,"Achievement1":1})", 0.4f, 0, 0},                        // the first one missing
        {R"({"Sensitivity":"0.8","Level":"2","Achievement1":1})", 0.8f, 2, 1},   // numbers as text count
        {"", 0.4f, 0, 0},                                                       // empty file
    };
    for (const PartialCase& c : cases) {
        SCOPED_TRACE(c.content);
        Write(c.content);
        Set(0.4f, 0, 0, 0, 0, 0);
        StartSaveObject();
        EXPECT_EQ(V::Sensitivity, c.sensitivity);
        EXPECT_EQ(V::Level, c.level);
        EXPECT_EQ(V::Achievement1, c.achievement1);
        EXPECT_EQ(Read(SaveLoadG::FilePath()), c.content);
    }
    // A later save still writes the file.
    SaveLoadG::SaveData();
    EXPECT_EQ(Read(SaveLoadG::FilePath()),
              R"({"Sensitivity":0.4,"Level":0,"Achievement1":0,"Achievement2":0,"Achievement3":0,"Achievement4":0})");
}

TEST_F(SaveFile, ABrokenFileIsKeptAsideAndNoLongerBlocksSaving) {
    // Covers text that is cut off, valid JSON whose root is not an object, bytes that are not
    // JSON, and input beyond the limits on number, depth and size.
    const std::string kBroken[] = {
        "{\"Sensitivity\":0.9,", "[1,2]", "42", "\xff\xfe garbage",
        R"({"Sensitivity":1e400,"Level":1})",                                              // beyond a double
        R"({"Sensitivity":0.9,"Extra":)" + std::string(100000, '[') + std::string(100000, ']') + "}",  // too deep
        R"({"Sensitivity":0.9,"Extra":")" + std::string(1u << 20, 'x') + "\"}",                      // too large
    };
    int n = 0;
    for (const std::string& broken : kBroken) {
        SCOPED_TRACE(broken.substr(0, 40));
        Write(broken);
        // These values must survive the failed load and fill the new file.
        Set(1.5f, 1, 1, 0, 0, 0);
        StartSaveObject();
        EXPECT_TRUE(test::ExpectLog(LogLevel::Warning, "kept as"));
        // Relies on ExpectLog taking the matched line out of the log; otherwise lines from earlier
        // rounds would raise this count, and the HasLog check below would fail.
        EXPECT_EQ(std::count_if(Log::Entries().begin(), Log::Entries().end(),
                                [](const LogEntry& e) { return e.text.find("save file") != std::string::npos; }),
                  1)
            << "one line for what is wrong, one for where it went";
        test::ExpectLog(LogLevel::Warning, "save file");
        // The first broken file goes to ".bad", the second to ".bad.2", the seventh to ".bad.7".
        ++n;
        // Every broken file is kept under a name of its own; none replaces an earlier one.
        EXPECT_EQ(Read(SaveLoadG::FilePath().string() + (n == 1 ? ".bad" : ".bad." + std::to_string(n))), broken);
        EXPECT_EQ(Read(SaveLoadG::FilePath()),
                  R"({"Sensitivity":1.5,"Level":1,"Achievement1":1,"Achievement2":0,"Achievement3":0,"Achievement4":0})");
        EXPECT_EQ(V::Sensitivity, 1.5f);
        V::Level = 2;
        SaveLoadG::SaveData();
        EXPECT_NE(Read(SaveLoadG::FilePath()).find(R"("Level":2)"), std::string::npos);
        EXPECT_FALSE(test::HasLog("kept as")) << "one line for one broken file";
    }
    EXPECT_EQ(Read(SaveLoadG::FilePath().string() + ".bad"), kBroken[0]);
}

TEST_F(SaveFile, ASensitivityThePanelCannotReachIsMendedInMemoryAndInTheFile) {
    struct Case {
        const char* stored;
        float loaded;
        bool reported;
    };
    // The reachable range is 0.05 to 3. Finite values outside it are clamped, so 1e39, too big for
    // a float, becomes 3. Text that gives no finite number leaves the 0.7 already in memory. A
    // quoted "1e400" spoils just this member, while a bare 1e400 makes the whole file broken.
    const Case cases[] = {
        {R"("NaN")", 0.7f, true}, {R"("inf")", 0.7f, true}, {R"("-inf")", 0.7f, true}, {R"("1e400")", 0.7f, true},
        {"3.4e38", 3.0f, true},   {"-1", 0.05f, true},      {"0", 0.05f, true},        {"3.5", 3.0f, true},
        {"1e39", 3.0f, true},     {R"("1e-400")", 0.05f, true}, {"0.05", 0.05f, false}, {"2.95", 2.95f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Write(Str(R"({"Sensitivity":)", c.stored, R"(,"Level":2,"Achievement1":1,"Achievement2":0,"Achievement3":0,"Achievement4":0})"));
        Set(0.7f, 0, 0, 0, 0, 0);
        StartSaveObject();
        EXPECT_EQ(test::ExpectLog(LogLevel::Warning, "Sensitivity"), c.reported);
        EXPECT_EQ(V::Sensitivity, c.loaded);
        EXPECT_EQ(V::Level, 2) << "the members after it still load";
        std::string text = Read(SaveLoadG::FilePath());
        ASSERT_EQ(text.rfind(R"({"Sensitivity":)", 0), 0u) << text;
        // The prefix is 15 characters long, so stof starts at the number and stops at the comma.
        EXPECT_EQ(std::stof(text.substr(15)), c.loaded) << text;
    }
    // A value that goes wrong in memory is saved as one the panel can reach, and memory follows.
    Set(std::numeric_limits<float>::quiet_NaN(), 0, 0, 0, 0, 0);
    SaveLoadG::SaveData();
    test::ExpectLog(LogLevel::Warning, "Sensitivity");
    EXPECT_EQ(V::Sensitivity, SaveLoadG::kDefaultSensitivity);
    // The comma in the prefix ends the number, so 0.45 would not pass as 0.4.
    EXPECT_EQ(Read(SaveLoadG::FilePath()).rfind(R"({"Sensitivity":0.4,)", 0), 0u);
    Set(40.0f, 0, 0, 0, 0, 0);
    SaveLoadG::SaveData();
    test::ExpectLog(LogLevel::Warning, "Sensitivity");
    EXPECT_EQ(V::Sensitivity, 3.0f);
    EXPECT_EQ(Read(SaveLoadG::FilePath()).rfind(R"({"Sensitivity":3,)", 0), 0u);
}

// LoadData by itself creates no file; in the first test that happens when the save object starts.
TEST_F(SaveFile, LoadingWithoutAFileChangesNothing) {
    Set(0.7f, 1, 0, 0, 0, 0);
    SaveLoadG::LoadData();
    EXPECT_FALSE(fs::exists(SaveLoadG::FilePath()));
    EXPECT_EQ(V::Sensitivity, 0.7f);
    EXPECT_EQ(V::Level, 1);
}

}  // namespace
}  // namespace hush
