/*
 * Checks which folders the game uses for settings, data and cache, how files from the old layout
 * are moved into them, and how a folder is locked to one running copy. The environment is passed
 * in as a lookup function, so the process's real variables are neither read nor changed by the
 * folder test. The other tests work on real folders below the temporary directory, each emptied
 * before use.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "platform/app/DataFolders.h"

using namespace hush;
namespace fs = std::filesystem;

namespace {

// Anything left from an earlier run is deleted first. Asking twice for the same name wipes the
// first folder, so each use needs its own name.
fs::path FreshFolder(const char* name) {
    fs::path dir = fs::temp_directory_path() / "hush-data-folders" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// A missing file reads as an empty string, so a comparison with expected text fails normally
// instead of throwing.
std::string Read(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(DataFolders, FollowTheXdgVariablesWithTheirDefaultsUnderHome) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> env;
        const char *config, *data, *cache;
    };
    const Case cases[] = {
        {"defaults under home", {{"HOME", "/home/p"}}, "/home/p/.config/hush", "/home/p/.local/share/hush", "/home/p/.cache/hush"},
        {"each variable", {{"HOME", "/home/p"}, {"XDG_CONFIG_HOME", "/c"}, {"XDG_DATA_HOME", "/d"}, {"XDG_CACHE_HOME", "/k"}},
         "/c/hush", "/d/hush", "/k/hush"},
        {"empty and relative values are ignored", {{"HOME", "/home/p"}, {"XDG_CONFIG_HOME", ""}, {"XDG_DATA_HOME", "rel/dir"}},
         "/home/p/.config/hush", "/home/p/.local/share/hush", "/home/p/.cache/hush"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Behaves like getenv: an unset variable gives nullptr, one set to nothing gives "". The
        // third case needs that difference. The pointers stay valid because the maps outlive the
        // call.
        DataFolders f = DataFolders::FromEnvironment([&](const char* v) -> const char* {
            auto it = c.env.find(v);
            return it == c.env.end() ? nullptr : it->second.c_str();
        });
        EXPECT_EQ(f.config, c.config);
        EXPECT_EQ(f.data, c.data);
        EXPECT_EQ(f.cache, c.cache);
    }
    DataFolders one = DataFolders::Single("/tmp/x");
    EXPECT_EQ(one.config, "/tmp/x");
    EXPECT_EQ(one.cache, "/tmp/x");
}

TEST(DataFolders, OldFilesMoveOnceAndNeverOverwriteNewOnes) {
    fs::path root = FreshFolder("move");
    DataFolders f{root / "config", root / "data", root / "cache"};
    Write(f.data / "prefs.json", R"({"lang": 1})");
    Write(f.data / "navcache" / "game.bin", "mesh");
    Write(f.data / "saves" / "save.txt.json", "{}");
    std::vector<std::string> moved = MoveOldFiles(f);
    // The preferences file is one entry and the navcache folder the other; the save is not counted
    // because it stays.
    EXPECT_EQ(moved.size(), 2u);
    EXPECT_EQ(Read(f.config / "prefs.json"), R"({"lang": 1})");
    EXPECT_EQ(Read(f.cache / "navcache" / "game.bin"), "mesh");
    EXPECT_FALSE(fs::exists(f.data / "prefs.json"));
    EXPECT_TRUE(fs::exists(f.data / "saves" / "save.txt.json")) << "saves stay in the data folder";
    EXPECT_TRUE(MoveOldFiles(f).empty()) << "a second start moves nothing";

    // An old file reappearing (an older version run since) does not replace the newer one.
    Write(f.data / "prefs.json", R"({"lang": 2})");
    // With the target already present the old file is neither moved nor reported, and both files
    // keep their own content.
    EXPECT_TRUE(MoveOldFiles(f).empty());
    EXPECT_EQ(Read(f.config / "prefs.json"), R"({"lang": 1})");
    EXPECT_EQ(Read(f.data / "prefs.json"), R"({"lang": 2})");

    // One folder for everything: nothing to move.
    EXPECT_TRUE(MoveOldFiles(DataFolders::Single(f.data)).empty());
}

TEST(DataFolders, ASecondCopyOnTheSameFolderIsTurnedAwayUntilTheFirstEnds) {
    fs::path dir = FreshFolder("lock");
    {
        Result<InstanceLock> first = InstanceLock::Acquire(dir);
        ASSERT_TRUE(first.ok()) << first.error();
        // Both requests come from the same process, so the lock must belong to its holder object.
        // A lock owned by the process, such as a POSIX record lock, would be granted twice here.
        Result<InstanceLock> second = InstanceLock::Acquire(dir);
        ASSERT_FALSE(second.ok());
        EXPECT_NE(second.error().find("another copy of Hush is running"), std::string::npos) << second.error();
        Result<InstanceLock> elsewhere = InstanceLock::Acquire(FreshFolder("lock-other"));
        EXPECT_TRUE(elsewhere.ok()) << "another folder is another game";
    }
    // The first lock was released at the end of the block above, and this one is released again at
    // the end of the statement.
    EXPECT_TRUE(InstanceLock::Acquire(dir).ok()) << "the lock ends with its holder";

    // A link planted at the lock's place is not followed.
    fs::path linked = FreshFolder("lock-link");
    // The link points to a file that does not exist. Opening the lock through it would create that
    // file, which is why its absence is checked afterwards.
    fs::create_symlink(linked / "elsewhere", linked / "hush.lock");
    EXPECT_FALSE(InstanceLock::Acquire(linked).ok());
    EXPECT_FALSE(fs::exists(linked / "elsewhere"));
}
