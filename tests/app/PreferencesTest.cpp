/*
 * Checks the preference store and the file helpers it is used with: typed values across a reopen,
 * damaged files, refused values, whole-file replacement and the numbering of kept copies. The
 * store tests share one pattern: prepare the file by hand or through one Preferences, then open
 * another on the same path, since only a fresh object shows what really reached the disk. A
 * damaged original is kept beside the file under a ".bad" name, and the store carries on.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <vector>

#include "platform/app/AtomicFile.h"
#include "platform/app/Preferences.h"
#include "support/EngineFixture.h"

using namespace hush;
namespace fs = std::filesystem;

namespace {

// Every test gets its own fixture object and with it a folder with a random name, so runs do not
// meet each other's files. The destructor deletes the folder with all that the test left in it.
class PrefsFile : public testing::Test {
protected:
    PrefsFile() {
        std::random_device rd;
        dir_ = fs::temp_directory_path() / ("hush-prefs-" + std::to_string(rd()));
        fs::create_directories(dir_);
    }
    ~PrefsFile() override { fs::remove_all(dir_); }
    fs::path file() const { return dir_ / "prefs.json"; }
    std::string Read(const fs::path& f) const {
        std::ifstream in(f);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir_;
};

}  // namespace

TEST_F(PrefsFile, ValuesPersistWithTheirTypesAcrossAReopen) {
    // Brackets inside a string are text, not nesting: a deep JSON text stored as a value loads back.
    const std::string kDeepText = "{\"a\\\"\": " + std::string(200, '[') + std::string(200, ']') + "}";
    {
        // This store is gone before the next one opens, so everything read below has to come from
        // the file.
        Preferences p;
        p.Open(file());
        p.SetInt("PropsNum", 3);
        p.SetFloat("Sense", 0.4f);
        p.SetString("lang", "zh");
        p.SetString("gone", "x");
        p.DeleteKey("gone");
        p.SetString("InputSettings", kDeepText);
    }
    Preferences q;
    q.Open(file());
    EXPECT_EQ(q.GetInt("PropsNum"), 3);
    EXPECT_FLOAT_EQ(q.GetFloat("Sense"), 0.4f);
    EXPECT_EQ(q.GetString("lang"), "zh");
    EXPECT_EQ(q.GetString("InputSettings"), kDeepText);
    EXPECT_FALSE(q.HasKey("gone"));
    // The float must be written in its short form. Widened to double, 0.4f would print as
    // 0.4000000059604645, which contains "0.400000" and so fails the second check, just as fixed
    // six-digit output would.
    EXPECT_NE(Read(file()).find("0.4"), std::string::npos);
    EXPECT_EQ(Read(file()).find("0.400000"), std::string::npos);
    // A value read as another type gives the default, as does a missing key.
    EXPECT_EQ(q.GetInt("lang", -1), -1);
    EXPECT_EQ(q.GetString("PropsNum", "none"), "none");
    EXPECT_EQ(q.GetInt("missing", 7), 7);
    q.DeleteAll();
    // The store that deleted everything is still alive here, so the deletion has to be on disk
    // already and cannot wait for its destructor.
    Preferences r;
    r.Open(file());
    EXPECT_FALSE(r.HasKey("PropsNum"));
    EXPECT_FALSE(fs::exists(file().string() + ".tmp"));
}

TEST_F(PrefsFile, ACorruptFileIsKeptAsideWithoutReplacingEarlierOnesAndTheStoreStartsEmpty) {
    // The first text stops where a value is due, and the second is valid JSON whose root is an
    // array instead of an object.
    const std::string kBroken[] = {
        "{\"lang\": ",
        "[1, 2]",
        "{\"lang\": \"en\", \"Brightness\": 1e400}",                   // beyond the double range
        "{\"lang\": \"en\", \"x\": " + std::string(100000, '[') + "}",  // nested beyond any use
        "{\"lang\": \"" + std::string((1u << 20) + 1, 'a') + "\"}",         // larger than 1 MiB
    };
    int n = 0;
    for (const std::string& text : kBroken) {
        // Cut to 40 characters because some of these texts are very long and would flood the
        // failure output.
        SCOPED_TRACE(text.substr(0, 40));
        std::ofstream(file()) << text;
        Preferences p;
        p.Open(file());
        EXPECT_TRUE(test::ExpectError("preferences"));
        // Three of the texts hold a readable "lang" value, or the start of one, before or around
        // the fault. Nothing may be taken over from a file that fails as a whole.
        EXPECT_FALSE(p.HasKey("lang"));
        ++n;
        // The first copy is "prefs.json.bad", the second "prefs.json.bad.2", the third
        // "prefs.json.bad.3".
        fs::path aside = file().string() + (n == 1 ? ".bad" : ".bad." + std::to_string(n));
        EXPECT_EQ(Read(aside), text) << "each broken file is kept under its own name";
        p.SetInt("music", 1);  // and it goes on working
        Preferences q;
        q.Open(file());
        EXPECT_EQ(q.GetInt("music"), 1);
        fs::remove(file());
    }
    EXPECT_EQ(Read(file().string() + ".bad"), kBroken[0]);
}

TEST_F(PrefsFile, AValueOfAnotherKindIsDroppedByNameAndEveryOtherKept) {
    // 3000000000 lies beyond a 32-bit int, whose largest value is 2147483647, and 1e39 beyond a
    // float, which ends near 3.4e38. Both are still readable JSON numbers, so they cost only their
    // own entry, while 1e400 in the test above costs the whole file.
    const char* kOdd[] = {"true", "null", "{\"nested\": 1}", "[1]", "3000000000", "-3000000000", "1e39"};
    for (const char* odd : kOdd) {
        SCOPED_TRACE(odd);
        // The odd entry sits between good ones, which shows that loading continues past it.
        const std::string text = Str(R"({"lang": "en", "ModeLock1": 1, "Odd": )", odd, R"(, "Brightness": 1.5})");
        std::ofstream(file()) << text;
        Preferences p;
        p.Open(file());
        EXPECT_TRUE(test::ExpectError("\"Odd\" dropped"));
        EXPECT_EQ(p.GetString("lang"), "en");
        EXPECT_EQ(p.GetInt("ModeLock1"), 1);
        EXPECT_FLOAT_EQ(p.GetFloat("Brightness"), 1.5f);
        EXPECT_FALSE(p.HasKey("Odd"));
        EXPECT_EQ(Read(file().string() + ".bad"), text) << "the original is kept";
        Preferences q;  // the file now holds what memory holds
        q.Open(file());
        EXPECT_FALSE(test::HasLog("dropped"));
        EXPECT_EQ(q.GetString("lang"), "en");
        EXPECT_FALSE(q.HasKey("Odd"));
        // Without this the next round's copy would be named ".bad.2" and the check on ".bad" would
        // read this round's text.
        fs::remove(file().string() + ".bad");
        fs::remove(file());
    }
}

TEST_F(PrefsFile, OnlyValidUtf8AndFiniteNumbersAreStored) {
    Preferences p;
    p.Open(file());
    p.SetString("lang", "zh");
    // Four bad values under a good key, then a good value under a bad key: both sides are checked.
    // The "zh" stored beforehand has to survive each refusal.
    const std::pair<std::string, std::string> kBad[] = {
        {"lang", "\xff\xfe"}, {"lang", "\xc0\xaf"}, {"lang", "\xed\xa0\x80"}, {"lang", "abc\xe4\xb8"}, {"\xff", "en"},
    };
    for (const auto& [key, value] : kBad) {
        p.SetString(key, value);
        EXPECT_TRUE(test::ExpectError("not valid UTF-8")) << value;
    }
    p.SetInt("\x80", 1);
    EXPECT_TRUE(test::ExpectError("not valid UTF-8"));
    // Neither number may create the key, which the HasKey check on the reopened file confirms.
    p.SetFloat("Brightness", std::numeric_limits<float>::quiet_NaN());
    p.SetFloat("Brightness", std::numeric_limits<float>::infinity());
    EXPECT_TRUE(test::ExpectError("not a finite number"));
    p.SetString("name", "Ünïcödé 中文");
    Preferences q;
    q.Open(file());
    EXPECT_EQ(q.GetString("lang"), "zh");
    EXPECT_EQ(q.GetString("name"), "Ünïcödé 中文");
    EXPECT_FALSE(q.HasKey("Brightness"));
}

TEST_F(PrefsFile, AtomicWriteReplacesWholeFilesAndReportsFailures) {
    // The folder "sub" does not exist yet, so the first write also has to create it.
    fs::path f = dir_ / "sub" / "save.txt";
    ASSERT_TRUE(WriteFileAtomically(f, "first").ok());
    ASSERT_TRUE(WriteFileAtomically(f, "second").ok());
    EXPECT_EQ(Read(f), "second");
    fs::create_directories(dir_ / "blocked.txt");  // a folder where the file should go
    Result<void> r = WriteFileAtomically(dir_ / "blocked.txt", "x");
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error().find("blocked.txt"), std::string::npos);
}

namespace {
// The count includes the descriptor that the directory walk itself holds open. It is there in
// every call, so it cancels out when two counts are compared.
int OpenDescriptors() {
    int n = 0;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) n += entry.is_symlink() ? 1 : 0;
    return n;
}
// Matches ".tmp" anywhere in the name, so a temporary with a suffix, such as
// "prefs.json.tmp.000000", is found as well.
std::vector<fs::path> Leftovers(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().find(".tmp") != std::string::npos) out.push_back(entry.path());
    return out;
}
}  // namespace

TEST_F(PrefsFile, AtomicWriteNeverFollowsOrReusesWhatLiesBesideTheTarget) {
    fs::path f = dir_ / "prefs.json";
    fs::path outside = dir_ / "outside.txt";
    std::ofstream(outside) << "precious";
    // Writing through this link would overwrite "precious", and renaming the link itself into
    // place would leave the target a symlink. The checks below cover both.
    fs::create_symlink(outside, f.string() + ".tmp");
    std::ofstream(f.string() + ".tmp.000000") << "planted";
    ASSERT_TRUE(WriteFileAtomically(f, "new").ok());
    EXPECT_EQ(Read(f), "new");
    EXPECT_EQ(Read(outside), "precious");
    EXPECT_FALSE(fs::is_symlink(f));
    EXPECT_EQ(Read(f.string() + ".tmp.000000"), "planted");
    EXPECT_EQ(Leftovers(dir_).size(), 2u);  // the two planted names, nothing of ours
}

TEST_F(PrefsFile, AFailedFlushLeavesTheOldFileNoTemporaryAndNoOpenDescriptor) {
    fs::path f = dir_ / "save.txt";
    ASSERT_TRUE(WriteFileAtomically(f, "old").ok());
    // Fails the way fsync does, with -1 and errno set, so the write breaks after its data is
    // written but before the old file is replaced.
    SetFileSyncForTesting([](int) {
        errno = EIO;
        return -1;
    });
    const int before = OpenDescriptors();
    // Three rounds make a leak of one descriptor per failure stand out. The checks inside use
    // EXPECT so that the loop always reaches the reset after it.
    for (int i = 0; i < 3; ++i) {
        Result<void> r = WriteFileAtomically(f, "new");
        EXPECT_FALSE(r.ok());
        EXPECT_NE(r.error().find("flush failed"), std::string::npos) << r.error();
    }
    // The replacement is not tied to this fixture, so leaving it in place would make later writes
    // in the same process fail.
    SetFileSyncForTesting(nullptr);
    EXPECT_EQ(OpenDescriptors(), before);
    EXPECT_EQ(Read(f), "old");
    EXPECT_TRUE(Leftovers(dir_).empty());
}

TEST_F(PrefsFile, KeepingAsideNeverReplacesAnEarlierCopy) {
    fs::path f = dir_ / "save.txt";
    for (const char* content : {"one", "two", "three"}) {
        std::ofstream(f) << content;
        // With true the file itself is moved away, so its place is free for the next round. With
        // false, further down, a copy is made and the file stays.
        ASSERT_TRUE(KeepAside(f, true).ok());
        EXPECT_FALSE(fs::exists(f));
    }
    std::ofstream(f) << "four";
    Result<fs::path> copy = KeepAside(f, false);
    ASSERT_TRUE(copy.ok());
    EXPECT_EQ(copy.value(), f.string() + ".bad.4");
    EXPECT_EQ(Read(f), "four");
    EXPECT_EQ(Read(f.string() + ".bad"), "one");
    EXPECT_EQ(Read(f.string() + ".bad.2"), "two");
    EXPECT_EQ(Read(f.string() + ".bad.3"), "three");
    EXPECT_EQ(Read(f.string() + ".bad.4"), "four");
}
