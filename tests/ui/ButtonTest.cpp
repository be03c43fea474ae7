/*
 * Loads small menu scenes from inline JSON and checks what a button's onClick strings do, from
 * parsing at load, through target lookup at start, to the calls made on a click. Clicks arrive
 * either directly through Click or as pointer presses and releases sent to the event system, which
 * also tracks the selection. A component registered for these tests records the calls it receives,
 * so order and arguments can be compared. Its static records outlive a scene and a test, so tests
 * clear them or compare against an earlier value. Registration has to come before a scene is
 * loaded, and one frame has to run before a click.
 */
#include <gtest/gtest.h>

#include "platform/core/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiComponents.h"
#include "support/EngineFixture.h"

using namespace hush;

namespace {

// The object buttons talk to in these tests: it records every action call in order.
class Menu : public Behaviour {
public:
    // Recorded twice: calls lives in this component, while seen adds the scene that is active at
    // that moment, which shows whether a scene switch has already happened.
    void Play() {
        calls.push_back("Play");
        seen.push_back("Play in " + engine().activeSceneName());
    }
    // Noted in seen before the load is requested, because calls goes away with this component when
    // the scene is replaced.
    void Leave() {
        seen.push_back("Leave");
        engine().LoadScene("elsewhere");
    }
    void Level(int n) { calls.push_back("Level " + std::to_string(n)); }
    void Say(const std::string& s) { calls.push_back("Say " + s); }
    // Deactivates its own object first and then still writes to calls, so the component has to
    // stay alive after being hidden.
    void Hide() { gameObject().SetActive(false); calls.push_back("Hide"); }
    static void Reset() { ++resets; }
    std::vector<std::string> calls;
    // Counts up over the whole test run and is never set back, so a test compares it with the
    // value read beforehand.
    static int resets;
    static std::vector<std::string> seen;  // outlives the scene
};
int Menu::resets = 0;
std::vector<std::string> Menu::seen;

// Each test builds its own fixture, but the function-local static runs the lambda on the first
// call only, so Menu enters the shared registry once.
void RegisterOnce() {
    static bool done = [] {
        ui::RegisterUiComponents();
        // The parameter of each method decides what a binding may pass: Level needs an int, Say
        // takes text and Play takes nothing.
        Registry::Instance()
            .Add<Menu>("Menu")
            .Action("Play", &Menu::Play)
            .Action("Level", &Menu::Level)
            .Action("Say", &Menu::Say)
            .Action("Hide", &Menu::Hide)
            .Action("Leave", &Menu::Leave)
            .StaticAction("Reset", &Menu::Reset);
        return true;
    }();
    (void)done;
}

class Buttons : public test::EngineFixture {
protected:
    // At 1920x1080 the canvas scale is 1, so rect units equal pixels: the centred 200x100 button
    // covers x 860 to 1060 and y 490 to 590, which the pointer positions in the tests rely on.
    Buttons() {
        RegisterOnce();
        events = &ui::EventSystem::Of(engine());
        events->SetScreenSize({1920, 1080});
    }
    // Both arguments are pasted into the JSON as they are: onClick must be a complete array, and
    // extra must begin with a comma because it continues the button object. The label is stretched
    // over the whole button, so it lies under the pointer wherever the button does.
    void LoadMenu(const std::string& onClick, const std::string& extra = "") {
        LoadScene(R"({"objects": [
          {"name": "Canvas", "canvas": {}},
          {"name": "Target", "components": [{"type": "Menu"}]},
          {"name": "Play", "parent": "Canvas", "rect": {"sizeDelta": [200, 100]}, "image": {"color": [0.5, 1, 1, 1]},
           "button": {"onClick": )" + onClick + extra + R"(}},
          {"name": "Label", "parent": "Play", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
           "text": {"text": "Play"}}
        ]})");
        // Both pointers belong to the scene just loaded and must not be used after a scene switch.
        button = Get("Play").GetComponent<ui::Button>();
        menu = Get("Target").GetComponent<Menu>();
        engine().RunFrames(1);  // Start resolves the bindings
    }
    ui::EventSystem* events = nullptr;
    ui::Button* button = nullptr;
    Menu* menu = nullptr;
};

}  // namespace

TEST_F(Buttons, ClickRunsBindingsInOrderWithArgumentsAndSelectsTheButton) {
    // Only the first three slashes separate parts, so the argument of Say is "a/b". Reset is a
    // static action and runs although no object is called "x".
    LoadMenu(R"(["Target/Menu/Play", "Target/Menu/Level/3", "Target/Menu/Say/a/b", "x/Menu/Reset"])");
    int clicked = 0;
    button->AddListener([&] { ++clicked; });
    const int resets = Menu::resets;
    ASSERT_TRUE(button->Click());
    EXPECT_EQ(menu->calls, (std::vector<std::string>{"Play", "Level 3", "Say a/b"}));
    EXPECT_EQ(Menu::resets, resets + 1);
    EXPECT_EQ(clicked, 1);
    // A direct Click selects the button too, without any pointer press.
    EXPECT_EQ(events->selected(), &Get("Play"));
}

TEST_F(Buttons, PressAndReleaseOverTheButtonIsAClickEvenOnItsLabel) {
    LoadMenu(R"(["Target/Menu/Play"])");
    // The label is the topmost target; the press bubbles up to its button.
    EXPECT_EQ(events->PointerDown(0, {960, 540}), button);
    EXPECT_TRUE(button->isPressed());
    // The pressed tint multiplies red, green and blue by 0.78 and leaves alpha alone: 0.5 becomes
    // 0.39, and 1 becomes 0.78.
    EXPECT_EQ(Get("Play").GetComponent<ui::Image>()->DrawColor(), (Color{0.5f * 0.78f, 0.78f, 0.78f, 1}));
    EXPECT_EQ(events->selected(), &Get("Play")) << "a press selects";
    // Still inside the button's 860 to 1060 by 490 to 590, so the release counts as a click.
    events->PointerMove(0, {1000, 560});
    events->PointerUp(0);
    EXPECT_EQ(menu->calls, (std::vector<std::string>{"Play"}));
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(Get("Play").GetComponent<ui::Image>()->DrawColor(), (Color{0.5f, 1, 1, 1}));
}

TEST_F(Buttons, ReleaseElsewhereIsNoClickAndDraggingOffDropsThePressedLook) {
    LoadMenu(R"(["Target/Menu/Play"])");
    // The same pointer id, 3, is used through to the release, because a press is followed by its
    // id.
    events->PointerDown(3, {960, 540});
    events->PointerMove(3, {100, 100});
    EXPECT_FALSE(button->isPressed()) << "the pointer left the button";
    events->PointerMove(3, {950, 530});
    EXPECT_TRUE(button->isPressed()) << "and came back";
    events->PointerMove(3, {100, 100});
    events->PointerUp(3);
    EXPECT_TRUE(menu->calls.empty());
    EXPECT_EQ(events->selected(), &Get("Play")) << "the selection stays with the pressed button";

    events->PointerDown(4, {100, 100});
    EXPECT_EQ(events->selected(), nullptr) << "a press on no selectable clears the selection";
    events->PointerUp(4);
}

TEST_F(Buttons, NonInteractableOrHiddenButtonsDoNothing) {
    LoadMenu(R"(["Target/Menu/Play"])", R"(, "interactable": false)");
    EXPECT_FALSE(button->Click());
    events->PointerDown(0, {960, 540});
    events->PointerUp(0);
    // The disabled tint also halves alpha, giving 0.39, 0.78, 0.78, 0.5; the press in between has
    // not added a second tint.
    EXPECT_EQ(Get("Play").GetComponent<ui::Image>()->DrawColor(), (Color{0.5f * 0.78f, 0.78f, 0.78f, 0.5f}));
    // Interactable again, so the next refusal can only come from the object being inactive.
    button->interactable = true;
    Get("Play").SetActive(false);
    EXPECT_FALSE(button->Click());
    EXPECT_TRUE(menu->calls.empty());
}

TEST_F(Buttons, AnActionThatHidesItsButtonMidClickLeavesNothingDangling) {
    // When LoadMenu runs its frame, the Play object has no Menu yet. The first binding therefore
    // depends on its target being looked up again at the click.
    LoadMenu(R"(["Play/Menu/Hide", "Target/Menu/Play"])", "");
    // Put the Menu on the button itself so the first binding hides the pressed button.
    Get("Play").AddComponent<Menu>();
    events->PointerDown(0, {960, 540});
    events->PointerUp(0);
    EXPECT_FALSE(engine().Find("Play"));
    // This is the Menu on Target. Hide was recorded by the other Menu, and Play shows that the
    // remaining binding ran after the button was hidden.
    EXPECT_EQ(menu->calls, (std::vector<std::string>{"Play"}));
    EXPECT_EQ(events->HandlerOf(0), nullptr);
    EXPECT_FALSE(events->IsPointerOverUI(0)) << "nothing is left under the pointer";
}

TEST_F(Buttons, ABindingThatLoadsASceneOutsideAFrameLetsTheClickFinishFirst) {
    WriteScene("elsewhere", R"({"objects": [{"name": "There"}]})");
    LoadMenu(R"(["Target/Menu/Leave", "Target/Menu/Play"])", "");
    // Entries from earlier tests would otherwise still be in this static list.
    Menu::seen.clear();
    ASSERT_TRUE(button->Click());
    // "Play in test" proves the old scene was still active for the second binding, although Leave
    // had already asked for the new one.
    EXPECT_EQ(Menu::seen, (std::vector<std::string>{"Leave", "Play in test"}));
    // No frame is run here: the switch is complete by the time Click returns. From then on button
    // and menu are not touched.
    EXPECT_EQ(engine().activeSceneName(), "elsewhere");
    EXPECT_NE(engine().Find("There"), nullptr);
}

TEST_F(Buttons, MissingTargetsWarnAtStartAndErrAtClick) {
    // Three outcomes in one list: no such object, an object without the component, and a working
    // target. The first two still let the scene load.
    LoadMenu(R"(["Nobody/Menu/Play", "Canvas/Menu/Play", "Target/Menu/Play"])");
    EXPECT_TRUE(test::ExpectLog(LogLevel::Warning, "onClick object \"Nobody\" not found"));
    EXPECT_TRUE(test::ExpectLog(LogLevel::Warning, "object \"Canvas\" has no Menu"));
    button->Click();
    // Both error lines have to be claimed, since the listener in the test program's main fails a
    // test for an error left in the log.
    EXPECT_TRUE(test::ExpectError("cannot call Menu.Play on \"Nobody\": no such object"));
    EXPECT_TRUE(test::ExpectError("cannot call Menu.Play on \"Canvas\": the object has no such component"));
    EXPECT_EQ(menu->calls, (std::vector<std::string>{"Play"})) << "the good binding still runs";
}

TEST_F(Buttons, MalformedBindingsFailTheLoad) {
    struct Case { const char* entry; const char* fragment; };
    // The scene holds only object B, so class, action and argument are checked from the string
    // alone, without needing Target to exist.
    const Case cases[] = {
        {"Target/Menu", "must read Object/Component/Action"},
        {"Target//Play", "has an empty object, component or action name"},
        {"Target/Nope/Play", "unknown class \"Nope\""},
        {"Target/Menu/Fly", "class \"Menu\" has no action \"Fly\""},
        {"Target/Menu/Level/three", "action \"Level\" needs an int argument"},
        {"Target/Menu/Level", "action \"Level\" needs an int argument"},
        {"Target/Menu/Play/1", "action \"Play\" takes no argument"},
    };
    for (const Case& k : cases) {
        WriteScene("bad", std::string(R"({"objects": [{"name": "B", "button": {"onClick": [")") + k.entry + "\"]}}]}");
        Result<void> r = engine().LoadSceneNow("bad");
        ASSERT_FALSE(r.ok()) << k.entry;
        // The index and the quoted entry tell which of several bindings is wrong.
        EXPECT_NE(r.error().find(std::string("onClick[0] \"") + k.entry), std::string::npos) << r.error();
        EXPECT_NE(r.error().find(k.fragment), std::string::npos) << r.error();
        EXPECT_NE(r.error().find("object \"B\""), std::string::npos) << r.error();
    }
}
