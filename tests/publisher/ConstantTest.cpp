/*
 * Checks the bridge between the game and its host: what it answers, what it logs and when a
 * video's reward is paid. A request goes from Constant to the current host activity, and the
 * host's answer comes back as a message to the RewardNode object, which runs the action stored in
 * the bridge. That message is delivered on a later frame, so the tests run frames between asking
 * and checking. The bridge instance, the host activity, the quit flag and the preferences are
 * shared by the whole process, so tests set them up and clear them. The last tests cover the
 * host's command-line options and the language a desktop player sees.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/MenusBehaviours.h"
#include "menus/VariblesGlobalText.h"
#include "platform/app/Application.h"
#include "platform/app/Preferences.h"
#include "platform/core/Registry.h"
#include "platform/input/InputSystem.h"
#include "publisher/Constant.h"
#include "publisher/PublisherBehaviours.h"
#include "publisher/RewardNode.h"
#include "publisher/StandInHost.h"
#include "support/EngineFixture.h"

namespace hush {
namespace {

// Log lines written since the last call, in order.
std::vector<std::string> TakeInfoLines() {
    std::vector<std::string> out;
    for (const LogEntry& e : Log::Entries())
        if (e.level == LogLevel::Info) out.push_back(e.text);
    // Clearing is what makes the next call start from here. It drops the entries of other levels
    // too, so an error has to be checked before this is called.
    Log::Clear();
    return out;
}

class Bridge : public test::EngineFixture {
protected:
    Bridge() {
        // The classes must be registered before the scene is loaded, because its components are
        // created by type name.
        RegisterPublisherBehaviours();
        Application::ResetQuit();
        SetHostActivity(nullptr);
        LoadScene(R"({"objects": [
            {"name": "Constant", "components": [{"type": "Constant"}]},
            {"name": "RewardNode", "components": [{"type": "RewardNode"}]}]})");
        // A plain pointer to the bridge of this scene. Once a test destroys that bridge or loads
        // another scene, it must go through Constant::instance instead.
        bridge = Constant::instance.get();
    }
    // Removes the host and the quit request, which would otherwise outlive the fixture.
    ~Bridge() override {
        SetHostActivity(nullptr);
        Application::ResetQuit();
    }
    StandInHost& UseStandIn(HostOptions options) {
        auto host = std::make_unique<StandInHost>(std::move(options));
        // Taken before the move, which hands over the pointer but leaves the object where it is.
        // The reference is good until another host is set.
        StandInHost& ref = *host;
        SetHostActivity(std::move(host));
        return ref;
    }
    Constant* bridge = nullptr;
};

// One way of answering. The two flags choose the path; reward, channel and age are the expected
// answers, and grantedAtOnce tells a direct grant from one that waits for the host's message.
struct PathCase {
    const char* name;
    bool isTest;
    bool standIn;
    bool reward;
    std::string channel;
    int age;
    bool grantedAtOnce;
};

TEST_F(Bridge, AnswersInTestModeOffDeviceAndFromTheStandInHost) {
    const PathCase cases[] = {
        {"test mode", true, false, false, "none", 18, true},
        {"test mode ignores a host", true, true, false, "none", 18, true},
        {"no host", false, false, true, "xiaomi", 8, true},
        {"stand-in host", false, true, true, "oppo", 12, false},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A bridge with nothing cached yet, registered so that the host's answer reaches it.
        engine().Destroy(&Constant::instance->gameObject());
        // Shadows the fixture's member on purpose of scope: that one points to the bridge
        // destroyed in the first round.
        Constant* bridge = &engine().CreateObject(c.name).AddComponent<Constant>();
        ASSERT_EQ(Constant::instance, bridge);
        bridge->isTest = c.isTest;
        SetHostActivity(nullptr);
        HostOptions options;
        // The host's values differ from the test-mode ones (oppo, 12 and true against none, 18 and
        // false), so the second case would show a host being asked.
        options.channel = "oppo";
        options.age = 12;
        options.rewardsAvailable = true;
        if (c.standIn) UseStandIn(options);
        // Throws away the lines written while the bridge was created, so the comparison below sees
        // the three getters alone.
        TakeInfoLines();

        EXPECT_EQ(bridge->getReward(), c.reward);
        EXPECT_EQ(bridge->getChannel(), c.channel);
        EXPECT_EQ(bridge->getAge(), c.age);
        // Compares the whole list, so the order of the calls above matters and an extra line would
        // fail.
        EXPECT_EQ(TakeInfoLines(), (std::vector<std::string>{Str("getReward：", c.reward ? "true" : "false"),
                                                             "getChannel：" + c.channel, Str("getAge：", c.age)}));
        int granted = 0;
        bridge->openVideo([&] { ++granted; });
        // Checked before a frame runs: the paths without a host call the action inside openVideo,
        // while the host's answer is still waiting.
        EXPECT_EQ(granted, c.grantedAtOnce ? 1 : 0);
        RunFrames(1);
        EXPECT_EQ(granted, 1) << "a watched video is rewarded on the next frame";
        std::vector<std::string> lines = TakeInfoLines();
        EXPECT_EQ(lines.front(), "openVideo");
        // RewardSuccess is logged when the answer arrives as a host message, so a direct grant
        // leaves no such line.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "RewardSuccess"), c.grantedAtOnce ? 0 : 1);
    }
    // The test answer for the channel is not kept; the others are.
    Constant* bridge = Constant::instance.get();
    // The last case left oppo and true in this bridge. Asking in test mode overwrites the reward
    // with false but leaves the stored channel alone.
    bridge->isTest = true;
    SetHostActivity(nullptr);
    bridge->getChannel();
    bridge->getReward();
    bridge->isTest = false;
    // With no host, a bridge that had stored nothing would say xiaomi and true, so these two
    // answers can come only from what was kept.
    EXPECT_EQ(bridge->getChannel(), "oppo");
    EXPECT_FALSE(bridge->getReward());
}

TEST_F(Bridge, OnlyTheLatestVideoIsRewardedAndItsActionStays) {
    bridge->isTest = false;
    StandInHost& host = UseStandIn(HostOptions{});
    std::vector<std::string> rewarded;
    bridge->openVideo([&] { rewarded.push_back("unlock Classic"); });
    // Replaces the action of the first request before a frame has delivered an answer.
    bridge->openVideo([&] { rewarded.push_back("revive"); });
    EXPECT_TRUE(rewarded.empty());
    RunFrames(1);
    // One answer for the one video on screen; it runs what is registered now, once.
    EXPECT_EQ(rewarded, (std::vector<std::string>{"revive"}));
    EXPECT_EQ(std::count(host.calls().begin(), host.calls().end(), "openVideo"), 2);
    rewarded.clear();
    // A second answer without a new request runs the same action again, which shows that paying a
    // reward does not clear it.
    host.SendRewardSuccess();
    RunFrames(1);
    EXPECT_EQ(rewarded, (std::vector<std::string>{"revive"}));
    rewarded.clear();
    bridge->openVideo([&] { rewarded.push_back("unlock Hard"); });  // a new video once the last was answered
    RunFrames(1);
    EXPECT_EQ(rewarded, (std::vector<std::string>{"unlock Hard"}));

    // Changes the options of the host already in use; the request still registers its action, but
    // no answer follows.
    host.options().watchVideos = false;  // the player closed the video early
    rewarded.clear();
    bridge->openVideo([&] { rewarded.push_back("speed"); });
    RunSeconds(2);
    EXPECT_TRUE(rewarded.empty());
}

struct CommandCase {
    const char* name;
    // A plain function pointer, which the lambdas in the table convert to because they capture
    // nothing.
    void (*call)(Constant&);
    const char* testLog;   // nullptr: not logged in test mode
    const char* hostLog;
    const char* hostCall;  // as the stand-in records it
};

TEST_F(Bridge, CommandsAreLoggedAndReachTheHostOutsideTestMode) {
    const CommandCase cases[] = {
        {"clickYS", [](Constant& c) { c.clickYS(); }, nullptr, "clickYS", "clickYS"},
        {"clickAge", [](Constant& c) { c.clickAge(); }, "clickAge", "clickAge", "clickAge"},
        {"moreGame", [](Constant& c) { c.moreGame(); }, "moreGame", "moreGame", "moreGame"},
        {"changeState", [](Constant& c) { c.changeState(8); }, "changeState8", "changeState8", "changeState(8)"},
        {"showTip", [](Constant& c) { c.showTip("找到道具"); }, nullptr, "showTip：找到道具", "showTip(找到道具)"},
        {"openNativeIcon", [](Constant& c) { c.openNativeIcon(); }, nullptr, "openNativeIcon", "openNativeIcon"},
        {"closeNativeIcon", [](Constant& c) { c.closeNativeIcon(); }, nullptr, "closeNativeIcon", "closeNativeIcon"},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new host for each command starts with an empty call list, so the exact comparisons
        // below hold one entry.
        StandInHost& host = UseStandIn(HostOptions{});
        TakeInfoLines();
        bridge->isTest = true;
        c.call(*bridge);
        // The null check comes first because a std::string must not be built from a null pointer.
        EXPECT_EQ(TakeInfoLines(), c.testLog ? std::vector<std::string>{c.testLog} : std::vector<std::string>{});
        EXPECT_TRUE(host.calls().empty());
        bridge->isTest = false;
        c.call(*bridge);
        EXPECT_EQ(TakeInfoLines(), std::vector<std::string>{c.hostLog});
        EXPECT_EQ(host.calls(), std::vector<std::string>{c.hostCall});
    }
    // The current host is the one made for the last command. The changeState(8) of an earlier
    // round went to a host since replaced, so this one still reports 0.
    EXPECT_EQ(dynamic_cast<StandInHost*>(CurrentHostActivity())->screenState(), 0);
    bridge->changeState(3);
    EXPECT_EQ(dynamic_cast<StandInHost*>(CurrentHostActivity())->screenState(), 3);
}

TEST_F(Bridge, ExitQuitsInTestModeAndThroughTheDesktopHostOnly) {
    bridge->isTest = false;
    bridge->exit();  // no host: nothing to ask
    EXPECT_FALSE(Application::quitRequested());
    UseStandIn(HostOptions{});
    bridge->exit();
    EXPECT_TRUE(Application::quitRequested());
    // The flag stays set once raised; without this reset the last check would pass even if exit
    // did nothing.
    Application::ResetQuit();
    // With the host gone, the quit that follows can come only from test mode.
    SetHostActivity(nullptr);
    bridge->isTest = true;
    bridge->exit();
    EXPECT_TRUE(Application::quitRequested());
}

TEST_F(Bridge, TheFirstBridgeServesUntilItIsGone) {
    EXPECT_TRUE(test::HasLog("Constant Start"));
    GameObject& second = engine().CreateObject("Constant2");
    second.AddComponent<Constant>();
    // A later bridge does not take over while the first one lives.
    EXPECT_EQ(Constant::instance, bridge);
    engine().Destroy(&Get("Constant"));
    // The second bridge still exists but is not promoted; the place stays empty until a new one is
    // created, as the third shows.
    EXPECT_EQ(Constant::instance, nullptr);
    Constant& third = engine().CreateObject("Constant3").AddComponent<Constant>();
    EXPECT_EQ(Constant::instance, &third);
}

TEST_F(Bridge, TheReceiverOutlivesSceneLoadsAndRewardsTheBridgeOfTheDay) {
    WriteScene("next", R"({"objects": [
        {"name": "Constant", "components": [{"type": "Constant"}]},
        {"name": "RewardNode", "components": [{"type": "RewardNode"}]}]})");
    GameObject* receiver = &Get("RewardNode");
    ASSERT_TRUE(engine().LoadSceneNow("next").ok());
    // Loading twice tells apart a receiver that is kept from receivers that pile up: the one from
    // the first load must be gone, leaving two and not three.
    ASSERT_TRUE(engine().LoadSceneNow("next").ok());
    int receivers = 0;
    for (const auto& o : engine().objects()) receivers += o->name == "RewardNode";
    EXPECT_EQ(receivers, 2) << "the first receiver and the one of the current scene";
    // Host messages are addressed by name, so it matters that the lookup gives the surviving first
    // receiver.
    EXPECT_EQ(engine().Find("RewardNode"), receiver);

    ASSERT_NE(Constant::instance, nullptr);
    // The fixture's bridge went with its scene, so the old receiver has to reach the one that is
    // registered now.
    Constant::instance->isTest = false;
    UseStandIn(HostOptions{});
    int granted = 0;
    Constant::instance->openVideo([&] { ++granted; });
    RunFrames(1);
    EXPECT_EQ(granted, 1);

    // The Delete key wipes every preference while the receiver is there.
    PlayerPrefs::SetInt("ModeLock1", 1);
    // Another key first, to show that the wipe depends on Delete and not on any key press.
    input::InputSystem::Of(engine()).PressKey("Space");
    RunFrames(2);
    EXPECT_TRUE(PlayerPrefs::HasKey("ModeLock1"));
    input::InputSystem::Of(engine()).PressKey("Delete");
    RunFrames(1);
    EXPECT_FALSE(PlayerPrefs::HasKey("ModeLock1"));
}

TEST_F(Bridge, ARewardWithoutABridgeIsReportedNotCrashed) {
    engine().Destroy(&Get("Constant"));
    // The receiver is still in the scene, so the message arrives and finds no bridge to pay the
    // reward through.
    engine().PostHostMessage("RewardNode", "RewardSuccess", "video");
    RunFrames(1);
    EXPECT_TRUE(test::ExpectError("RewardSuccess: there is no host bridge"));
}

TEST(HostFlags, ReadAsTheCommandLineGivesThem) {
    auto ok = ParseHostOptions({{"host-channel", "hw"}, {"host-age", "16"}, {"host-rewards", "yes"}, {"host-watch", "no"}});
    ASSERT_TRUE(ok.ok()) << ok.error();
    EXPECT_EQ(ok.value().channel, "hw");
    EXPECT_EQ(ok.value().age, 16);
    EXPECT_TRUE(ok.value().rewardsAvailable);
    EXPECT_FALSE(ok.value().watchVideos);

    // With no flags at all the result is still valid: age 18, no rewards and videos that are
    // watched to the end.
    auto defaults = ParseHostOptions({});
    ASSERT_TRUE(defaults.ok());
    EXPECT_EQ(defaults.value().age, 18);
    EXPECT_FALSE(defaults.value().rewardsAvailable);
    EXPECT_TRUE(defaults.value().watchVideos);

    // Each entry is a flag with its value, then the text the error must contain. The flags are
    // passed without dashes but reported with them. An age can fail as a word, as 120 or as empty
    // text, and an unknown flag is refused.
    const std::pair<std::pair<const char*, const char*>, const char*> bad[] = {
        {{"host-age", "old"}, "--host-age"}, {{"host-age", "120"}, "--host-age"}, {{"host-age", ""}, "--host-age"},
        {{"host-rewards", "maybe"}, "--host-rewards"}, {{"host-channel", ""}, "--host-channel"},
        {{"host-colour", "red"}, "--host-colour"},
    };
    for (const auto& [flag, named] : bad) {
        auto r = ParseHostOptions({{flag.first, flag.second}});
        // Stops here on an accepted value, because the next line reads an error that exists only
        // on failure.
        ASSERT_FALSE(r.ok()) << flag.first << " " << flag.second;
        EXPECT_NE(r.error().find(named), std::string::npos) << r.error();
    }
}

struct DesktopCase {
    const char* system;
    const char* channel;
    const char* start;  // the menu's START in the language the player sees
    const char* car;    // an achievement line: the German, Turkish, Spanish and Japanese sets leave it to "lang"
};

// What a desktop player reads: the host's channel decides "lang" (as the start-up notice stores it), the
// system language lays its own set over it.
TEST(DesktopHost, APlayerSeesTheirOwnLanguage) {
    RegisterMenusBehaviours();
    const DesktopCase cases[] = {
        {"English", "overseas", "START", "Escape by car."},
        {"French", "overseas", "START", "Escape by car."},
        {"Chinese", "none", "开始", "驾车逃离。"},
        {"Russian", "overseas", "СТАРТ", "Сбежать на машине."},
        {"German", "overseas", "START", "Escape by car."},
        {"Turkish", "overseas", "BAŞLANGIÇ", "Escape by car."},
        {"Spanish", "overseas", "ARRANQUE", "Escape by car."},
        {"Japanese", "overseas", "スタート", "Escape by car."},
    };
    for (const DesktopCase& c : cases) {
        SCOPED_TRACE(c.system);
        // Has to come before the host is configured, since the channel expected below depends on
        // the system language: none for Chinese, overseas for the others.
        Application::SetLanguageOverride(c.system);
        ConfigureHost(HostOptions{});
        std::string channel = CurrentHostActivity()->CallString("getChannel");
        EXPECT_EQ(channel, c.channel);
        PlayerPrefs::SetString("lang", channel == "overseas" ? "en" : "zh");
        // For Turkish, the channel stores "en" and that set supplies "Escape by car.", while the
        // system language supplies "BAŞLANGIÇ". Russian replaces both lines although "lang" is
        // "en" there too.
        VariblesGlobalText::Rebuild(PlayerPrefs::GetString("lang"), "", Application::systemLanguage());
        EXPECT_EQ(VariblesGlobalText::Text25, c.start);
        EXPECT_EQ(VariblesGlobalText::Text58, c.car);
    }
    // This test has no fixture to tidy up, so it removes the host, the stored "lang" and the
    // language override itself.
    SetHostActivity(nullptr);
    PlayerPrefs::DeleteAll();
    Application::SetLanguageOverride("English");
}

}  // namespace
}  // namespace hush
