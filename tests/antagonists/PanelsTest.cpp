// The controls at the end of a catch, the bad ending's death panel and the safe zone's rating prompt.
#include "HunterFixture.h"
#include "platform/ui/Button.h"
#include "state/DisplayText.h"
#include "state/VariblesGlobal.h"

namespace hush::test {
namespace {

// Adds a button press to the hunter rig. Most tests here load the rig with both hunters left out
// and switch a panel on by hand, so a button's effect can be checked without playing through a
// catch first.
class Panels : public HunterFixture {
protected:
    // ASSERT_TRUE returns from this helper only. A refused click marks the test as failed, but the
    // lines after the call in the test still run.
    void Click(const char* button) { ASSERT_TRUE(Get(button).GetComponent<ui::Button>()->Click()) << button; }
};

TEST_F(Panels, DecliningTheOfferShowsTheFailurePanelOverIt) {
    LoadHunters(On(0, 30), false, false);
    Get("Canvas");
    // A hidden panel is not reached by the plain lookups, so it is fetched with
    // FindIncludingInactive and switched on directly.
    engine().FindIncludingInactive("RevivePanel")->SetActive(true);
    Click("ButtonNo");
    EXPECT_TRUE(Shown("FailPanel"));
    EXPECT_TRUE(Shown("RevivePanel"));
    EXPECT_TRUE(ExpectLog(LogLevel::Info, "changeState3"));
}

TEST_F(Panels, RestartPlaysTheSameSceneAgainAtNormalSpeed) {
    LoadHunters(On(0, 30), false, false, "", "game");
    engine().FindIncludingInactive("FailPanel")->SetActive(true);
    // With time scale 0 the game stands still, so the button has to work without game time
    // passing, and the restart has to bring the scale back to 1.
    engine().SetTimeScale(0);
    // These are globals rather than scene objects, so a scene load alone does not reset them. The
    // nonzero values are there so that the zeros checked below can only come from the restart.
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
    // The alias makes "Main" and "main" lead to the same scene. Whichever name the button asks
    // for, the active scene reads "main" afterwards.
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
    // The frame already run plus 4.9 s stays just short of five seconds. The 0.2 s that follow
    // bring the total to a little over 5.1 s, so the button has to appear between the two checks.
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
    // Pairs of object name and expected text. The comparison is exact, including the spaces before
    // the line breaks.
    const std::pair<const char*, const char*> texts[] = {
        {"TextRateSafe", "Yes, I liked it."}, {"TextCloseBtn", "Close"}, {"TextRateSafe2", "Did not like."},
        {"TextRateZone68", "You are in a safe area. \nPlease give 1 minute. \nDo you like to play?"}};
    for (const auto& [name, text] : texts) EXPECT_EQ(DisplayedText(Get(name)), text) << name;
    Click("ButtonCloseRate");
    RunFrames(1);
    // The lookup covers inactive objects too, so a null result means the panel was removed and not
    // merely hidden.
    EXPECT_EQ(engine().FindIncludingInactive("PanelSafeZone"), nullptr);
}

TEST_F(Panels, BrokenScenesAreRefusedOrLoggedNamingWhatIsMissing) {
    // A grandmother without her panels does not load.
    WriteScene("broken", R"({"objects": [
      {"name": "GrandMA", "prefab": "Hunters/GrandMA", "components": [{"type": "HumanMa", "RevivePanel": "GrandMA"}]}]})");
    // RevivePanel is filled with an existing object and only FailPanel is left out, so the error
    // has to name the object and that one field.
    Result<void> r = engine().LoadSceneNow("broken");
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().find("object \"GrandMA\""), std::string::npos) << r.error();
    EXPECT_NE(r.error().find("FailPanel"), std::string::npos) << r.error();
    // A grandfather whose scene lacks his home marker, the spawn point and the counter: he stays put and
    // says what is missing; nothing breaks.
    LoadRig(R"({"name": "NavFloor", "position": [0, -0.5, 0], "collider": {"size": [60, 1, 60]}, "navSurface": {}},
      {"name": "GrandPA", "prefab": "Hunters/GrandPA", "components": [{"type": "HumanPa"}]})", On(0, 1.5f));
    RunFrames(1);
    EXPECT_TRUE(ExpectError("'PosGrandPA' not found (from 'GrandPA')"));
    // Six seconds give him ample time to leave state 0 if he were going to.
    RunSeconds(6);
    EXPECT_EQ(Get("GrandPA").GetComponent<HumanPa>()->State, 0) << "a hunter without a home does not hunt";
    // A revive in a scene without "SpawnPoint" and "IcoSkullText" says so and leaves the player be.
    LoadRig(R"({"name": "NavFloor", "position": [0, -0.5, 0], "collider": {"size": [60, 1, 60]}, "navSurface": {}},
      {"name": "RevivePanel", "prefab": "UI/RevivePanel", "parent": "Canvas"},
      {"name": "FailPanel", "prefab": "UI/FailPanel", "parent": "Canvas"},
      {"name": "GrandMA", "prefab": "Hunters/GrandMA", "components": [{"type": "HumanMa", "RevivePanel": "RevivePanel", "FailPanel": "FailPanel"}]})",
            On(0, 1.5f));
    // The player stands 1.5 m from the grandmother, so the catch runs to its end in this time. The
    // check below is an assertion because reviving means nothing before the fail panel is up.
    RunSeconds(5.2);
    ASSERT_TRUE(Shown("FailPanel"));
    // The position is copied before the revive, so the exact comparison below notices even a small
    // move.
    const Vector3 where = Get("FPSController").transform.position();
    Get("GrandMA").GetComponent<HumanMa>()->ReviveComplete();
    EXPECT_TRUE(ExpectError("'IcoSkullText' not found (from 'GrandMA')"));
    EXPECT_TRUE(ExpectError("'SpawnPoint' not found (from 'GrandMA')"));
    EXPECT_EQ(Get("FPSController").transform.position(), where);
    // Time has to run again even though both lookups failed, or the player would be left in a
    // frozen game.
    EXPECT_EQ(engine().time().timeScale, 1.0f);
}

}  // namespace
}  // namespace hush::test
