/*
 * Tests the path from touches, mouse, keys and scripted input to the UI, the look field and the
 * world, and then the settings that shape it. Input calls and SDL events are queued up by a test
 * and take effect when it runs a frame, so several calls before one frame count as a single
 * frame's input. Effects that last one frame, such as look deltas and key-down, have to be checked
 * before the next frame. The settings tests without the fixture work on plain values and JSON
 * text.
 */
#include <SDL2/SDL.h>

#include "InputFixture.h"

using namespace hush;
using namespace hush::test;

namespace {
using Input = InputFixture;
using input::InputSettings;

// SDL gives finger positions as fractions of the window, so pixels are divided by the fixture's
// screen size: x = 640 becomes 0.5. The input system scales them back, which costs a little float
// precision.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, Vector2 pixel) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = pixel.x / 1280.0f;
    e.tfinger.y = pixel.y / 720.0f;
    return e;
}
}  // namespace

// ---- buttons and the world through the pointer path ----

TEST_F(Input, TouchOnTheDropButtonClicksItSelectsItAndStillPressesTheWorldBehind) {
    // The picker returns the crate wherever the touch lands, so a press on the button has both a
    // UI target and a world target.
    pickName = "Crate";
    input->TouchDown(0, {1190, 630});
    Frame();
    EXPECT_EQ(crate->downs, 1) << "world presses are sent even over the UI";
    EXPECT_EQ(events->selected(), &Get("Drop"));
    // The click comes with the release, not with the press. The button is still selected when the
    // crate hears the release, and that is how world code can tell the two cases apart.
    input->TouchUp(0);
    Frame();
    EXPECT_EQ(counter->count, 1);
    EXPECT_EQ(crate->ups, 1);
    EXPECT_TRUE(crate->overUiAtRelease);
    EXPECT_EQ(crate->selectedAtRelease, "Drop") << "the world can tell the tap was on the drop button";
}

TEST_F(Input, PressReleasedElsewhereIsNoClickAndTheReleaseGoesToThePressedObject) {
    pickName = "Crate";
    input->TouchDown(0, {1190, 630});
    Frame();
    // If the release were picked afresh, it would now go to the door. The crate hearing it shows
    // that the target is remembered from the press.
    pickName = "Door";
    input->TouchMove(0, {600, 300});
    input->TouchUp(0);
    Frame();
    EXPECT_EQ(counter->count, 0);
    EXPECT_EQ(crate->ups, 1);
    EXPECT_EQ(door->downs + door->ups, 0);
    EXPECT_TRUE(crate->overUiAtRelease) << "released over the look field, which is UI too";

    // A tap on the bare world: no UI selected, the picker gets the pixel.
    input->TouchDown(1, {600, 200});
    // Press and release both fall before the frame. Neither may be lost, so the door must hear one
    // of each.
    input->TouchUp(1);
    Frame();
    EXPECT_EQ(door->downs, 1);
    EXPECT_EQ(door->ups, 1);
    EXPECT_EQ(door->selectedAtRelease, "") << "a press on no button clears the selection";
    ExpectVec(picks.back(), {600, 200}, "picked pixel");
}

TEST_F(Input, TheWorldCanTellATouchThatWentDownOnAControlFromOneThatWentDownOnTheLookField) {
    struct Case {
        const char* what;
        Vector2 from, to;
        bool onControl;
    };
    // The answer depends on where the pointer went down and not on where it came up. The second
    // and last rows cross the border in opposite directions to show this.
    const Case cases[] = {
        {"drop button", {1190, 630}, {1190, 630}, true},
        {"drop button, released on the look field", {1190, 630}, {600, 300}, true},
        {"joystick", {140, 580}, {140, 580}, true},
        {"look field", {600, 300}, {600, 300}, false},
        {"look field, released on the drop button", {600, 300}, {1190, 630}, false},
    };
    pickName = "Crate";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        input->TouchDown(0, c.from);
        Frame();
        EXPECT_EQ(crate->onControlAtPress, c.onControl);
        EXPECT_EQ(events->PressedOnControl(0), c.onControl) << "while held";
        input->TouchMove(0, c.to);
        input->TouchUp(0);
        Frame();
        EXPECT_EQ(crate->onControlAtRelease, c.onControl);
        // The answer must still hold while the release is being delivered, so it is cleared one
        // frame later.
        Frame();
        EXPECT_FALSE(events->PressedOnControl(0)) << "a pointer released in an earlier frame is forgotten";
    }
    // A scripted press that no pointer made, while a finger holds the joystick: not the finger's.
    input->TouchDown(1, {140, 580});
    Frame();
    // The joystick touch has just pressed the crate and set the flag to true. This direct call
    // must set it back to false, because no pointer stands behind it.
    engine().SendPointerDown(Get("Crate"));
    EXPECT_FALSE(crate->onControlAtPress);
    input->TouchUp(1);
    Frame();
}

TEST_F(Input, AReleaseForAnObjectDestroyedSinceThePressIsDropped) {
    pickName = "Crate";
    input->TouchDown(0, {600, 300});
    Frame();
    // The pointer is still held here, so the event system remembers a press whose target goes
    // away. The crate pointer is dead from now on, and the test looks the object up by name
    // instead.
    engine().Destroy(&Get("Crate"));
    Frame();
    // A new object may take the old one's memory; it must not hear a release it never got the press for.
    WorldProbe& newcomer = engine().CreateObject("Newcomer").AddComponent<WorldProbe>();
    input->TouchUp(0);
    Frame();  // must not touch the destroyed object
    EXPECT_EQ(engine().FindIncludingInactive("Crate"), nullptr);
    EXPECT_EQ(newcomer.ups, 0);
}

TEST_F(Input, SdlFingersMapToPointersAndTouchEmulatedMouseEventsAreIgnored) {
    SDL_Event mouse{};
    mouse.type = SDL_MOUSEBUTTONDOWN;
    // SDL can repeat a touch as mouse events and marks them with this id. The finger events
    // already cover the touch, so taking both would click the button twice.
    mouse.button.which = SDL_TOUCH_MOUSEID;
    mouse.button.button = SDL_BUTTON_LEFT;
    mouse.button.x = 1190;
    mouse.button.y = 630;
    input->HandleEvent(mouse);
    mouse.type = SDL_MOUSEBUTTONUP;
    input->HandleEvent(mouse);
    Frame();
    EXPECT_EQ(counter->count, 0) << "a touch arriving again as a mouse click is not a second click";

    // SDL's finger ids can be any number. They are mapped to small pointer ids in order of
    // arrival, so 77 becomes 0 and 78 becomes 1.
    input->HandleEvent(Finger(SDL_FINGERDOWN, 77, {700, 300}));
    input->HandleEvent(Finger(SDL_FINGERDOWN, 78, {1190, 630}));
    Frame();
    ASSERT_EQ(input->touchCount(), 2);
    EXPECT_EQ(input->GetTouch(0).fingerId, 0);
    EXPECT_EQ(input->GetTouch(1).fingerId, 1);
    ExpectVec(input->GetTouch(1).position, {1190, 630}, "second finger");
    EXPECT_EQ(field->pointerId(), 0);
    input->HandleEvent(Finger(SDL_FINGERMOTION, 77, {720, 310}));
    input->HandleEvent(Finger(SDL_FINGERUP, 78, {1190, 630}));
    Frame();
    EXPECT_EQ(counter->count, 1);
    ExpectVec(field->frameDelta(), {20, 10}, "first finger drags the field", 0.01f);
    EXPECT_EQ(input->touchCount(), 1);
    // Finger 78 has gone up and freed id 1, while 77 still holds id 0. The new finger therefore
    // gets 1, although SDL calls it 79.
    input->HandleEvent(Finger(SDL_FINGERDOWN, 79, {700, 300}));
    Frame();
    EXPECT_EQ(input->GetTouch(1).fingerId, 1) << "a freed id is reused";
}

// ---- the joystick ----

TEST_F(Input, JoystickFollowsATouchDragFromItsCentre) {
    struct Case { Vector2 pixel; Vector2 axes; };
    // The axes are the offset from the centre (140,580) divided by the radius of 100, with y
    // flipped. (200,660) is 60 right and 80 down, giving (0.6, -0.8). (40,680) is about 141 px
    // away, so it is cut back to length 1 and keeps its direction: -0.7071 on both axes.
    const Case cases[] = {
        {{190, 580}, {0.5f, 0}},    // half the radius to the right
        {{140, 480}, {0, 1}},       // up is positive
        {{340, 580}, {1, 0}},       // beyond the base: clamped
        {{200, 660}, {0.6f, -0.8f}},
        {{40, 680}, {-0.7071f, -0.7071f}},
    };
    input->TouchDown(2, {140, 580});
    Frame();
    EXPECT_TRUE(joystick->isHeld());
    ExpectVec(joystick->Direction(), {0, 0}, "press on the centre");
    for (const Case& k : cases) {
        input->TouchMove(2, k.pixel);
        Frame();
        const std::string at = std::to_string(k.pixel.x) + "," + std::to_string(k.pixel.y);
        EXPECT_NEAR(joystick->Horizontal(), k.axes.x, 1e-3f) << at;
        EXPECT_NEAR(joystick->Vertical(), k.axes.y, 1e-3f) << at;
        // The handle moves in reference pixels (radius 150), y down.
        ExpectVec(HandleOffset(), {k.axes.x * 150, -k.axes.y * 150}, "handle " + at, 0.05f);
        // The joystick took the press, so the drag belongs to it until release, even where the
        // finger leaves the base and is over the look field.
        EXPECT_EQ(field->frameDelta(), (Vector2{})) << "the field under the joystick does not look";
    }
    input->TouchUp(2);
    Frame();
    EXPECT_FALSE(joystick->isHeld());
    ExpectVec(joystick->Direction(), {0, 0}, "released");
    ExpectVec(HandleOffset(), {0, 0}, "handle back at rest");
}

TEST_F(Input, JoystickHiddenMidDragLetsGoAndWorksAgainWhenShown) {
    input->TouchDown(0, {190, 580});
    Frame();
    // Hiding lets go at once: the two checks below run before another frame. The move and release
    // that follow then find no handler and must do no harm.
    Get("Fixed Joystick").SetActive(false);
    EXPECT_FALSE(joystick->isHeld());
    EXPECT_EQ(events->HandlerOf(0), nullptr);
    input->TouchMove(0, {240, 580});
    input->TouchUp(0);
    Frame();
    // The object is hidden, so it is reached through its parent's transform and not by a search
    // from the engine.
    engine().Find("Canvas")->transform.Find("Fixed Joystick")->gameObject().SetActive(true);
    // A press away from the centre moves the knob straight away: 230 - 140 = 90 px of 100 gives
    // 0.9.
    input->TouchDown(1, {230, 580});
    Frame();
    EXPECT_NEAR(joystick->Horizontal(), 0.9f, 1e-3f);
}

TEST_F(Input, KeysDriveTheJoystickWithANormalisedDiagonal) {
    struct Case { std::vector<const char*> keys; Vector2 axes; };
    // Opposite keys cancel, and two keys for the same direction count once. A diagonal is scaled
    // to length 1, so walking at an angle is no faster than walking straight.
    const Case cases[] = {
        {{"W"}, {0, 1}},
        {{"W", "D"}, {0.7071f, 0.7071f}},
        {{"Up", "Left"}, {-0.7071f, 0.7071f}},
        {{"S", "A"}, {-0.7071f, -0.7071f}},
        {{"W", "S"}, {0, 0}},
        {{"W", "Up"}, {0, 1}},
    };
    for (const Case& k : cases) {
        for (const char* key : k.keys) input->KeyDown(key);
        Frame();
        std::string what;
        for (const char* key : k.keys) what += std::string(key) + " ";
        ExpectVec(joystick->Direction(), k.axes, what);
        ExpectVec(input->moveAxes(), k.axes, what);
        // Keys stay held until released, so without this the next case would start with the keys
        // of the last one.
        for (const char* key : k.keys) input->KeyUp(key);
        Frame();
        ExpectVec(joystick->Direction(), {0, 0}, what + "released");
    }
}

TEST_F(Input, ScriptedJoystickInputStaysUntilChangedAndATouchOverridesIt) {
    // Unlike a look delta, a scripted move is a lasting state; the three frames show that it does
    // not wear off. A touch covers it without clearing it, so it returns when the finger lifts.
    input->SetScriptedMove({0, 1});
    RunFrames(3);
    ExpectVec(joystick->Direction(), {0, 1}, "scripted");
    input->TouchDown(0, {190, 580});
    Frame();
    ExpectVec(joystick->Direction(), {0.5f, 0}, "the finger wins while it holds the knob");
    input->TouchUp(0);
    Frame();
    ExpectVec(joystick->Direction(), {0, 1}, "scripted again");
    // Clears the input system's scripted move first, so that what the joystick shows next can come
    // only from its own SetInput.
    input->SetScriptedMove({});
    joystick->SetInput({-1, 0});
    Frame();
    ExpectVec(joystick->Direction(), {-1, 0}, "the component's own scripted input");
}

TEST_F(Input, KeyDownLastsOneFrameAndPressKeyReleasesOnTheNext) {
    input->KeyDown("Delete");
    Frame();
    EXPECT_TRUE(input->GetKeyDown("Delete"));
    EXPECT_TRUE(input->GetKey("delete")) << "names are SDL's, any case";
    Frame();
    EXPECT_FALSE(input->GetKeyDown("Delete"));
    EXPECT_TRUE(input->GetKey("Delete"));
    input->KeyUp("Delete");
    Frame();
    EXPECT_TRUE(input->GetKeyUp("Delete"));
    EXPECT_FALSE(input->GetKey("Delete"));

    // Stands for a whole key stroke: down in the first frame, up in the second. No KeyUp call is
    // needed.
    input->PressKey("Escape");
    Frame();
    EXPECT_TRUE(input->GetKeyDown("Escape"));
    Frame();
    EXPECT_FALSE(input->GetKey("Escape"));
    EXPECT_TRUE(input->GetKeyUp("Escape"));

    // A bad name is reported by the call itself, without waiting for a frame.
    input->KeyDown("NoSuchKey");
    EXPECT_TRUE(ExpectError("unknown key name \"NoSuchKey\""));
}

// ---- the look field ----

TEST_F(Input, DragFieldGivesPixelsMovedThisFrameOnlyWhileItsPointerIsDown) {
    input->TouchDown(1, {700, 300});
    Frame();
    EXPECT_TRUE(field->isPressed());
    ExpectVec(field->frameDelta(), {0, 0}, "the press itself");
    // The delta is the sum of the moves since the last frame: from (700,300) to (715,280) is (15,
    // -20). Keeping just the last move would lose (10, -10).
    input->TouchMove(1, {710, 290});
    input->TouchMove(1, {715, 280});
    Frame();
    ExpectVec(field->frameDelta(), {15, -20}, "two moves in one frame add up");
    Frame();
    ExpectVec(field->frameDelta(), {0, 0}, "no move, no delta");
    input->TouchUp(1);
    Frame();
    EXPECT_FALSE(field->isPressed());
    input->TouchMove(1, {800, 300});  // a pointer that is not down moves nothing
    Frame();
    ExpectVec(field->frameDelta(), {0, 0}, "released");
    EXPECT_EQ(input->touchCount(), 0);
}

TEST_F(Input, ScriptedLookArrivesOverTheNextFrameOnly) {
    // The two calls enter at different places, the input system and the field itself, and their
    // amounts add up: 30 + 5 = 35 across, -12 down.
    input->InjectLook({30, -12});
    field->InjectDrag({5, 0});
    ExpectVec(field->frameDelta(), {0, 0}, "not before the frame");
    Frame();
    ExpectVec(field->frameDelta(), {35, -12}, "next frame");
    Frame();
    ExpectVec(field->frameDelta(), {0, 0}, "and gone");
}

TEST_F(Input, MouseClickIntoTheWorldCapturesTheCursorForLookAndEscapeReleasesIt) {
    pickName = "Crate";
    input->MouseDown({700, 300});
    input->MouseUp();
    Frame();
    EXPECT_TRUE(input->cursorCaptured());
    EXPECT_EQ(crate->downs, 1) << "the capturing click is also a tap on the world";
    EXPECT_EQ(crate->ups, 1);

    // While the cursor is captured the position means nothing and only the relative motion counts:
    // 12 + 3 = 15 and -4 + 0 = -4.
    input->MouseMove({0, 0}, {12, -4});
    input->MouseMove({0, 0}, {3, 0});
    Frame();
    ExpectVec(field->frameDelta(), {15, -4}, "relative motion looks");

    InputSettings s = input->settings();
    s.invertLookY = true;
    s.mouseSensitivity = 2;
    input->SetSettings(s);
    // Sensitivity 2 turns (1, -4) into (2, -8), and inverting Y then gives (2, 8).
    input->MouseMove({0, 0}, {1, -4});
    Frame();
    ExpectVec(field->frameDelta(), {2, 8}, "sensitivity and inversion");

    // A captured click is a tap at the screen centre, whatever the cursor position says.
    picks.clear();
    input->MouseDown({5, 5});
    input->MouseUp();
    Frame();
    ASSERT_FALSE(picks.empty());
    ExpectVec(picks.back(), {640, 360}, "centre tap");
    EXPECT_EQ(crate->ups, 2);

    input->PressKey("Escape");
    Frame();
    EXPECT_FALSE(input->cursorCaptured());
    // With the cursor free and no button held, even a large relative motion must not turn the
    // view.
    input->MouseMove({100, 100}, {50, 50});
    Frame();
    ExpectVec(field->frameDelta(), {0, 0}, "no look once released");
}

TEST_F(Input, MouseOnButtonsClicksWithoutCapturingAndCanDragTheJoystick) {
    // A press on a button or the joystick is meant for the UI, so it must not capture the cursor.
    // Only a click that reaches the look field does.
    input->MouseDown({1190, 630});
    input->MouseUp();
    Frame();
    EXPECT_EQ(counter->count, 1);
    EXPECT_FALSE(input->cursorCaptured());

    input->MouseDown({140, 580});
    // The offset (50, -50) over a radius of 100 gives (0.5, 0.5). Its length is about 0.71, so
    // nothing is clamped.
    input->MouseMove({190, 530}, {50, -50});
    Frame();
    EXPECT_FALSE(input->cursorCaptured());
    ExpectVec(joystick->Direction(), {0.5f, 0.5f}, "mouse drags the knob");
    input->MouseUp();
    Frame();
    ExpectVec(joystick->Direction(), {0, 0}, "let go");
}

TEST_F(Input, WithCaptureOffTheMouseDragsTheLookFieldLikeAFinger) {
    InputSettings s;
    // Without capture a held mouse button works like a finger, and the delta comes from the drag:
    // 690 - 700 = -10 and 310 - 300 = 10.
    s.captureMouse = false;
    input->SetSettings(s);
    input->MouseDown({700, 300});
    Frame();
    input->MouseMove({690, 310}, {-10, 10});
    Frame();
    EXPECT_FALSE(input->cursorCaptured());
    ExpectVec(field->frameDelta(), {-10, 10}, "drag");
}

TEST_F(Input, APausedGameOrAMenuWithoutLookFieldGivesTheCursorBack) {
    input->SetCursorCaptured(true);
    engine().SetTimeScale(0);
    Frame();
    EXPECT_FALSE(input->cursorCaptured()) << "paused";
    input->MouseDown({700, 300});
    input->MouseUp();
    Frame();
    EXPECT_FALSE(input->cursorCaptured()) << "a paused game does not capture";
    // The game runs again before the look field is hidden. Otherwise the pause would still explain
    // the freed cursor and the second rule would go untested.
    engine().SetTimeScale(1);
    input->SetCursorCaptured(true);
    Get("TouchField").SetActive(false);
    Frame();
    EXPECT_FALSE(input->cursorCaptured()) << "no look field";
    input->MouseDown({700, 300});
    input->MouseUp();
    Frame();
    EXPECT_FALSE(input->cursorCaptured()) << "a click in a menu keeps the cursor";
}

TEST_F(Input, LosingFocusReleasesTheCursorAndEveryHeldKey) {
    input->SetCursorCaptured(true);
    // The key-up may go to another window once the focus is gone, so held keys have to be dropped
    // here. Otherwise W would keep the player walking.
    input->KeyDown("W");
    Frame();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    input->HandleEvent(e);
    Frame();
    EXPECT_FALSE(input->cursorCaptured());
    EXPECT_FALSE(input->GetKey("W"));
    ExpectVec(joystick->Direction(), {0, 0}, "no stuck key");
}

TEST_F(Input, UseKeyTapsTheScreenCentre) {
    pickName = "Door";
    // The key works like a finger at the screen centre: key down is the press and key up the
    // release, so the tap lasts as long as the key is held.
    input->KeyDown("E");
    Frame();
    EXPECT_EQ(door->downs, 1);
    input->KeyUp("E");
    Frame();
    EXPECT_EQ(door->ups, 1);
    ExpectVec(picks.back(), {640, 360}, "centre");
}

// ---- settings ----

TEST(InputSettings, JsonRoundTripAndCustomBindings) {
    input::InputSettings s;
    s.bindings["MoveForward"] = {"I"};
    s.invertLookY = true;
    s.gamepadLookSpeed = 1200;
    auto back = input::InputSettings::FromJson(s.ToJson());
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(back.value().bindings, s.bindings);
    EXPECT_TRUE(back.value().invertLookY);
    EXPECT_FLOAT_EQ(back.value().gamepadLookSpeed, 1200);
    // Text that names one setting is valid. The rest comes from the defaults, so a saved file need
    // not be complete.
    auto partial = input::InputSettings::FromJson(R"({"invertLookY": true})");
    ASSERT_TRUE(partial.ok());
    EXPECT_EQ(partial.value().bindings, input::InputSettings::DefaultBindings()) << "missing keys keep defaults";
}

TEST(InputSettings, BadSettingsSayWhatIsWrong) {
    struct Case { std::string json; const char* fragment; };
    // Each fragment names the setting at fault, down to the action within the bindings. The
    // largest float is about 3.4e38, so -1e39 fits a double but not the setting, and the range
    // message must come first although a negative speed looks wrong too.
    const Case cases[] = {
        {"{", "not valid JSON"},
        {R"({"bindings": {"MoveForward": ["Q", "Nope"]}})", "bindings.MoveForward: unknown key \"Nope\""},
        {R"({"bindings": {"Jump": ["Space"]}})", "bindings: unknown action \"Jump\""},
        {R"({"bindings": {"MoveLeft": "A"}})", "bindings.MoveLeft: expected a list of key names"},
        {R"({"invertLookY": 1})", "invertLookY: expected true or false"},
        {R"({"stickDeadZone": 1.5})", "stickDeadZone: must be in 0..1"},
        {R"({"mouseSensitivity": 0})", "mouseSensitivity: must be greater than 0"},
        {R"({"lookSpeed": 3})", "unknown key \"lookSpeed\""},
        // Beyond the float range: infinity would be saved as null and refused at every later start.
        {R"({"mouseSensitivity": 5e95})", "mouseSensitivity: a number outside the float range"},
        {R"({"gamepadLookSpeed": -1e39})", "gamepadLookSpeed: a number outside the float range"},
        // The text lives inside one preference, so it gets its own nesting limit.
        {"{\"bindings\": " + std::string(100000, '[') , "nested deeper than 64 levels"},
    };
    for (const Case& k : cases) {
        auto r = input::InputSettings::FromJson(k.json);
        ASSERT_FALSE(r.ok()) << k.json;
        EXPECT_NE(r.error().find(k.fragment), std::string::npos) << r.error();
        // rfind with position 0 looks for the prefix at the very start of the message and nowhere
        // else.
        EXPECT_EQ(r.error().rfind("input settings: ", 0), 0u) << r.error();
    }
}

TEST_F(Input, ReboundKeysMoveAndBadSettingsAreRefused) {
    InputSettings s;
    s.bindings["MoveForward"] = {"I"};
    input->SetSettings(s);
    input->KeyDown("I");
    input->KeyDown("W");
    Frame();
    ExpectVec(input->moveAxes(), {0, 1}, "I moves, W no longer does twice");
    input->KeyUp("I");
    Frame();
    ExpectVec(input->moveAxes(), {0, 0}, "W is unbound now");

    s.bindings["MoveBack"] = {"Bogus"};
    // One unknown key refuses the whole set. MoveBack therefore keeps its earlier keys, S and
    // Down, instead of ending up without a key.
    input->SetSettings(s);
    EXPECT_TRUE(ExpectError("bindings.MoveBack: unknown key \"Bogus\" (keeping the previous settings)"));
    EXPECT_EQ(input->settings().bindings.at("MoveBack"), (std::vector<std::string>{"S", "Down"}));
}

TEST(InputSettings, RebindingMakesTheKeyTheOnlyOneAndConflictsAreListedInActionOrder) {
    input::InputSettings s;
    EXPECT_TRUE(s.Conflicts().empty()) << "the defaults share no key";
    EXPECT_TRUE(s.Conflicts(true).empty());
    ASSERT_TRUE(s.Rebind("Shoot", "e"));  // key names match whatever their case
    // W already belongs to MoveForward. Rebind allows the clash, and Conflicts is what reports it.
    ASSERT_TRUE(s.Rebind("Drop", "W"));
    EXPECT_EQ(s.bindings.at("Shoot"), std::vector<std::string>{"e"});
    const auto keys = s.Conflicts();
    ASSERT_EQ(keys.size(), 2u);
    // The order follows the actions, not the keys or the time of rebinding: W comes first because
    // MoveForward stands before Use. The second entry reads "E" although Shoot stores "e".
    EXPECT_EQ(keys[0].key, "W");
    EXPECT_EQ(keys[0].actions, (std::vector<std::string>{"MoveForward", "Drop"}));
    EXPECT_EQ(keys[1].key, "E");
    EXPECT_EQ(keys[1].actions, (std::vector<std::string>{"Use", "Shoot"}));

    // The last argument selects the pad bindings, which are kept apart from the keys. Drop is
    // already on this button, so one pad conflict appears.
    ASSERT_TRUE(s.Rebind("Shoot", "y", true));
    ASSERT_EQ(s.Conflicts(true).size(), 1u);
    EXPECT_EQ(s.Conflicts(true)[0].actions, (std::vector<std::string>{"Drop", "Shoot"}));
    // Refused: an unknown key or button, an action a pad button cannot take, an unknown action.
    EXPECT_FALSE(s.Rebind("Shoot", "NoSuchKey"));
    EXPECT_FALSE(s.Rebind("Shoot", "z", true));
    EXPECT_FALSE(s.Rebind("MoveLeft", "x", true));
    EXPECT_FALSE(s.Rebind("Jump", "J"));

    // Saved while the conflicts are still there: shared keys are no error when settings are
    // loaded, and they must survive the round trip.
    auto back = input::InputSettings::FromJson(s.ToJson());
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(back.value().padBindings, s.padBindings);
    EXPECT_EQ(back.value().bindings, s.bindings);
    // Settings saved before an action existed keep its default binding.
    auto old = input::InputSettings::FromJson(R"({"bindings": {"Use": ["F"]}})");
    ASSERT_TRUE(old.ok()) << old.error();
    EXPECT_EQ(old.value().bindings.at("Drop"), std::vector<std::string>{"Q"});
    auto bad = input::InputSettings::FromJson(R"({"padBindings": {"Drop": ["nope"]}})");
    ASSERT_FALSE(bad.ok());
    EXPECT_NE(bad.error().find("padBindings.Drop: unknown pad button \"nope\""), std::string::npos) << bad.error();

    // Resets keys and pad buttons together, so both kinds of conflict are gone.
    s.ResetBindings();
    EXPECT_TRUE(s.Conflicts().empty());
    EXPECT_EQ(s.padBindings, input::InputSettings::DefaultPadBindings());
}

TEST_F(Input, ReboundActionsGoDownFromTheirKeyAndPadButtonAndInvertFlipsEachAxis) {
    InputSettings s;
    // Key and pad button are set separately, and either one then triggers the action.
    s.Rebind("Drop", "G");
    s.Rebind("Drop", "leftshoulder", true);
    s.invertLookX = true;
    input->SetSettings(s);
    input->PressKey("G");
    Frame();
    EXPECT_TRUE(input->ActionDown("Drop"));
    // The last device follows the latest input: the key press sets it to mouse and keyboard, and
    // the pad button below switches it to the gamepad.
    EXPECT_EQ(input->lastDevice(), input::InputDevice::MouseKeyboard);
    Frame();
    EXPECT_FALSE(input->ActionDown("Drop")) << "down for one frame only";
    // Q is Drop's default key. Rebinding replaced it instead of adding a second one, so it must do
    // nothing now.
    input->PressKey("Q");
    Frame();
    EXPECT_FALSE(input->ActionDown("Drop")) << "the old key is free";
    input->AddVirtualGamepad(3);
    input->GamepadButton(3, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
    Frame();
    EXPECT_TRUE(input->ActionDown("Drop"));
    EXPECT_EQ(input->lastDevice(), input::InputDevice::Gamepad);
    EXPECT_FALSE(input->ActionDown("NoSuchAction"));

    // Both axes are pushed fully the positive way, so a sign change can come only from inversion.
    // X must turn negative while Y stays positive.
    input->GamepadAxis(3, SDL_CONTROLLER_AXIS_RIGHTX, 1);
    input->GamepadAxis(3, SDL_CONTROLLER_AXIS_RIGHTY, 1);
    Frame();
    EXPECT_LT(input->deviceLook().x, 0) << "X inverted";
    EXPECT_GT(input->deviceLook().y, 0) << "Y left as it is";
}
