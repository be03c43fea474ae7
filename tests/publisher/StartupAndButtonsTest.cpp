/*
 * Checks the start-up notice and the publisher buttons on each sales channel. The scenes are built
 * as JSON text, and a host with a given channel, age rating and reward setting is put in place
 * before each load, because the channel decides what is shown. Most cases are rows of a table that
 * reload the scene in the same engine, so each row must set everything it depends on. Clicks are
 * then followed to the host's call list, the log or the stored language.
 */
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "platform/ui/RectTransform.h"
#include "publisher/ButtonMgr.h"
#include "publisher/Health.h"
#include "publisher/ImageResource.h"
#include "publisher/PublisherFixture.h"

namespace hush {
namespace {

using test::PublisherFixture;

class StartUp : public PublisherFixture {
protected:
    // Names are case-sensitive here: "Health" carries the component and "health" is the panel it
    // shows. The bridge text is pasted in front of another object, so it has to end with its own
    // comma.
    StartUp() {
        WriteScene("LoadScene", R"({"objects": [{"name": "Loading"}]})");
        WriteScene("health", std::string(R"({"objects": [)") + test::kBridgeObjects + R"(
            {"name": "Health", "components": [{"type": "Health", "health": "health"}]},
            {"name": "health", "parent": "Canvas", "rect": {}, "children": [
              {"name": "oppo", "rect": {}}, {"name": "vivo", "rect": {}}]}]})");
    }
};

TEST_F(StartUp, TheNoticeShowsPerChannelAndLeadsToTheLoadingScreen) {
    const struct {
        const char* channel;
        bool notice;
        const char* lang;
    } cases[] = {
        {"none", false, "zh"}, {"overseas", false, "en"}, {"hwedu", false, "zh"}, {"oppo", true, "zh"},
        {"vivo", true, "zh"},  {"hw", true, "zh"},        {"hwiaa", true, "zh"},  {"xiaomi", true, "zh"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.channel);
        // Stores the opposite of the expected language, so the check below passes only if the
        // channel's choice overwrites it.
        PlayerPrefs::SetString("lang", std::string(c.lang) == "en" ? "zh" : "en");  // an earlier toggle
        UseHost(c.channel);
        ASSERT_TRUE(engine().LoadSceneNow("health").ok());
        RunFrames(1);
        EXPECT_EQ(PlayerPrefs::GetString("lang"), c.lang);
        // Without a notice the loading screen is active after a single frame, so there is no panel
        // to look at.
        if (!c.notice) {
            EXPECT_EQ(engine().activeSceneName(), "LoadScene");
            continue;
        }
        EXPECT_TRUE(Shown("health"));
        // The panel has a child for each of these two channels, and each may show on its own
        // channel only; on "hw" or "xiaomi" both stay hidden.
        EXPECT_EQ(Shown("oppo"), std::string(c.channel) == "oppo");
        EXPECT_EQ(Shown("vivo"), std::string(c.channel) == "vivo");
        // 2.9 and then 0.2 seconds end just before and just after the 3-second mark.
        RunSeconds(2.9);
        EXPECT_EQ(engine().activeSceneName(), "health");
        RunSeconds(0.2);
        EXPECT_EQ(engine().activeSceneName(), "LoadScene");
    }
}

TEST_F(StartUp, TheNoticeCountsGameTimeAndNeedsTheBridge) {
    UseHost("oppo");
    ASSERT_TRUE(engine().LoadSceneNow("health").ok());
    RunFrames(1);
    engine().SetTimeScale(0);
    // 5 seconds would be more than enough on a real-time clock; the notice stays because game time
    // stands still.
    RunSeconds(5);
    EXPECT_EQ(engine().activeSceneName(), "health");
    engine().SetTimeScale(1);
    RunSeconds(3.1);
    EXPECT_EQ(engine().activeSceneName(), "LoadScene");

    // This scene has a Canvas and the notice but no "Constant" object. The component reports that
    // and the scene stays active instead of moving on.
    LoadScene(R"({"objects": [{"name": "Canvas", "canvas": {}},
        {"name": "Health", "components": [{"type": "Health", "health": "health"}]},
        {"name": "health", "parent": "Canvas", "rect": {}}]})", "nobridge");
    RunFrames(1);
    EXPECT_TRUE(test::ExpectError("'Constant' not found (from 'Health')"));
    EXPECT_EQ(engine().activeSceneName(), "nobridge");

    Health::Initialize(engine());  // a run started elsewhere goes to the notice first
    RunFrames(1);
    EXPECT_EQ(engine().activeSceneName(), "health");
}

// The order matters: the actions in the Buttons constructor are matched to these names by index,
// so a name added here needs an action at the same place.
const char* const kButtons[] = {"REWARD", "MOREGAME", "YINSI", "KEFU", "EXIT", "AGE", "LANG", "AgeBt", "yemnq", "vivo"};

class Buttons : public PublisherFixture {
protected:
    // Builds one scene text with every kind of button and leaves it to the channel to hide those
    // that do not belong. Images exist for 8, 12 and 16 only, which the badge test relies on.
    Buttons() {
        for (const char* age : {"8", "12", "16"})
            WritePrefab(std::string("My/Textrues/") + age, R"({"objects": [{"name": "badge", "rect": {}, "image": {}}]})");
        std::ostringstream objects;
        // Parallel to kButtons: index 0 pairs REWARD with clickReward and index 2 pairs YINSI with
        // clickYS.
        const char* actions[] = {"clickReward", "more", "clickYS", "exit", "exit", "ClickAge", "changeLang", "ClickAge", "exit", "exit"};
        for (size_t i = 0; i < std::size(kButtons); ++i) {
            // The comma goes in front of every object but the first, so the text neither starts
            // nor ends with one and a test can append more objects. The binding reads object,
            // component, method, as in "BtnREWARD/ButtonMgr/clickReward".
            objects << (i ? "," : "") << R"({"name": "Btn)" << kButtons[i] << R"(", "parent": "Canvas", "rect": {}, "image": {},
                "button": {"onClick": ["Btn)" << kButtons[i] << "/ButtonMgr/" << actions[i] << R"("]},
                "components": [{"type": "ButtonMgr", "name": ")" << kButtons[i] << R"("}])";
            // Only this button gets a label and an image slot; the badge test finds them by the
            // plain names "Text" and "img", so those must stay unique in the scene.
            if (std::string(kButtons[i]) == "AGE")
                objects << R"(, "children": [{"name": "Text", "rect": {}, "text": {"text": "适龄提示"}}, {"name": "img", "rect": {}}])";
            objects << "}";
        }
        scene_ = objects.str();
    }
    // The buttons shown after the scene started, by their BTN names.
    std::set<std::string> ShownButtons() {
        std::set<std::string> out;
        for (const char* b : kButtons)
            if (Shown(std::string("Btn") + b)) out.insert(b);
        return out;
    }
    std::string scene_;
};

TEST_F(Buttons, EachChannelShowsItsOwnButtons) {
    using S = std::set<std::string>;
    // REWARD depends on the host having rewards and not on the channel alone: the two "none" rows
    // differ in nothing else. The last row fixes what a channel without rules of its own gets.
    const struct {
        const char* channel;
        bool rewards;
        S shown;
    } cases[] = {
        {"none", false, S{"EXIT", "AGE"}},
        {"none", true, S{"REWARD", "EXIT", "AGE"}},
        {"overseas", false, S{"EXIT"}},
        {"oppo", false, S{"MOREGAME", "YINSI", "KEFU", "EXIT", "AGE", "yemnq"}},
        {"vivo", false, S{"YINSI", "KEFU", "EXIT", "AGE", "vivo"}},
        {"hw", true, S{"REWARD", "YINSI", "EXIT", "AGE", "LANG", "AgeBt"}},
        {"hwedu", false, S{"YINSI", "KEFU", "EXIT", "AGE"}},
        {"hwiaa", false, S{"YINSI", "EXIT", "AGE", "AgeBt"}},
        {"xiaomi", false, S{"YINSI", "EXIT", "AGE", "yemnq"}},
        {"an unknown channel", false, S{"YINSI", "EXIT", "AGE"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.channel) + (c.rewards ? " with rewards" : ""));
        UseHost(c.channel, 12, c.rewards);
        // The scene is loaded anew for every row, since buttons settle their visibility for the
        // host they start with.
        LoadPublisherScene(scene_);
        RunFrames(1);
        EXPECT_EQ(ShownButtons(), c.shown);
    }
}

TEST_F(Buttons, TheAgeBadgesShowTheRatingImage) {
    const struct {
        const char* channel;
        int age;
        const char* badge;    // image inside AGE's "img", nullptr: "img" hidden
        bool label;           // AGE's "Text" shown
        const char* button;   // image on AgeBt, nullptr: AgeBt hidden
    } cases[] = {
        {"oppo", 12, "My/Textrues/12", false, nullptr},
        {"xiaomi", 8, "My/Textrues/8", false, nullptr},
        {"none", 18, nullptr, true, nullptr},
        {"hw", 16, "My/Textrues/16", false, "My/Textrues/16"},
        {"hwiaa", 18, nullptr, true, nullptr},
        {"hw", 17, "My/Textrues/17", false, "My/Textrues/17"},  // no such image: logged, nothing shown
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.channel) + " " + std::to_string(c.age));
        UseHost(c.channel, c.age);
        LoadPublisherScene(scene_);
        RunFrames(1);
        EXPECT_EQ(Shown("Text"), c.label);
        // At 17 there is no image to read, so that row is checked through its log messages further
        // down. At 18 the label takes the image's place.
        if (c.badge && c.age != 17) {
            ASSERT_TRUE(Shown("img"));
            ASSERT_NE(ShownImageResource(*engine().Find("img")), nullptr);
            EXPECT_EQ(ShownImageResource(*engine().Find("img"))->prefabPath(), c.badge);
        } else if (!c.badge) {
            EXPECT_FALSE(Shown("img"));
        }
        // At 17 on "hw" the button itself is still expected to show, although its image is
        // missing.
        EXPECT_EQ(Shown("BtnAgeBt"), c.button != nullptr);
        if (c.button && c.age != 17) {
            EXPECT_EQ(ShownImageResource(*engine().Find("BtnAgeBt"))->prefabPath(), c.button);
        }
        if (c.age == 17) {
            // AGE and AgeBt look for the image separately, so the missing one is reported once for
            // each.
            EXPECT_TRUE(test::ExpectError("'BtnAGE': no image resource \"My/Textrues/17\""));
            EXPECT_TRUE(test::ExpectError("'BtnAgeBt': no image resource \"My/Textrues/17\""));
        }
    }
}

TEST_F(Buttons, ButtonsReachTheHost) {
    StandInHost& host = UseHost("oppo", 12, true);
    LoadPublisherScene(scene_);
    RunFrames(1);
    // Calls made while the scene started are already in the list; comparing from this position on
    // leaves just the three clicks, in order.
    const size_t before = host.calls().size();
    Click("BtnYINSI");
    Click("BtnMOREGAME");
    Click("BtnAGE");
    EXPECT_EQ(std::vector<std::string>(host.calls().begin() + static_cast<long>(before), host.calls().end()),
              (std::vector<std::string>{"clickYS", "moreGame", "clickAge"}));
    // Empties the log so that the reward message found below can only come from this click.
    Log::Clear();
    Click("BtnREWARD");
    EXPECT_FALSE(test::HasLog("激励回调成功")) << "the host rewards the video later";
    RunFrames(1);
    EXPECT_TRUE(test::HasLog("激励回调成功"));
    Click("BtnEXIT");
    EXPECT_TRUE(Application::quitRequested());
}

TEST_F(Buttons, AButtonWithoutBindingsGetsTheActionOfItsKind) {
    StandInHost& host = UseHost("oppo", 12);
    // The button has no onClick list, so the host call can only come from an action that the
    // component adds for its kind.
    LoadPublisherScene(R"({"name": "Privacy", "parent": "Canvas", "rect": {}, "image": {}, "button": {},
        "components": [{"type": "ButtonMgr", "name": "YINSI"}]})");
    RunFrames(1);
    Click("Privacy");
    EXPECT_EQ(host.calls().back(), "clickYS");
}

TEST_F(Buttons, TheLanguageButtonSwitchesEveryPublisherText) {
    UseHost("hw");
    PlayerPrefs::SetString("lang", "zh");
    // The extra object begins with a comma because it follows the last button in the scene text.
    LoadPublisherScene(scene_ + R"(,
        {"name": "Quit", "parent": "Canvas", "rect": {}, "text": {}, "components": [{"type": "LocalizationText", "key": "quit"}]})");
    RunFrames(1);
    EXPECT_EQ(TextOf("Quit"), "退出");
    Click("BtnLANG");
    EXPECT_EQ(PlayerPrefs::GetString("lang"), "en");
    // The stored language changes with the click itself, but the text is read only after a frame
    // has run.
    RunFrames(1);
    EXPECT_EQ(TextOf("Quit"), "Quit");
    Click("BtnLANG");
    RunFrames(1);
    EXPECT_EQ(PlayerPrefs::GetString("lang"), "zh");
    EXPECT_EQ(TextOf("Quit"), "退出");
}

TEST_F(Buttons, TheStackLeavesNoGapForAHiddenButton) {
    UseHost("vivo");  // YINSI and vivo show, MOREGAME does not
    LoadPublisherScene(R"({"name": "Stack", "parent": "Canvas", "rect": {}, "components": [{"type": "PublisherButtonStack", "spacing": 10}],
        "children": [
          {"name": "A", "rect": {"sizeDelta": [200, 50]}, "components": [{"type": "ButtonMgr", "name": "YINSI"}]},
          {"name": "B", "rect": {"sizeDelta": [200, 60]}, "components": [{"type": "ButtonMgr", "name": "MOREGAME"}]},
          {"name": "C", "rect": {"sizeDelta": [200, 40]}, "components": [{"type": "ButtonMgr", "name": "vivo"}]}]})");
    RunFrames(1);
    auto y = [&](const char* name) { return engine().FindIncludingInactive(name)->GetComponent<ui::RectTransform>()->anchoredPosition.y; };
    EXPECT_FLOAT_EQ(y("A"), 0);
    // A is 50 high and the spacing is 10, so C lands at 60. If the hidden B kept its place, C
    // would be at 50 + 10 + 60 + 10 = 130.
    EXPECT_FLOAT_EQ(y("C"), 60);
    EXPECT_FALSE(Shown("B"));
}

TEST_F(Buttons, AnUnknownButtonNameIsALoadError) {
    WriteScene("bad", R"({"objects": [{"name": "BtnOdd", "components": [{"type": "ButtonMgr", "name": "SHOP"}]}]})");
    // The failure comes back in the Result, and its text must give both the object and the
    // rejected name so that the faulty entry can be found.
    Result<void> r = engine().LoadSceneNow("bad");
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().find("BtnOdd"), std::string::npos) << r.error();
    EXPECT_NE(r.error().find("SHOP"), std::string::npos) << r.error();
}

}  // namespace
}  // namespace hush
