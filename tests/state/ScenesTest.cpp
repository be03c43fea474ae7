// The shipped scenes "game" and "game2" hold everything their level start names.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "main/GameSetup.h"
#include "menus/MenusBehaviours.h"
#include "menus/SaveLoadG.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiComponents.h"
#include "publisher/PublisherBehaviours.h"
#include "state/DisplayText.h"
#include "state/InfoBox.h"
#include "state/StateBehaviours.h"
#include "state/VariblesGlobal.h"
#include "support/EngineFixture.h"

namespace hush {
namespace {

namespace fs = std::filesystem;
using V = VariblesGlobal;

// Each tag must sit on two or more objects right after loading and on none once a frame has run,
// while the objects of kItems must then exist.
const char* const kTags[] = {"GreenKey", "RedKey", "SpawnScrewdriver", "Kusachki", "SpawnWheel"};
const char* const kItems[] = {"gm_KeyGreen", "gm_KeyRed", "gm_screwdriver", "gm_kusachki", "gm_wheel1"};

// Keeps the save folder in a randomly named temporary directory, apart from real saves. The engine
// member is built before the constructor body runs, so the data folder and the classes are set up
// after it but before a scene is loaded.
class ShippedScenes : public testing::TestWithParam<const char*> {
protected:
    ShippedScenes() {
        std::random_device rd;
        dataDir_ = fs::temp_directory_path() / ("hush-scenes-" + std::to_string(rd()));
        Application::SetDataDir(dataDir_);
        // The shipped scenes hold every kind of component: the game's whole set of classes.
        RegisterAllClasses();
    }
    ~ShippedScenes() override {
        // The engine goes first, so that it is no longer running on the folder when that is
        // deleted.
        engine_.reset();
        fs::remove_all(dataDir_);
    }
    fs::path dataDir_;
    std::unique_ptr<Engine> engine_ = std::make_unique<Engine>();
};

TEST_P(ShippedScenes, LoadAndStartANewGame) {
    const std::string scene = GetParam();
    const bool village = scene == "game2";
    V::GameMode = 2;
    Engine& e = *engine_;
    ASSERT_TRUE(e.LoadSceneNow(scene).ok());

    for (const char* tag : kTags) EXPECT_GE(e.FindAllWithTag(tag).size(), 2u) << tag;
    // Taken before the first frame, because the village check below compares it with the position
    // recorded by then; zero when the scene has no such object.
    Vector3 meat = e.Find("gm_meat") ? e.Find("gm_meat")->transform.position() : Vector3{};
    e.RunFrames(1);

    for (const char* tag : kTags) EXPECT_TRUE(e.FindAllWithTag(tag).empty()) << tag;
    for (const char* item : kItems) ASSERT_NE(e.Find(item), nullptr) << item;
    ASSERT_NE(e.Find("textcode"), nullptr);
    EXPECT_EQ(DisplayedText(*e.Find("textcode")), V::CODEnumberGenerate);
    ASSERT_NE(e.Find("icoDevil"), nullptr);
    EXPECT_EQ(e.Find("icoDevil")->transform.parent(), &e.Find("Canvas")->transform);
    // PanelBlock must be present in game2 and absent in game, so one comparison covers both
    // scenes.
    EXPECT_EQ(e.Find("PanelBlock") != nullptr, village);
    if (village) {
        EXPECT_EQ(V::game2_meatCoor, meat);
        EXPECT_NE(e.Find("DogGrandPa"), nullptr);
    }
    EXPECT_NE(e.Find("CameraFPS"), nullptr);
    EXPECT_TRUE(fs::exists(SaveLoadG::FilePath())) << "the save object created the save file";

    ASSERT_NE(ShowInfoBox("You need a crowbar."), nullptr);
    e.RunFrames(1);
    Transform* text = e.Find("infobox")->transform.Find("infoboxText");
    ASSERT_NE(text, nullptr);
    ASSERT_NE(text->gameObject().GetComponent<ui::Text>(), nullptr);
    EXPECT_EQ(text->gameObject().GetComponent<ui::Text>()->text, "You need a crowbar.");
}

// Runs the test once for each scene name, which GetParam returns.
INSTANTIATE_TEST_SUITE_P(HouseAndVillage, ShippedScenes, testing::Values("game", "game2"));

}  // namespace
}  // namespace hush
