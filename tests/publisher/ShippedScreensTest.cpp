/*
 * Loads the real assets rather than scenes written by the test, and checks that they fit the
 * components that read them. The fixture registers the component types and resets the shared
 * state; each test then chooses a host and builds its own Engine, in that order, so that the
 * objects see the right channel from their first frame. Frames are then run before anything is
 * looked up, since the screens fill in their texts and buttons over time.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/render/RenderComponents.h"
#include "publisher/ImageResource.h"
#include "publisher/RewardController.h"
#include "publisher/PublisherFixture.h"

namespace hush {
namespace {

// The game's own scenes and prefabs, on the channels that show the most.
class ShippedScreens : public testing::Test {
protected:
    // A scene can only create component types that are registered, so this comes before any load.
    // The stored preferences and the language are cleared as well, because they outlive a single
    // test.
    ShippedScreens() {
        RegisterPhysicsComponents();
        RegisterAnimComponents();
        RegisterRenderComponents();
        ui::RegisterUiComponents();
        RegisterStateBehaviours();
        RegisterMenusBehaviours();
        RegisterPublisherBehaviours();
        PlayerPrefs::DeleteAll();
        LocalizationManager::Reset();
        IcoPresent::addressOverride = "";
    }
    // The host, the language, the address override and the preferences are shared by the whole
    // process, so each is put back for the tests that follow.
    ~ShippedScreens() override {
        SetHostActivity(nullptr);
        LocalizationManager::Reset();
        IcoPresent::addressOverride.reset();
        PlayerPrefs::DeleteAll();
    }
    // Hands a new host over to the platform layer, which owns it from then on. Rewards are
    // available on every channel chosen here.
    static void UseHost(const std::string& channel, int age) {
        HostOptions o;
        o.channel = channel;
        o.age = age;
        o.rewardsAvailable = true;
        SetHostActivity(std::make_unique<StandInHost>(o));
    }
};

TEST_F(ShippedScreens, TheNoticeAndThePrivacyScreenLoadAndShowTheirTexts) {
    for (const char* channel : {"oppo", "overseas"}) {
        SCOPED_TRACE(channel);
        UseHost(channel, 12);
        // The first pass can leave a stored language behind, and the second channel expects a
        // different one, so both stores are emptied on each pass.
        PlayerPrefs::DeleteAll();
        LocalizationManager::Reset();
        Engine engine;
        Result<void> loaded = engine.LoadSceneNow("Policy");
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        engine.RunFrames(2);
        for (const char* text : {"Panel1Title", "Panel1Body", "BtnYesText", "BtnNoText", "BtnPartnersText"}) {
            GameObject* o = engine.Find(text);
            ASSERT_NE(o, nullptr) << text;
            EXPECT_FALSE(o->GetComponent<ui::Text>()->text.empty()) << text;
        }
        EXPECT_EQ(engine.Find("BtnYesText")->GetComponent<ui::Text>()->text, std::string(channel) == "oppo" ? "同意" : "Agree");
        ASSERT_TRUE(engine.LoadSceneNow("health").ok());
        engine.RunFrames(2);
        // After two frames the notice is still up on "oppo", while "overseas" has already left the
        // scene that holds it.
        EXPECT_EQ(engine.Find("health") != nullptr, std::string(channel) == "oppo");
    }
    // The notice moves on to the loading screen, which is not part of these assets' test: its error is expected.
    test::ExpectError("LoadScene");
}

TEST_F(ShippedScreens, EveryPublisherPrefabPlacesCleanly) {
    UseHost("hw", 12);
    Engine engine;
    GameObject& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent("Canvas");
    // Created under this exact name before any prefab is placed, since publisher components look
    // the bridge object up by name.
    engine.CreateObject("Constant").AddComponent<Constant>();
    int placed = 0;
    // The prefab path is made from the file name without its extension, so a prefab added to the
    // folder is tested without a change here.
    for (const auto& entry : std::filesystem::directory_iterator(engine.assets().root() / "prefabs" / "UI" / "Publisher")) {
        const std::string path = "UI/Publisher/" + entry.path().stem().string();
        SCOPED_TRACE(path);
        EXPECT_NE(engine.Instantiate(path, &canvas.transform), nullptr);
        ++placed;
    }
    // An empty or wrong folder would make the loop pass without checking anything; the minimum
    // rules that out.
    EXPECT_GE(placed, 11);
    engine.RunFrames(2);
    // On "hw" at 12: the language button, the age badge with its image, the age button.
    EXPECT_NE(engine.Find("BtnLang"), nullptr);
    // The badge image is found under its full resource path, which serves as the object's name.
    EXPECT_NE(engine.Find("My/Textrues/12"), nullptr);
    EXPECT_NE(engine.Find("BtnAgeBt"), nullptr);
    EXPECT_EQ(engine.Find("BtnMoreGame"), nullptr);
    // Only the image for 12 is used on this host, so the others are checked for existence alone.
    for (const char* age : {"8", "12", "16"}) EXPECT_TRUE(engine.assets().Exists("prefabs", std::string("My/Textrues/") + age));
}

TEST_F(ShippedScreens, TheRewardPanelsOfTheLandscapeScreen) {
    UseHost("oppo", 12);
    Engine engine;
    engine.CreateObject("Constant").AddComponent<Constant>();
    ASSERT_NE(engine.Instantiate("UI/Publisher/RewardController"), nullptr);
    engine.RunFrames(1);
    ASSERT_NE(RewardController::Instance, nullptr);
    EXPECT_EQ(engine.Find("RewardCanvas_Portrait"), nullptr);
    RewardController::Instance->ChangeThePanelState(2, "PanelGiftWide");
    engine.RunFrames(30);
    EXPECT_NE(engine.Find("PanelGiftWide"), nullptr);
    EXPECT_NE(engine.Find("PanelGiftWideBody")->GetComponent<ui::Text>()->text, "");
    // Together with the 30 frames above, 230 frames pass before the close button is expected.
    engine.RunFrames(200);
    GameObject* close = engine.Find("CloseBtn");
    ASSERT_NE(close, nullptr) << "the close button came after its delay";
    ASSERT_TRUE(close->GetComponent<ui::Button>()->Click());
    // No frame runs after the click, so the panel has to be gone at once.
    EXPECT_EQ(engine.Find("PanelGiftWide"), nullptr);
}

}  // namespace
}  // namespace hush
