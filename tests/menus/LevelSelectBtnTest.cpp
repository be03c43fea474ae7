// Numbered level buttons: open levels load their scene, the next locked one offers a video, others a tip.
#include <gtest/gtest.h>

#include "menus/LevelSelectBtn.h"
#include "menus/MenusBehaviours.h"
#include "platform/app/Preferences.h"
#include "platform/core/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiComponents.h"
#include "publisher/HostActivity.h"
#include "publisher/PublisherBehaviours.h"
#include "publisher/RewardController.h"
#include "publisher/StandInHost.h"
#include "state/DisplayText.h"
#include "support/EngineFixture.h"

namespace hush {
namespace {

// The publisher's rewarded-offer controller with the two canvases it needs; it reads whether rewarded
// videos are offered from the host at its start.
constexpr const char* kOffers = R"({"name": "Offers", "components": [{"type": "RewardController"}], "children": [
    {"name": "RewardCanvas_Portrait", "components": [{"type": "RewardCanvas", "rewardPanels": ["PanelP"]}], "children": [
      {"name": "RewardPanel", "children": [{"name": "PanelP", "components": [{"type": "RewardPanel"}], "children": [{"name": "CloseBtn"}]}]}]},
    {"name": "RewardCanvas_Landscape", "components": [{"type": "RewardCanvas", "rewardPanels": ["PanelL"]}], "children": [
      {"name": "RewardPanel", "children": [{"name": "PanelL", "components": [{"type": "RewardPanel"}], "children": [{"name": "CloseBtn"}]}]}]}]})";

class LevelButtons : public test::EngineFixture {
protected:
    LevelButtons() {
        ui::RegisterUiComponents();
        RegisterPublisherBehaviours();
        RegisterMenusBehaviours();
        PlayerPrefs::DeleteAll();
        auto host = std::make_unique<StandInHost>(HostOptions{.channel = "overseas", .rewardsAvailable = true});
        host_ = host.get();
        SetHostActivity(std::move(host));
        WriteScene("2", R"({"objects": []})");
        WriteScene("3", R"({"objects": []})");
    }
    ~LevelButtons() override {
        SetHostActivity(nullptr);
        PlayerPrefs::DeleteAll();
    }
    void Build(bool offers) {
        host_->options().rewardsAvailable = offers;
        std::string json = R"({"objects": [
          {"name": "Constant", "components": [{"type": "Constant"}]},
          {"name": "RewardNode", "components": [{"type": "RewardNode"}]},
          {"name": "Canvas", "canvas": {}},
          )";
        json += kOffers;
        for (int n = 1; n <= 3; ++n) {
            const std::string b = "Level" + std::to_string(n);
            json += R"(, {"name": ")" + b + R"(", "parent": "Canvas", "rect": {}, "image": {}, "button": {},
                "components": [{"type": "LevelSelectBtn", "levelName": )" + std::to_string(n) + R"(}],
                "children": [{"name": "Lock", "rect": {}, "image": {}}, {"name": "Num", "rect": {}, "text": {}}]})";
        }
        LoadScene(json + "]}");
        RunFrames(2);
    }
    void Click(int n) {
        Get("Level" + std::to_string(n)).GetComponent<ui::Button>()->Click();
        RunFrames(2);
    }
    bool Locked(int n) {
        GameObject* level = engine().Find("Level" + std::to_string(n));
        return level->transform.Find("Lock")->gameObject().activeSelf();
    }
    StandInHost* host_ = nullptr;
};

TEST_F(LevelButtons, ShowTheirNumberAndLockAndOpenTheNextLevelByVideo) {
    Build(true);
    EXPECT_EQ(DisplayedText(engine().Find("Level2")->transform.Find("Num")->gameObject()), "2");
    EXPECT_FALSE(Locked(1));
    EXPECT_TRUE(Locked(2));

    // Level 3 while only level 1 is open: no video, the tip about the previous level.
    Click(3);
    EXPECT_EQ(host_->calls().back(), "showTip(Please unlock the previous level first)");
    EXPECT_EQ(PlayerPrefs::GetInt("UnlockLevel", 1), 1);

    Click(2);  // the next level: a video, watched
    EXPECT_EQ(PlayerPrefs::GetInt("UnlockLevel"), 2);
    EXPECT_FALSE(Locked(2)) << "the lock follows at the next physics step";
    EXPECT_EQ(engine().activeSceneName(), "test");

    Click(2);  // now open: its scene is named by its number
    EXPECT_EQ(engine().activeSceneName(), "2");
    EXPECT_EQ(PlayerPrefs::GetInt("Current_Level"), 2);
}

TEST_F(LevelButtons, WithoutOffersALockedLevelOnlyTellsSoInTheBaseLanguage) {
    struct Case { const char* lang; const char* tip; };
    for (const Case& k : {Case{"en", "showTip(Levels have not been unlocked)"}, Case{"zh", "showTip(关卡还未解锁)"}}) {
        PlayerPrefs::SetString("lang", k.lang);
        Build(false);
        Click(2);
        EXPECT_EQ(host_->calls().back(), k.tip);
        EXPECT_TRUE(Locked(2));
    }
    // A level button in a scene without the offer controller says what is missing (the controller of the
    // scenes before outlives their loads, so it goes first).
    engine().Destroy(&RewardController::Instance->gameObject());
    RunFrames(1);
    LoadScene(R"({"objects": [{"name": "Constant", "components": [{"type": "Constant"}]}, {"name": "Canvas", "canvas": {}},
        {"name": "Level5", "parent": "Canvas", "rect": {}, "image": {}, "button": {},
         "components": [{"type": "LevelSelectBtn", "levelName": 5}]}]})");
    RunFrames(1);
    Click(5);
    EXPECT_TRUE(test::ExpectError("'RewardController' not found (from 'Level5')"));
}

}  // namespace
}  // namespace hush
