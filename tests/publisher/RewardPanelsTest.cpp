#include <gtest/gtest.h>

#include <algorithm>

#include "publisher/PublisherFixture.h"
#include "publisher/RewardCanvas.h"
#include "publisher/RewardController.h"

namespace hush {
namespace {

using test::PublisherFixture;

// A controller with both canvases; the portrait one holds PanelA (state 2) and PanelB (no state change).
std::string ControllerObjects(const std::string& controllerValues = "") {
    // controllerValues is pasted right behind the type, so it must begin with a comma, as in `,
    // "isPortrait": false`. PanelA leaves its close button at the default name "CloseBtn", while
    // PanelB names its own, "CloseB".
    return R"({"name": "RewardController", "canvas": {}, "components": [{"type": "RewardController")" + controllerValues + R"(}],
      "children": [
        {"name": "RewardCanvas_Portrait", "rect": {}, "components": [{"type": "RewardCanvas", "rewardPanels": ["PanelA", "PanelB"]}],
         "children": [{"name": "RewardPanel", "rect": {}, "children": [
            {"name": "PanelA", "rect": {}, "components": [{"type": "RewardPanel", "panelState": 2}],
             "children": [{"name": "CloseBtn", "rect": {}}]},
            {"name": "PanelB", "rect": {}, "components": [{"type": "RewardPanel", "panelState": 1, "isChangeState": false, "closeBtn": "CloseB"}],
             "children": [{"name": "CloseB", "rect": {}}]}]}]},
        {"name": "RewardCanvas_Landscape", "rect": {}, "components": [{"type": "RewardCanvas", "rewardPanels": ["PanelL"]}],
         "children": [{"name": "RewardPanel", "rect": {}, "children": [
            {"name": "PanelL", "rect": {}, "components": [{"type": "RewardPanel"}], "children": [{"name": "CloseBtn", "rect": {}}]}]}]}
      ]})";
}

class RewardPanels : public PublisherFixture {
protected:
    StandInHost& Start(const std::string& channel, bool rewards, const std::string& controllerValues = "") {
        // The age is the default and is given only to reach the rewards argument behind it.
        StandInHost& host = UseHost(channel, 18, rewards);
        LoadPublisherScene(ControllerObjects(controllerValues));
        // The controller and its canvas set themselves up within this frame; before it,
        // currentCanvas should not be relied on.
        RunFrames(1);
        return host;
    }
    RewardController& Controller() { return *RewardController::Instance; }
    // As in a new process: the controller that survived the last scene is gone.
    void DropController() {
        // The first round of a loop has no controller yet, hence the check. Destruction takes
        // effect in the frame that follows, after which Instance must read as null. A failed
        // ASSERT ends only this helper, not the calling test.
        if (RewardController::Instance) engine().Destroy(&RewardController::Instance->gameObject());
        RunFrames(1);
        ASSERT_EQ(RewardController::Instance, nullptr);
    }
    // Host calls made since `from`.
    static std::vector<std::string> CallsSince(const StandInHost& host, size_t from) {
        // `from` must be a size of the same host's log taken earlier; a position from a previous
        // host means nothing here.
        return {host.calls().begin() + static_cast<long>(from), host.calls().end()};
    }
    // Hidden objects are found too, so a scale can be read whether or not the object is on screen.
    float ScaleX(std::string_view object) { return engine().FindIncludingInactive(object)->transform.localScale().x; }
};

TEST_F(RewardPanels, TheControllerShowsTheCanvasOfItsOrientation) {
    Start("oppo", true);
    EXPECT_TRUE(Shown("RewardCanvas_Portrait"));
    EXPECT_FALSE(Shown("RewardCanvas_Landscape"));
    ASSERT_NE(Controller().currentCanvas, nullptr);
    EXPECT_EQ(Controller().currentCanvas->gameObject().name, "RewardCanvas_Portrait");
    EXPECT_TRUE(Controller().isReward);
    // The canvas is up, but its container and panels stay hidden until one is asked for.
    for (const char* hidden : {"RewardPanel", "PanelA", "PanelB"}) EXPECT_FALSE(Shown(hidden)) << hidden;

    DropController();
    Start("oppo", false, R"(, "isPortrait": false)");
    EXPECT_FALSE(Shown("RewardCanvas_Portrait"));
    EXPECT_TRUE(Shown("RewardCanvas_Landscape"));
    EXPECT_EQ(Controller().currentCanvas->gameObject().name, "RewardCanvas_Landscape");
    EXPECT_FALSE(Controller().isReward);
}

TEST_F(RewardPanels, AStateChangeOpensARewardPanelOnlyWhenRewardsAreOffered) {
    // When no panel opens, the state goes straight to the host: state 3 without rewards gives
    // changeState(3). When one opens, the host gets openNativeIcon and no state change. The
    // channel is asked for only in the two rows with state 1, because vivo opens no panel for that
    // state.
    const struct {
        const char* name;
        const char* channel;
        bool rewards;
        int state;
        const char* panel;
        bool shown;
        std::vector<std::string> calls;
    } cases[] = {
        {"no rewards", "oppo", false, 3, "PanelA", false, {"changeState(3)"}},
        {"no panel named", "oppo", true, 3, "", false, {"changeState(3)"}},
        {"vivo back to the menu", "vivo", true, 1, "PanelA", false, {"getChannel", "changeState(1)"}},
        {"vivo elsewhere", "vivo", true, 2, "PanelA", true, {"openNativeIcon"}},
        {"a panel", "oppo", true, 1, "PanelA", true, {"getChannel", "openNativeIcon"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DropController();
        StandInHost& host = Start(c.channel, c.rewards);
        // Calls made while the scene started are left out of the comparison.
        const size_t from = host.calls().size();
        Controller().ChangeThePanelState(c.state, c.panel);
        EXPECT_EQ(CallsSince(host, from), c.calls);
        EXPECT_EQ(Shown("PanelA"), c.shown);
        // The container must follow its panel, or an empty one would stay on screen.
        EXPECT_EQ(Shown("RewardPanel"), c.shown);
    }
}

TEST_F(RewardPanels, APanelPopsInOverAPausedGame) {
    Start("oppo", true);
    // Scaled time stands still from here on, so the pop can only progress if it runs on real time.
    engine().SetTimeScale(0);
    // The string splits at the slash into state 2 and the panel name PanelA.
    Controller().ChangeThePanelStateAction("2/PanelA");
    EXPECT_TRUE(Shown("PanelA"));
    EXPECT_FALSE(Shown("PanelB"));
    float largest = 0;
    // The scale is sampled before each frame, which catches the peak of the overshoot. It has to
    // reach 1.2 or more and then settle between 0.95 and 1.
    for (int i = 0; i < 40; ++i) {
        largest = std::max(largest, ScaleX("PanelA"));
        RunFrames(1);
    }
    EXPECT_GE(largest, 1.2f);
    EXPECT_LE(ScaleX("PanelA"), 1.0f);
    EXPECT_GT(ScaleX("PanelA"), 0.95f);
    // The pop must leave the depth scale at 1.
    EXPECT_FLOAT_EQ(engine().FindIncludingInactive("PanelA")->transform.localScale().z, 1.0f);

    // Another panel takes the place of the first.
    Controller().currentCanvas->ShowThisRewardPanel("PanelB");
    EXPECT_FALSE(Shown("PanelA"));
    EXPECT_TRUE(Shown("PanelB"));
}

TEST_F(RewardPanels, TheCloseButtonComesAfterItsDelayInRealTime) {
    Start("oppo", true);
    engine().SetTimeScale(0);
    Controller().currentCanvas->ShowThisRewardPanel("PanelA");
    RunFrames(1);
    EXPECT_FALSE(Shown("CloseBtn"));
    // One frame and 2.9 seconds stay just short of the 3 second delay, and the 0.2 seconds below
    // step over it. Narrower margins would make the test depend on the frame length.
    RunSeconds(2.9);
    EXPECT_FALSE(Shown("CloseBtn"));
    RunSeconds(0.2);
    EXPECT_TRUE(Shown("CloseBtn"));
    // Half a second is enough for the button to finish growing.
    RunSeconds(0.5);
    EXPECT_NEAR(ScaleX("CloseBtn"), 1.0f, 1e-3f) << "grown from 0.1 to full size";

    // Without the delay the button pops in at once; without the animation it is just shown.
    DropController();
    Start("oppo", true, R"(, "isDelayShows": false, "isShowAni": false)");
    Controller().currentCanvas->ShowThisRewardPanel("PanelA");
    // No frame has run since the panel was shown, so the button and both full scales must be there
    // at once.
    EXPECT_TRUE(Shown("CloseBtn"));
    EXPECT_FLOAT_EQ(ScaleX("CloseBtn"), 1.0f);
    EXPECT_FLOAT_EQ(ScaleX("PanelA"), 1.0f);
}

TEST_F(RewardPanels, ClosingAndRewardButtons) {
    StandInHost& host = Start("oppo", true);
    RewardCanvas& canvas = *Controller().currentCanvas;
    canvas.ShowThisRewardPanel("PanelA");
    size_t from = host.calls().size();
    canvas.OnCloseBtnClick("PanelA");
    EXPECT_FALSE(Shown("PanelA"));
    EXPECT_FALSE(Shown("RewardPanel"));
    // PanelA carries panelState 2, so closing it reports that state first and closes the icon
    // afterwards.
    EXPECT_EQ(CallsSince(host, from), (std::vector<std::string>{"changeState(2)", "closeNativeIcon"}));

    canvas.ShowThisRewardPanel("PanelB");
    from = host.calls().size();
    canvas.OnCloseBtnClick("PanelB");
    // PanelB has panelState 1 but isChangeState false, so its state is not sent.
    EXPECT_EQ(CallsSince(host, from), (std::vector<std::string>{"closeNativeIcon"}));

    // Member pointers let one loop drive both reward buttons. Each row lists the text and the
    // number that its reward should log, in that order.
    const struct {
        void (RewardCanvas::*click)(const std::string&);
        const char* panel;
        std::vector<std::string> logged;
    } rewards[] = {
        {&RewardCanvas::OnGetRewardBtnClick, "PanelA", {"领取奖励", "222"}},
        {&RewardCanvas::OnDoubleRewardBtnClick, "PanelB", {"领取双倍奖励", "111"}},
    };
    for (const auto& r : rewards) {
        SCOPED_TRACE(r.panel);
        canvas.ShowThisRewardPanel(r.panel);
        (canvas.*r.click)(r.panel);
        // The panel closes with the click itself, before any reward has come.
        EXPECT_FALSE(Shown(r.panel));
        // Clearing after the click leaves only what the reward logs in the next frame. It comes
        // because UseHost lets the host watch videos by default.
        Log::Clear();
        RunFrames(1);  // the host's reward arrives
        std::vector<std::string> lines;
        // Only Info entries count, and "RewardSuccess" is skipped because both rewards may share
        // it.
        for (const LogEntry& e : Log::Entries())
            if (e.level == LogLevel::Info && e.text != "RewardSuccess") lines.push_back(e.text);
        EXPECT_EQ(lines, r.logged);
    }
    // An unknown panel name is logged and otherwise ignored.
    canvas.OnCloseBtnClick("PanelZ");
    EXPECT_TRUE(test::ExpectError("no reward panel named \"PanelZ\""));
}

// What the screens hold may be destroyed while they live: each reads as gone, and nothing freed is touched.
TEST_F(RewardPanels, APanelOrCanvasDestroyedWhileHeldIsSkipped) {
    Start("oppo", true);
    Controller().ChangeThePanelStateAction("2/PanelA");
    RunFrames(3);  // popping in
    ASSERT_TRUE(Shown("PanelA"));
    // The panel goes while its animation is still running, after 3 of the roughly 40 frames the
    // pop test steps through.
    engine().Destroy(engine().Find("PanelA"));
    RunFrames(40);  // the pop ends with its panel
    Controller().currentCanvas->ShowThisRewardPanel("PanelA");
    // A destroyed panel is reported just like a name that was never listed.
    EXPECT_TRUE(test::ExpectError("'RewardCanvas_Portrait': no reward panel named \"PanelA\""));
    Controller().currentCanvas->ShowThisRewardPanel("PanelB");
    // Losing one panel must not stop the canvas from showing the others.
    EXPECT_TRUE(Shown("PanelB"));

    engine().Destroy(engine().Find("RewardCanvas_Portrait"));
    RunFrames(1);
    // The controller's reference turns null by itself once the canvas is destroyed; nothing in the
    // test clears it.
    EXPECT_EQ(Controller().currentCanvas, nullptr);
    Controller().ChangeThePanelState(2, "PanelB");
    EXPECT_TRUE(test::ExpectError("'RewardCanvas' not found (from 'RewardController')"));
}

TEST_F(RewardPanels, MissingPiecesAreLoggedAndSkipped) {
    // Start is not used because this scene replaces the usual controller objects with incomplete
    // ones.
    UseHost("oppo", 18, true);
    LoadPublisherScene(R"(
        {"name": "Lonely", "rect": {}, "components": [{"type": "RewardCanvas"}]},
        {"name": "NoClose", "active": false, "rect": {}, "components": [{"type": "RewardPanel"}]},
        {"name": "Bare", "components": [{"type": "RewardController"}]})");
    RunFrames(1);
    EXPECT_TRUE(test::ExpectError("未找到指定对象，无法初始化"));
    EXPECT_TRUE(test::ExpectError("'RewardPanel' not found (from 'Lonely')"));
    EXPECT_TRUE(test::ExpectError("'RewardCanvas_Portrait' not found (from 'Bare')"));
    // The canvas failed to set up, yet a later request to it must end in a logged error and not a
    // crash.
    engine().Find("Lonely")->GetComponent<RewardCanvas>()->ShowThisRewardPanel("PanelA");
    EXPECT_TRUE(test::ExpectError("未找到指定对象，请添加后再试"));
    // The panel was loaded inactive, so its search for a close button runs on activation. No frame
    // is needed before the error appears.
    engine().FindIncludingInactive("NoClose")->SetActive(true);
    EXPECT_TRUE(test::ExpectError("'CloseBtn' not found (from 'NoClose')"));
    // "two" is not a number and has no slash, so it fits neither accepted form.
    Controller().ChangeThePanelStateAction("two");
    EXPECT_TRUE(test::ExpectError("\"two\" is not STATE or STATE/PanelName"));
}

TEST_F(RewardPanels, TheFirstControllerOutlivesSceneLoadsAndALaterOneStandsDown) {
    Start("oppo", true);
    // The plain pointer serves to compare identity, and stays usable because this controller
    // outlives the load.
    RewardController* first = RewardController::Instance.get();
    // The second scene brings a complete controller of its own, so there is a real rival to stand
    // down.
    WriteScene("again", std::string(R"({"objects": [)") + test::kBridgeObjects + ControllerObjects() + "]}");
    ASSERT_TRUE(engine().LoadSceneNow("again").ok());
    RunFrames(1);
    EXPECT_EQ(RewardController::Instance, first);
    int controllers = 0;
    // A destroyed object may still be in the list, so it is left out of the count.
    for (const auto& o : engine().objects())
        if (o->GetComponent<RewardController>() && !o->isDestroyed()) ++controllers;
    EXPECT_EQ(controllers, 1);
    // The survivor must still work with the canvas it brought along from the first scene.
    first->currentCanvas->ShowThisRewardPanel("PanelA");
    EXPECT_TRUE(Shown("PanelA"));
}

}  // namespace
}  // namespace hush
