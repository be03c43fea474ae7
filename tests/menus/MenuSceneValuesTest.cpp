// Broken menu scenes are refused at load with the object and what is wrong; a misspelt focus name is reported.
#include <gtest/gtest.h>

#include "menus/MenusBehaviours.h"
#include "platform/ui/UiComponents.h"
#include "publisher/PublisherBehaviours.h"
#include "state/StateBehaviours.h"
#include "support/EngineFixture.h"

namespace hush {
namespace {

class MenuSceneValues : public test::EngineFixture {
protected:
    // The types have to be registered before a scene naming them is loaded; otherwise a load could
    // fail for an unknown type instead of the broken value under test.
    MenuSceneValues() {
        ui::RegisterUiComponents();
        RegisterStateBehaviours();
        RegisterPublisherBehaviours();
        RegisterMenusBehaviours();
    }
};

TEST_F(MenuSceneValues, BrokenValuesFailTheLoadNamingObjectAndField) {
    struct Case { const char* objects; const char* fragment; };
    // Each entry breaks one thing. The list with "Gone" has the right number of names, so its load
    // fails on the name that matches no object and not on the count.
    const Case cases[] = {
        {R"({"name": "S", "components": [{"type": "pregame", "ModeLock": ["A"], "PlayBt": ["A", "A", "A"]}]}, {"name": "A"})",
         "pregame: ModeLock needs 2 objects"},
        {R"({"name": "S", "components": [{"type": "pregame", "ModeLock": ["A", "A"], "PlayBt": ["A"]}]}, {"name": "A"})",
         "pregame: PlayBt needs 3 objects"},
        {R"({"name": "S", "components": [{"type": "pregame", "ModeLock": ["A", "Gone"], "PlayBt": ["A", "A", "A"]}]}, {"name": "A"})",
         "Gone"},
        {R"({"name": "S", "components": [{"type": "LoadScene"}]})", "LoadScene: LoadingPanel is not set"},
        {R"({"name": "S", "components": [{"type": "selectchapter"}]})", "selectchapter: LevelLock is not set"},
        {R"({"name": "S", "components": [{"type": "PanelSetup"}]})", "PanelSetup: PanelSetupPanel is not set"},
        {R"({"name": "S", "components": [{"type": "LoadingBar"}]})", "LoadingBar: Fill is not set"},
        {R"({"name": "S", "components": [{"type": "LoadingBar", "Fill": "A"}]}, {"name": "A"})", "the Fill \"A\" has no rect"},
        {R"({"name": "S", "components": [{"type": "MenuLabel", "Word": "Hello"}]})", R"(field "Word": "Hello" is not one of)"},
    };
    for (const Case& k : cases) {
        WriteScene("bad", std::string(R"({"objects": [)") + k.objects + "]}");
        Result<void> r = engine().LoadSceneNow("bad");
        // Stops here on an unexpected success, since there would be no error text to read below.
        ASSERT_FALSE(r.ok()) << k.objects;
        EXPECT_NE(r.error().find(k.fragment), std::string::npos) << r.error();
        EXPECT_NE(r.error().find("bad.json:1:"), std::string::npos) << r.error();
    }
}

TEST_F(MenuSceneValues, AFocusNameThatIsNotInTheSceneIsReported) {
    // Unlike the broken values above, wrong focus names do not stop the load; they only produce
    // warnings, one for the Back list and one for First.
    LoadScene(R"({"objects": [{"name": "Canvas", "canvas": {},
        "components": [{"type": "MenuFocus", "Back": ["Hmoe"], "First": "Strat"}]}]})");
    RunFrames(1);
    EXPECT_TRUE(test::ExpectLog(LogLevel::Warning, "Back button \"Hmoe\" not found"));
    EXPECT_TRUE(test::ExpectLog(LogLevel::Warning, "First button \"Strat\" not found"));
}

}  // namespace
}  // namespace hush
