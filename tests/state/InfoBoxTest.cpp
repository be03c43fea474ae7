/*
 * Drives message boxes through whole engine frames and checks what is on screen and when it
 * leaves. The constructor registers the component classes, writes a one-text prefab and loads a
 * scene holding just a Canvas; the tests then call ShowInfoBox and let time run. Waits end just
 * short of or just past the five seconds a box lasts, because RunSeconds advances in whole frames.
 * The last test applies the same pattern to Destroy and its timer.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "state/Destroy.h"
#include "state/DisplayText.h"
#include "state/InfoBox.h"
#include "platform/ui/UiComponents.h"
#include "state/StateBehaviours.h"
#include "state/VariblesGlobal.h"
#include "support/EngineFixture.h"

namespace hush {
namespace {

class InfoBoxTest : public test::EngineFixture {
protected:
    InfoBoxTest() {
        ui::RegisterUiComponents();
        RegisterStateBehaviours();
        WritePrefab("UI/infobox", R"({"objects": [
            {"name": "box", "position": [0, -300, 0], "components": [{"type": "infoboxText"}]},
            {"name": "infoboxText", "parent": "box", "text": {}}]})");
        LoadScene(R"({"objects": [{"name": "Canvas"}]})");
    }
    // What the player reads on screen, or nothing when no box shows.
    std::optional<std::string> Shown() {
        // Find passes over inactive objects, so a box that is hidden but still exists reads as
        // nothing here.
        GameObject* box = engine().Find("infobox");
        if (!box) return std::nullopt;
        Transform* text = box->transform.Find("infoboxText");
        return text ? DisplayedText(text->gameObject()) : std::nullopt;
    }
};

TEST_F(InfoBoxTest, TwoMessagesInOneFrameShowOnlyTheFirstForItsFullTime) {
    GameObject* box = ShowInfoBox("You need a crowbar.");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->name, "infobox");
    EXPECT_EQ(box->transform.parent(), &Get("Canvas").transform);
    EXPECT_EQ(box->transform.localPosition(), (Vector3{0, -300, 0}));
    EXPECT_EQ(ShowInfoBox("You picked up nails."), nullptr);
    EXPECT_EQ(VariblesGlobal::infoboxText, "You need a crowbar.");

    RunFrames(1);
    EXPECT_EQ(Shown(), "You need a crowbar.");
    VariblesGlobal::infoboxText = "changed later";  // a showing box keeps its text
    // One frame plus 4.9 s is about 4.92 s, still inside the five; the 0.15 s further down brings
    // it to about 5.07 s.
    RunSeconds(4.9);
    EXPECT_EQ(Shown(), "You need a crowbar.");
    RunSeconds(0.15);
    EXPECT_EQ(Shown(), std::nullopt);
}

TEST_F(InfoBoxTest, AMessageDroppedWhileABoxShowsIsNeverShownLater) {
    ShowInfoBox("first");
    RunSeconds(2);
    EXPECT_EQ(ShowInfoBox("dropped"), nullptr);
    RunSeconds(3.1);
    EXPECT_EQ(Shown(), std::nullopt);
    // A message that had been queued instead of dropped would come up during these ten seconds.
    RunSeconds(10);
    EXPECT_EQ(Shown(), std::nullopt);
    // Once the box is gone the next message shows at once.
    ASSERT_NE(ShowInfoBox("next"), nullptr);
    RunFrames(1);
    EXPECT_EQ(Shown(), "next");
}

TEST_F(InfoBoxTest, TheBoxOfTheNextMessageShowsItForItsFullTimeAndKeepsItsTimeWhenItsCanvasBlinks) {
    GameObject* first = ShowInfoBox("You need a crowbar.");
    RunSeconds(5.1);
    ASSERT_EQ(Shown(), std::nullopt);
    // The next message gets the same box back (nothing is built), with its own text and a fresh 5 s.
    GameObject* second = ShowInfoBox("This wall can be broken.");
    EXPECT_EQ(second, first);
    // No frame has run since the call, so the reused box must already carry the new text when
    // ShowInfoBox returns.
    EXPECT_EQ(Shown(), "This wall can be broken.");
    RunSeconds(2);
    // Hiding and showing the canvas neither restarts the time nor rereads the message.
    VariblesGlobal::infoboxText = "changed later";
    GameObject& canvas = Get("Canvas");
    canvas.SetActive(false);
    canvas.SetActive(true);
    EXPECT_EQ(Shown(), "This wall can be broken.");
    // 2 + 2.9 = 4.9 s since the second message; had the blink restarted the time, the box would
    // outlast the further 0.2 s.
    RunSeconds(2.9);
    EXPECT_EQ(Shown(), "This wall can be broken.");
    RunSeconds(0.2);
    EXPECT_EQ(Shown(), std::nullopt);
}

TEST_F(InfoBoxTest, ABoxStaysOnScreenWhileTheGameIsPaused) {
    ShowInfoBox("It is a safe zone.");
    RunSeconds(1);
    engine().SetTimeScale(0);
    RunSeconds(30);
    EXPECT_EQ(Shown(), "It is a safe zone.");
    engine().SetTimeScale(1);
    // Only 1 + 3.9 = 4.9 s of scaled time have passed, since the thirty seconds at scale 0 count
    // for nothing.
    RunSeconds(3.9);
    EXPECT_EQ(Shown(), "It is a safe zone.");
    RunSeconds(0.2);
    EXPECT_EQ(Shown(), std::nullopt);
}

TEST_F(InfoBoxTest, WithoutACanvasTheMessageIsNotShown) {
    LoadScene(R"({"objects": [{"name": "Player"}]})", "nocanvas");
    VariblesGlobal::infoboxText = "before";
    EXPECT_EQ(ShowInfoBox("lost"), nullptr);
    EXPECT_TRUE(test::ExpectError("'Canvas' not found (from 'infobox')"));
    // Searching inactive objects too shows that no hidden box was left behind, which Find would
    // miss.
    EXPECT_EQ(engine().FindIncludingInactive("infobox"), nullptr);
    EXPECT_EQ(VariblesGlobal::infoboxText, "before");
}

TEST_F(InfoBoxTest, DestroyRemovesItsObjectAfterItsGameTime) {
    GameObject& debris = engine().CreateObject("screwLoose");
    debris.AddComponent<Destroy>().DestroyTimer = 2.0f;
    RunSeconds(1);
    engine().SetTimeScale(0);
    RunSeconds(5);
    EXPECT_NE(engine().Find("screwLoose"), nullptr);
    engine().SetTimeScale(1);
    // 1 + 0.95 = 1.95 s of game time against a timer of 2; the next 0.1 s makes 2.05.
    RunSeconds(0.95);
    EXPECT_NE(engine().Find("screwLoose"), nullptr);
    RunSeconds(0.1);
    EXPECT_EQ(engine().Find("screwLoose"), nullptr);
}

}  // namespace
}  // namespace hush
