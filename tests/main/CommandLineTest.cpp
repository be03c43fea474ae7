#include <gtest/gtest.h>

#include "main/CommandLine.h"

using namespace hush;

TEST(CommandLine, ReadsEveryFlag) {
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
    ASSERT_EQ(r->hostOptions.size(), 1u);
    EXPECT_EQ(r->hostOptions[0].first, "host-channel");
    auto s = ParseCommandLine({"--script", "a.scn"});
    ASSERT_TRUE(s.ok());
    EXPECT_TRUE(s->headless);  // a scenario always runs headless
}

TEST(CommandLine, RefusesUnknownFlagsAndBadValuesNamingTheFlag) {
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
        {{"game"}, "game"},
        {{"--present-url", "ftp://x"}, "--present-url"},
        {{"--present-url"}, "--present-url"},
    };
    for (const auto& [args, flag] : kBad) {
        auto r = ParseCommandLine(args);
        ASSERT_FALSE(r.ok()) << args[0];
        EXPECT_NE(r.error().find(flag), std::string::npos) << r.error();
        EXPECT_EQ(r.error().find('\n'), std::string::npos);
    }
}

TEST(CommandLine, ThePresentProbeAddressMayBeSwitchedOff) {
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
