#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "platform/app/AtomicFile.h"
#include "platform/app/Preferences.h"
#include "support/EngineFixture.h"

using namespace hush;
namespace fs = std::filesystem;

namespace {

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
    {
        Preferences p;
        p.Open(file());
        p.SetInt("PropsNum", 3);
        p.SetFloat("Sense", 0.4f);
        p.SetString("lang", "zh");
        p.SetString("gone", "x");
        p.DeleteKey("gone");
    }
    Preferences q;
    q.Open(file());
    EXPECT_EQ(q.GetInt("PropsNum"), 3);
    EXPECT_FLOAT_EQ(q.GetFloat("Sense"), 0.4f);
    EXPECT_EQ(q.GetString("lang"), "zh");
    EXPECT_FALSE(q.HasKey("gone"));
    EXPECT_NE(Read(file()).find("0.4"), std::string::npos);
    EXPECT_EQ(Read(file()).find("0.400000"), std::string::npos);
    // A value read as another type gives the default, as does a missing key.
    EXPECT_EQ(q.GetInt("lang", -1), -1);
    EXPECT_EQ(q.GetString("PropsNum", "none"), "none");
    EXPECT_EQ(q.GetInt("missing", 7), 7);
    q.DeleteAll();
    Preferences r;
    r.Open(file());
    EXPECT_FALSE(r.HasKey("PropsNum"));
    EXPECT_FALSE(fs::exists(file().string() + ".tmp"));
}

TEST_F(PrefsFile, ACorruptFileIsKeptAsideAndTheStoreStartsEmpty) {
    const char* kBroken[] = {"{\"lang\": ", "[1, 2]", "{\"lang\": {\"nested\": 1}}"};
    for (const char* text : kBroken) {
        SCOPED_TRACE(text);
        std::ofstream(file()) << text;
        Preferences p;
        p.Open(file());
        EXPECT_TRUE(test::ExpectError("preferences"));
        EXPECT_FALSE(p.HasKey("lang"));
        EXPECT_EQ(Read(file().string() + ".bad"), text);
        p.SetInt("music", 1);  // and it goes on working
        Preferences q;
        q.Open(file());
        EXPECT_EQ(q.GetInt("music"), 1);
        fs::remove(file());
    }
}

TEST_F(PrefsFile, AtomicWriteReplacesWholeFilesAndReportsFailures) {
    fs::path f = dir_ / "sub" / "save.txt";
    ASSERT_TRUE(WriteFileAtomically(f, "first").ok());
    ASSERT_TRUE(WriteFileAtomically(f, "second").ok());
    EXPECT_EQ(Read(f), "second");
    fs::create_directories(dir_ / "blocked.txt");  // a folder where the file should go
    Result<void> r = WriteFileAtomically(dir_ / "blocked.txt", "x");
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error().find("blocked.txt"), std::string::npos);
}
