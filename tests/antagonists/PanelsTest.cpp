// The controls at the end of a catch, the bad ending's death panel and the safe zone's rating prompt.
#include "HunterFixture.h"
#include "platform/ui/Button.h"
#include "state/DisplayText.h"
#include "state/VariblesGlobal.h"

namespace hush::test {
namespace {

class Panels : public HunterFixture {
protected:
    void Click(const char* button) { ASSERT_TRUE(Get(button).GetComponent<ui::Button>()->Click()) << button; }
};

TEST_F(Panels, DecliningTheOfferShowsTheFailurePanelOverIt) {
    LoadHunters(On(0, 30), false, false);
    Get("Canvas");
    engine().FindIncludingInactive("RevivePanel")->SetActive(true);
    Click("ButtonNo");
    EXPECT_TRUE(Shown("FailPanel"));
    EXPECT_TRUE(Shown("RevivePanel"));
    EXPECT_TRUE(ExpectLog(LogLevel::Info, "changeState3"));
}

TEST_F(Panels, RestartPlaysTheSameSceneAgainAtNormalSpeed) {
    LoadHunters(On(0, 30), false, false, "", "game");
    engine().FindIncludingInactive("FailPanel")->SetActive(true);
    engine().SetTimeScale(0);
    VariblesGlobal::tCanvasBlood = 1;
    VariblesGlobal::MaSee = 1;
    Get("NavFloor").name = "Marked";  // a fresh load brings the floor's own name back
    Click("ButtonRestart");
    RunFrames(1);
    EXPECT_EQ(engine().activeSceneName(), "game");
    EXPECT_EQ(engine().time().timeScale, 1.0f);
    EXPECT_NE(engine().Find("NavFloor"), nullptr);
    EXPECT_EQ(VariblesGlobal::tCanvasBlood, 0) << "no blood left over from the catch";
    EXPECT_EQ(VariblesGlobal::MaSee, 0);
    EXPECT_FALSE(Shown("FailPanel"));
}

TEST_F(Panels, HomeGoesToTheMainMenuUnderEitherName) {
    WriteScene("main", R"({"objects": [{"name": "Menu"}]})");
    engine().AddSceneAlias("Main", "main");
    LoadHunters(On(0, 30), false, false);
    engine().FindIncludingInactive("FailPanel")->SetActive(true);
    engine().SetTimeScale(0);
    Click("ButtonHome");
    RunFrames(1);
    EXPECT_EQ(engine().activeSceneName(), "main");
    EXPECT_EQ(engine().time().timeScale, 1.0f);
}

TEST_F(Panels, TheDeathPanelShowsItsMainMenuButtonAfterFiveSeconds) {
    WriteScene("main", R"({"objects": [{"name": "Menu"}]})");
    LoadHunters(On(0, 30), false, false);
    GameObject* panel = engine().Instantiate("UI/PanelDeath", &Get("Canvas").transform);
    ASSERT_NE(panel, nullptr);
    panel->name = "mPanelDead";
    RunFrames(1);
    EXPECT_EQ(DisplayedText(*engine().FindIncludingInactive("TextMainMenu")), "MAIN MENU");
    EXPECT_FALSE(Shown("MainMenu"));
    RunSeconds(4.9);
    EXPECT_FALSE(Shown("MainMenu"));
    RunSeconds(0.2);
    ASSERT_TRUE(Shown("MainMenu"));
    Click("MainMenu");
    RunFrames(1);
    EXPECT_EQ(engine().activeSceneName(), "main");
}

TEST_F(Panels, TheSafeZonePromptSpeaksThePlayersLanguageAndCloses) {
    LoadHunters(On(0, 30), false, false, R"({"name": "PanelSafeZone", "prefab": "UI/PanelSafeZone", "parent": "Canvas"})");
    const std::pair<const char*, const char*> texts[] = {
        {"TextRateSafe", "Yes, I liked it."}, {"TextCloseBtn", "Close"}, {"TextRateSafe2", "Did not like."},
        {"TextRateZone68", "You are in a safe area. \nPlease give 1 minute. \nDo you like to play?"}};
    for (const auto& [name, text] : texts) EXPECT_EQ(DisplayedText(Get(name)), text) << name;
    Click("ButtonCloseRate");
    RunFrames(1);
    EXPECT_EQ(engine().FindIncludingInactive("PanelSafeZone"), nullptr);
}

}  // namespace
}  // namespace hush::test
