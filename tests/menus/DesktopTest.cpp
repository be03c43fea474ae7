// The desktop layer of the shipped game scene: the pause menu, the desktop settings and the controls page,
// the HUD's captions, reticle, control keys and fading touch controls, driven by keys, a pad and taps.
#include <gtest/gtest.h>

#include <SDL2/SDL_events.h>

#include <cstdlib>
#include <functional>

#include "MenuFixture.h"
#include "menus/GameSettings.h"
#include "menus/PanelDesktop.h"
#include "menus/PauseMenu.h"
#include "platform/app/Preferences.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/CaptionBoard.h"
#include "player/Reticle.h"
#include "player/TouchFade.h"
#include "state/VariblesGlobal.h"
#include "support/EngineFixture.h"

namespace hush {
namespace {

using test::MenuFixture;
// Any id would do as long as the button helper and the stick test use the same one, since both
// address a single virtual pad.
constexpr int kPad = 7;

class Desktop : public MenuFixture {
protected:
    void SetUp() override {
        Open("game");
        Frames(5);
    }
    // A closed panel and an object that does not exist both count as not shown, because the test
    // is simply whether Find returns something.
    bool Shown(std::string_view name) { return Find(name) != nullptr; }
    // Connects the virtual pad on first use, then holds the button for one frame and releases it
    // for another. Without the released frame a second call for the same button would not be a new
    // press.
    void Pad(SDL_GameControllerButton button) {
        if (!input().HasGamepad(kPad)) input().AddVirtualGamepad(kPad);
        input().GamepadButton(kPad, button, true);
        Frames(1);
        input().GamepadButton(kPad, button, false);
        Frames(1);
    }
    // The hunters' footsteps have captions of their own; these tests listen to other sounds.
    void SilenceHunters() {
        for (const char* hunter : {"GrandMA", "GrandPA"})
            if (GameObject* h = Find(hunter)) h->SetActive(false);
        // Long enough for captions the hunters have already caused to run out, so the next sound
        // starts on CaptionLine0.
        Seconds(4);
    }
    // The element must exist and have a RectTransform, as neither is checked here. The result is
    // in screen coordinates, ready for Raycast.
    Vector2 CentreOf(std::string_view name) {
        const ui::Rect r = Find(name)->GetComponent<ui::RectTransform>()->ScreenRect(events().screenSize());
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    // Looked up on each call, so a test that opens the scene again gets the new scene's camera and
    // not the old one.
    Camera& MainCamera() {
        Camera* c = Camera::Main(engine());
        EXPECT_NE(c, nullptr);
        return *c;
    }
};

TEST_F(Desktop, ThePauseMenuStopsTimeFromEveryDeviceAndGivesItBack) {
    struct Case {
        const char* how;
        std::function<void()> open, close;
    };
    const Case cases[] = {
        {"Escape, then Escape", [this] { Key("Escape"); }, [this] { Key("Escape"); }},
        {"pad Start, then Start", [this] { Pad(SDL_CONTROLLER_BUTTON_START); }, [this] { Pad(SDL_CONTROLLER_BUTTON_START); }},
        {"pad Start, then east", [this] { Pad(SDL_CONTROLLER_BUTTON_START); }, [this] { Pad(SDL_CONTROLLER_BUTTON_B); }},
        {"Escape, then a tap on Resume", [this] { Key("Escape"); }, [this] { Tap("PauseResume"); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.how);
        // Captured first, so that the released cursor seen after opening is the menu's doing and
        // not the state the test began with.
        input().SetCursorCaptured(true);
        k.open();
        ASSERT_TRUE(Shown("PanelPause"));
        EXPECT_EQ(Time::timeScale(), 0);
        EXPECT_FALSE(input().cursorCaptured());
        // Exact equality is right here: at time scale 0 a frame adds nothing, so the clock keeps
        // the very same value.
        const double stopped = engine().time().time;
        Frames(30);
        EXPECT_EQ(engine().time().time, stopped) << "no game time passes under the menu";
        k.close();
        EXPECT_FALSE(Shown("PanelPause"));
        EXPECT_EQ(Time::timeScale(), 1);
        // Running on shows that the clock moves again, which the restored scale alone would not
        // prove.
        Frames(10);
        EXPECT_GT(engine().time().time, stopped);
    }
}

TEST_F(Desktop, ThePauseMenuKeepsAnotherPausesTimeScaleAndLeavesAStoppedGameAlone) {
    // A value other than 1 tells a menu that restores the earlier scale from one that merely sets
    // normal speed.
    Time::SetTimeScale(0.5f);
    Key("Escape");
    ASSERT_TRUE(Shown("PanelPause"));
    Key("Escape");
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f) << "a slowed game is slowed again after the menu";

    // The revive offer or the failure panel has stopped the game: Escape is theirs, not the pause menu's.
    Time::SetTimeScale(0);
    Key("Escape");
    EXPECT_FALSE(Shown("PanelPause"));
    EXPECT_EQ(Time::timeScale(), 0);
}

TEST_F(Desktop, LosingTheWindowsFocusOpensThePauseMenuWhenTheSettingSaysSo) {
    // A made-up event goes straight to the input system, so the test needs no real window to lose
    // its focus.
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    for (int setting : {1, 0}) {
        SCOPED_TRACE(setting);
        PlayerPrefs::SetInt("PauseOnFocusLoss", setting);
        input().HandleEvent(lost);
        Frames(2);
        EXPECT_EQ(Shown("PanelPause"), setting == 1);
        EXPECT_EQ(Time::timeScale(), setting == 1 ? 0.0f : 1.0f);
        // The menu has to be closed before the second pass, which expects no panel and a time
        // scale of 1 from the start.
        if (Shown("PanelPause")) Key("Escape");
    }
}

TEST_F(Desktop, FromThePauseMenuTheSettingsOpenAndMainMenuLeavesWithTimeRunning) {
    Key("Escape");
    Tap("PauseSettings");
    ASSERT_TRUE(Shown("PanelDesktop"));
    // The default field of view, which the settings table further down steps to 65.
    EXPECT_EQ(TextOf("ValueFieldOfView"), "60°");
    Key("Escape");  // the settings' own way back
    EXPECT_FALSE(Shown("PanelDesktop"));
    EXPECT_TRUE(Shown("PanelPause")) << "Escape leaves one panel at a time";
    Tap("PauseMainMenu");
    Frames(2);
    EXPECT_EQ(engine().activeSceneName(), "main");
    // The pause menu had stopped time, so leaving through it has to start time again or the main
    // menu would open frozen.
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(Desktop, EachSettingIsAppliedAtOnceAndSaved) {
    // A call instead of a stored value, so the checks below see the input settings as they stand
    // after the step.
    const auto& look = [this] { return input().settings(); };
    struct Case {
        const char* setting;
        int direction;
        const char* shown;                    // what the row shows after the step
        std::function<bool()> applied;        // the running game took it
        std::function<bool()> saved;          // the preference holds it
    };
    // The rows run in order on one panel and nothing is reset between them. Master volume is
    // already 0.9 when music steps to 0.9, so the music mix is 0.9 × 0.9 = 0.81, and the effects
    // mix likewise. The on-off rows read their preference with a default of 1, so a value that was
    // not saved reads as on and fails. Language comes last because the shown words of the other
    // rows are English.
    const Case cases[] = {
        {"MasterVolume", -1, "90%", [] { return std::abs(AudioListener::MixGain(false) - 0.9f) < 1e-4f; },
         [] { return std::abs(PlayerPrefs::GetFloat("MasterVolume") - 0.9f) < 1e-4f; }},
        {"MusicVolume", -1, "90%", [] { return std::abs(AudioListener::MixGain(true) - 0.81f) < 1e-4f; },
         [] { return std::abs(PlayerPrefs::GetFloat("MusicVolume") - 0.9f) < 1e-4f; }},
        {"EffectsVolume", -1, "90%", [] { return std::abs(AudioListener::MixGain(false) - 0.81f) < 1e-4f; },
         [] { return std::abs(PlayerPrefs::GetFloat("EffectsVolume") - 0.9f) < 1e-4f; }},
        {"FieldOfView", +1, "65°", [this] { return MainCamera().fieldOfView == 65; },
         [] { return PlayerPrefs::GetFloat("FieldOfView") == 65; }},
        {"MouseSensitivity", +1, "1.1", [&] { return std::abs(look().mouseSensitivity - 1.1f) < 1e-4f; },
         [] { return input::InputSettings::FromJson(PlayerPrefs::GetString("InputSettings")).value().mouseSensitivity > 1.05f; }},
        {"PadSensitivity", -1, "0.9", [&] { return std::abs(look().gamepadLookSpeed - 810) < 1e-2f; },
         [] { return input::InputSettings::FromJson(PlayerPrefs::GetString("InputSettings")).value().gamepadLookSpeed < 850; }},
        {"InvertX", +1, "On", [&] { return look().invertLookX; },
         [] { return input::InputSettings::FromJson(PlayerPrefs::GetString("InputSettings")).value().invertLookX; }},
        {"InvertY", +1, "On", [&] { return look().invertLookY; },
         [] { return input::InputSettings::FromJson(PlayerPrefs::GetString("InputSettings")).value().invertLookY; }},
        {"HeadBob", +1, "Off", [] { return !GameSettings::HeadBob; }, [] { return PlayerPrefs::GetInt("HeadBob", 1) == 0; }},
        {"CameraShake", +1, "Off", [] { return !GameSettings::CameraShake; },
         [] { return PlayerPrefs::GetInt("CameraShake", 1) == 0; }},
        {"Captions", +1, "Off", [] { return !GameSettings::Captions; }, [] { return PlayerPrefs::GetInt("Captions", 1) == 0; }},
        {"Brightness", +1, "1.05", [] { return true; },
         [] { return std::abs(PlayerPrefs::GetFloat("Brightness") - 1.05f) < 1e-4f; }},
        // Headless there is no window: these wait in the preferences for the next windowed start.
        {"WindowMode", -1, "Fullscreen", [] { return true; }, [] { return PlayerPrefs::GetInt("WindowMode") == 2; }},
        {"Resolution", +1, "1600 × 900", [] { return true; },
         [] { return PlayerPrefs::GetInt("WindowWidth") == 1600 && PlayerPrefs::GetInt("WindowHeight") == 900; }},
        {"RenderScale", -1, "100%", [] { return true; }, [] { return PlayerPrefs::GetFloat("RenderScale") == 1; }},
        {"Vsync", +1, "Off", [] { return true; }, [] { return PlayerPrefs::GetInt("Vsync", 1) == 0; }},
        {"PauseOnFocusLoss", +1, "Off", [] { return GameSettings::Value("PauseOnFocusLoss") == 0; },
         [] { return PlayerPrefs::GetInt("PauseOnFocusLoss", 1) == 0; }},
        {"Language", +1, "中文", [] { return VariblesGlobal::SelectLanguage == "Chinese"; },
         [] { return PlayerPrefs::GetString("lang") == "zh"; }},
    };
    Key("Escape");
    Tap("PauseSettings");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.setting);
        // The setting's name is also the ending of its widgets' names: FieldOfView is stepped by
        // NextFieldOfView and PrevFieldOfView and read from ValueFieldOfView.
        Tap(std::string(k.direction > 0 ? "Next" : "Prev") + k.setting);
        EXPECT_EQ(TextOf(std::string("Value") + k.setting), k.shown);
        EXPECT_TRUE(k.applied());
        EXPECT_TRUE(k.saved());
    }
    EXPECT_EQ(TextOf("ShowControlsText"), "按键") << "the panel's own words follow the language picked on it";
    EXPECT_EQ(TextOf("LabelFieldOfView"), "视野");
}

TEST_F(Desktop, RangesStopAtTheirEndsAndChoicesGoRound) {
    struct Case {
        const char* setting;
        int direction;
        int steps;
        float expected;
    };
    // Rows continue from where the one before left the setting. Field of view starts at 60 and
    // moves by 5, so five steps down reach 50 after two and stay there; the next row climbs from
    // 50 to 100 in ten of its forty steps. Brightness moves by 0.05 and reaches 0.5 from 1 in ten.
    const Case cases[] = {
        {"MasterVolume", +1, 3, 1},    // already full
        {"MasterVolume", -1, 14, 0},   // ten steps down to silence, then stays
        {"FieldOfView", -1, 5, 50},
        {"FieldOfView", +1, 40, 100},
        {"Brightness", -1, 30, 0.5f},
        {"WindowMode", +1, 3, 0},      // Windowed, Borderless, Fullscreen, Windowed
        {"Language", -1, 1, 6},        // back from English lands on Japanese
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.setting + std::to_string(k.direction));
        for (int i = 0; i < k.steps; ++i) GameSettings::Step(engine(), k.setting, k.direction);
        EXPECT_NEAR(GameSettings::Value(k.setting), k.expected, 1e-4);
    }
    // An unknown name changes nothing to compare, so the test looks at the false result and the
    // logged error.
    EXPECT_FALSE(GameSettings::Step(engine(), "Gamma", +1));
    EXPECT_TRUE(test::ExpectError("there is no setting \"Gamma\""));
}

TEST_F(Desktop, SavedSettingsMeetTheNextGameSceneAndResetBringsTheDefaultsBack) {
    // Written straight to the preferences, as an earlier session would have left them. SetUp has
    // already opened the game with the defaults, so it is the second Open that must pick these up.
    PlayerPrefs::SetFloat("FieldOfView", 80);
    PlayerPrefs::SetInt("HeadBob", 0);
    PlayerPrefs::SetFloat("MasterVolume", 0.5f);
    Open("game");
    EXPECT_EQ(MainCamera().fieldOfView, 80);
    EXPECT_FALSE(GameSettings::HeadBob);
    EXPECT_FLOAT_EQ(AudioListener::MixGain(false), 0.5f);

    Key("Escape");
    Tap("PauseSettings");
    // Reset has to reach four places: the live camera, the static flag, the mixer and the text of
    // the open panel.
    Tap("ResetSettings");
    EXPECT_EQ(MainCamera().fieldOfView, 60);
    EXPECT_TRUE(GameSettings::HeadBob);
    EXPECT_FLOAT_EQ(AudioListener::MixGain(false), 1);
    EXPECT_EQ(TextOf("ValueMasterVolume"), "100%");
}

TEST_F(Desktop, AKeyRebindingShowsItsConflictAndResetClearsIt) {
    Key("Escape");
    Tap("PauseSettings");
    Tap("ShowControls");
    // The tap puts the row into listening, and the next key pressed becomes its binding instead of
    // doing its usual job.
    Tap("KeyDrop");
    EXPECT_EQ(TextOf("KeyDropText"), "Press a key…");
    Key("E");  // E already uses what is under the reticle
    // The new key replaces the action's list instead of joining it, so Q is no longer bound to
    // Drop.
    EXPECT_EQ(input().settings().bindings.at("Drop"), std::vector<std::string>{"E"});
    EXPECT_EQ(TextOf("KeyDropText"), "E");
    // Fetched anew for each check, because a rebinding recolours the rows.
    const auto colour = [this](const char* name) { return Find(name)->GetComponent<ui::Text>()->color; };
    EXPECT_GT(colour("KeyDropText").r, 0.9f);
    EXPECT_LT(colour("KeyDropText").g, 0.5f) << "a conflict is shown in red on both rows";
    EXPECT_LT(colour("KeyUseText").g, 0.5f);
    EXPECT_GT(colour("KeyMoveForwardText").g, 0.5f) << "a row without a conflict stays plain";
    EXPECT_EQ(TextOf("ConflictText"), "E: Use, Drop");
    EXPECT_NE(PlayerPrefs::GetString("InputSettings").find("\"Drop\":[\"E\"]"), std::string::npos) << "saved";

    // Escape gives up listening and leaves the panel open.
    Tap("KeyShoot");
    Key("Escape");
    EXPECT_TRUE(Shown("PanelDesktop"));
    EXPECT_EQ(TextOf("KeyShootText"), "F");

    // A pad button the same way; the east button gives up and keeps the old one.
    Tap("PadDrop");
    // East is to a pad row what Escape is to a key row: it cancels listening, so it cannot be
    // picked as a binding this way.
    Pad(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(input().settings().padBindings.at("Drop"), std::vector<std::string>{"y"});
    Tap("PadDrop");
    // Back already belongs to Settings, so this makes a second conflict. The line below lists it
    // after the keyboard one, which is still unresolved.
    Pad(SDL_CONTROLLER_BUTTON_BACK);
    EXPECT_EQ(TextOf("PadDropText"), "Back");
    EXPECT_EQ(TextOf("ConflictText"), "E: Use, Drop   back: Drop, Settings");

    // The pad conflict must go as well: ConflictText can only be empty once neither the keys nor
    // the pad buttons clash.
    Tap("ResetControls");
    EXPECT_EQ(input().settings().bindings, input::InputSettings::DefaultBindings());
    EXPECT_EQ(TextOf("ConflictText"), "");
    EXPECT_EQ(TextOf("KeyDropText"), "Q");
}

TEST_F(Desktop, EveryOnScreenControlHasAKeyAndAPadButton) {
    // The icon shows the move on offer: IcoDown while standing, IcoUp while crouched.
    ASSERT_TRUE(Shown("IcoDown")) << "the player starts standing";
    Key("C");
    EXPECT_TRUE(Shown("IcoUp")) << "C crouches as the crouch button does";
    // Starts from the crouch made with the key, which shows that key and pad switch the same
    // state.
    Pad(SDL_CONTROLLER_BUTTON_RIGHTSTICK);
    EXPECT_TRUE(Shown("IcoDown")) << "the right stick's click stands up again";
    // Under the pause menu the keys do nothing to the game.
    Key("Escape");
    Key("C");
    EXPECT_TRUE(Shown("IcoDown") || !Shown("IcoUp"));
}

TEST_F(Desktop, CaptionsNameTheSoundAndTheSideItComesFrom) {
    SilenceHunters();
    // The offsets below are turned into world positions along the camera's own axes, so the
    // expected sides hold whichever way the player faces at the start.
    const Transform& view = MainCamera().transform();
    struct Case {
        Vector3 offset;  // in the view's own axes: x right, z forward
        const char* shown;
    };
    // The first three cases carry a small part on the other axis, so the larger part has to
    // decide: 4 to the left beats 0.5 ahead.
    const Case cases[] = {
        {{-4, 0, 0.5f}, "A door opens (left)"},
        {{4, 0, -0.5f}, "A door opens (right)"},
        {{0.5f, 0, -5}, "A door opens (behind)"},
        {{0, 0, 6}, "A door opens (ahead)"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.shown);
        GameObject& door = engine().CreateObject("TestDoorSound");
        door.transform.SetPosition(view.position() + view.right() * k.offset.x + view.forward() * k.offset.z);
        auto& source = door.AddComponent<AudioSource>();
        // Otherwise the source could start by itself, and the caption would not prove that Play
        // caused it.
        source.playOnAwake = false;
        // Fully positional, which is what gives the caption its side; a later test leaves this
        // unset and gets a caption without one.
        source.spatialBlend = 1;
        source.clip = "doorOpen";
        source.Play();
        Frames(1);
        EXPECT_EQ(TextOf("CaptionLine0"), k.shown);
        EXPECT_TRUE(Shown("CaptionLine0"));
        // The next case must find the first caption line free, so the door goes and its caption is
        // given time to run out.
        engine().Destroy(&door);
        Seconds(4);  // gone after its few seconds
        EXPECT_FALSE(Shown("CaptionLine0"));
    }
}

TEST_F(Desktop, CaptionsFollowTheLanguageAndTheSettingAndWhoMadeTheSound) {
    SilenceHunters();
    GameObject& dog = engine().CreateObject("TestDog");
    // Five units against the view direction, hence "behind" in the captions below.
    dog.transform.SetPosition(MainCamera().transform().position() - MainCamera().transform().forward() * 5);
    auto& bark = dog.AddComponent<AudioSource>();
    bark.playOnAwake = false;
    bark.spatialBlend = 1;
    bark.clip = "soundDogVoice";

    // Set directly, bypassing the Language setting, so this covers the caption lookup alone.
    VariblesGlobal::SelectLanguage = "German";
    bark.Play();
    Frames(1);
    EXPECT_EQ(TextOf("CaptionLine0"), "Der Hund bellt (hinten)");
    VariblesGlobal::SelectLanguage.clear();

    // Two captions stack; the same one again only refreshes its line.
    bark.PlayOneShot("soundDogAttack");
    bark.Play();
    Frames(1);
    EXPECT_EQ(TextOf("CaptionLine0"), "The dog barks (behind)");
    EXPECT_EQ(TextOf("CaptionLine1"), "The dog growls (behind)");
    EXPECT_FALSE(Shown("CaptionLine2"));

    // A sound with no caption shows none; a source's own caption wins over the data.
    GameObject& click = engine().CreateObject("TestClick");
    auto& quiet = click.AddComponent<AudioSource>();
    quiet.playOnAwake = false;
    quiet.clip = "safeclick";
    quiet.Play();
    Frames(1);
    EXPECT_FALSE(Shown("CaptionLine2"));
    // The value is a key that is looked up like a clip's own caption, so the line reads "The radio
    // plays" and not "Radio".
    quiet.caption = "Radio";
    quiet.Play();
    Frames(1);
    EXPECT_EQ(TextOf("CaptionLine2"), "The radio plays") << "a sound from nowhere has no side";

    // Captions start switched on, so one step turns them off. Lines already showing must go at
    // once, and the bark played afterwards must add none.
    GameSettings::Step(engine(), "Captions", +1);
    Frames(1);
    EXPECT_FALSE(Shown("CaptionLine0")) << "off clears what shows";
    bark.Play();
    Frames(1);
    EXPECT_FALSE(Shown("CaptionLine0"));
}

// Direction is called without an object, so these cases need no scene or camera.
TEST(CaptionDirection, TheSideFollowsTheViewNotTheWorld) {
    struct Case {
        Vector3 forward, right, source;
        const char* side;
    };
    // The side comes from how far the source lies along right and along forward. In the third case
    // right is (0, 0, -1) and the source (0, 0, 3), giving -3 along right and 0 along forward:
    // Left. In the fifth, 2.1 forward just beats 2 to the right. In the last, about 0.2 sideways
    // under a height of 5 is too little for a side.
    const Case cases[] = {
        {{0, 0, 1}, {1, 0, 0}, {-3, 0, 0}, "Left"},
        {{0, 0, 1}, {1, 0, 0}, {3, 2, 0}, "Right"},          // height does not matter
        {{1, 0, 0}, {0, 0, -1}, {0, 0, 3}, "Left"},          // turned to +X, +Z is on the left
        {{1, 0, 0}, {0, 0, -1}, {-3, 0, 0.5f}, "Behind"},
        {{0, 0, 1}, {1, 0, 0}, {2, 0, 2.1f}, "Ahead"},       // within 45 degrees of the view
        {{0, 0, 1}, {1, 0, 0}, {0.2f, 5, 0.1f}, ""},         // overhead: no side
    };
    for (const Case& k : cases)
        EXPECT_EQ(CaptionBoard::Direction({0, 0, 0}, k.forward, k.right, k.source), k.side)
            << k.source.x << "," << k.source.z;
}

TEST_F(Desktop, TouchControlsFadeForKeysAndPadsAndComeBackAtATouch) {
    GameObject* stick = Find("Fixed Joystick");
    ASSERT_NE(stick, nullptr);
    auto* image = stick->GetComponent<ui::Image>();
    EXPECT_EQ(image->fade, 1);
    // Measured once while the control is visible and used again for the later raycasts, so they
    // test the same point.
    const Vector2 centre = CentreOf("Fixed Joystick");
    ASSERT_EQ(events().Raycast(centre), stick);
    Key("W");
    // Longer than the fade takes, so the value is compared at its end and not on the way.
    Seconds(0.6);
    EXPECT_EQ(image->fade, 0);
    EXPECT_EQ(stick->transform.Find("Handle")->gameObject().GetComponent<ui::Image>()->fade, 0) << "children too";
    EXPECT_NE(events().Raycast(centre), stick) << "a faded control lets the pointer through";

    // The finger stays down while the controls come back and lifts only after the wait.
    input().TouchDown(3, {1500, 900});
    Seconds(0.6);
    input().TouchUp(3);
    Frames(1);
    EXPECT_EQ(image->fade, 1);
    EXPECT_EQ(events().Raycast(centre), stick);

    // A pad's stick counts only when pushed past the dead zone.
    input().AddVirtualGamepad(kPad);
    // 0.05 is drift inside the dead zone and must leave the touch controls up; 0.9 below is a real
    // push and fades them.
    input().GamepadAxis(kPad, SDL_CONTROLLER_AXIS_LEFTX, 0.05f);
    Seconds(0.6);
    EXPECT_EQ(image->fade, 1);
    input().GamepadAxis(kPad, SDL_CONTROLLER_AXIS_LEFTX, 0.9f);
    Seconds(0.6);
    EXPECT_EQ(image->fade, 0);
}

TEST_F(Desktop, TheReticleShowsForMouseAndPadAndNamesWhatCanBeUsed) {
    auto* reticle = Find("Reticle")->GetComponent<Reticle>();
    ASSERT_NE(reticle, nullptr);
    auto* mark = Find("Reticle")->GetComponent<ui::Image>();
    EXPECT_EQ(mark->fade, 0) << "hidden while playing by touch";
    // A captured cursor stands for mouse play here and is enough to bring the reticle out.
    input().SetCursorCaptured(true);
    Frames(2);
    EXPECT_EQ(mark->fade, 1);

    // Something to take right in front of the eyes.
    const Transform& view = MainCamera().transform();
    GameObject* item = nullptr;
    // Takes whichever item the scene offers instead of a fixed name, so the test survives changes
    // to the house.
    for (const auto& o : engine().objects())
        if (o->activeInHierarchy() && Reticle::ActionOf(*o) == "Take" && o->GetComponent<Collider>()) {
            item = o.get();
            break;
        }
    ASSERT_NE(item, nullptr) << "the house has an item to take";
    // 1.5 units ahead is within reach and 5 units is not, and the prompt must come and go with the
    // distance alone.
    item->transform.SetPosition(view.position() + view.forward() * 1.5f);
    Frames(3);
    // The bracket shows the key bound to Use, which is E by default.
    EXPECT_EQ(reticle->prompt(), "Take [E]");
    EXPECT_EQ(TextOf("ReticlePrompt"), "Take [E]");

    item->transform.SetPosition(view.position() + view.forward() * 5);  // out of reach
    Frames(3);
    EXPECT_EQ(reticle->prompt(), "");

    Key("Escape");
    EXPECT_EQ(mark->fade, 0) << "not over the pause menu";
}

}  // namespace
}  // namespace hush

namespace hush {
namespace {

// Opens no scene by itself. The tests below start from the main menu, where settings must work
// before a game scene has been loaded.
class DesktopFromMenu : public test::MenuFixture {};

TEST_F(DesktopFromMenu, TheMainMenusSettingsLeadToTheDesktopSettingsAndBack) {
    Open("main");
    Tap("OpenSetup");
    Tap("OpenDesktop");
    ASSERT_NE(Find("PanelDesktop"), nullptr);
    // One step from the default of 60. Without the game running, the saved preference is what the
    // next game scene will read.
    Tap("NextFieldOfView");
    EXPECT_EQ(PlayerPrefs::GetFloat("FieldOfView"), 65);
    Key("Escape");
    EXPECT_EQ(Find("PanelDesktop"), nullptr);
    EXPECT_NE(Find("PanelSetup"), nullptr) << "back on the main menu's own settings";
    EXPECT_EQ(TextOf("TextSensitivity"), "0.4") << "that panel works as it did";
}

TEST_F(DesktopFromMenu, TheVolumesReachWhatThePlayerHearsByBus) {
    Open("main");
    // Both sources sit on one object, so their gains differ by bus and not by position.
    GameObject& o = engine().CreateObject("TestSources");
    auto& effect = o.AddComponent<AudioSource>();
    auto& music = o.AddComponent<AudioSource>();
    music.music = true;
    // Five steps down leave music at 0.5 and two leave master at 0.8. The effect hears just the
    // master, 0.8; the music gets 0.8 × 0.5 = 0.4.
    for (int i = 0; i < 5; ++i) GameSettings::Step(engine(), "MusicVolume", -1);
    for (int i = 0; i < 2; ++i) GameSettings::Step(engine(), "MasterVolume", -1);
    EXPECT_NEAR(effect.AudibleGain({}), 0.8f, 1e-4);
    EXPECT_NEAR(music.AudibleGain({}), 0.4f, 1e-4);
    AudioListener::SetVolume(0);  // the sound switch still silences everything
    EXPECT_EQ(effect.AudibleGain({}), 0);
    // The listener's volume is static, so it would otherwise stay at 0 for later tests in the same
    // process.
    AudioListener::SetVolume(1);
}

}  // namespace
}  // namespace hush

namespace hush {
namespace {

TEST_F(DesktopFromMenu, WindowAndPictureSettingsReachTheOpenWindowAtOnce) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display: run under xvfb-run";
    WindowOptions o;
    o.width = 1280;
    o.height = 720;
    auto made = Window::Create(o);
    ASSERT_TRUE(made.ok()) << made.error();
    Window& w = *made.value();
    RenderSystem& renderer = RenderSystem::Of(engine());
    // Settings reach the window through the renderer, so it must be attached before the first
    // step.
    renderer.SetWindow(&w);

    GameSettings::Step(engine(), "Resolution", +1);
    // The window system answers a change of size or mode with events, so they are pumped before
    // the result is read. Vsync and the picture settings further down are read back directly.
    w.PollEvents({});
    EXPECT_EQ(w.placement().width, 1600);
    EXPECT_EQ(w.placement().height, 900);
    GameSettings::Step(engine(), "WindowMode", +1);
    w.PollEvents({});
    EXPECT_EQ(w.mode(), WindowMode::Borderless);
    GameSettings::Step(engine(), "WindowMode", -1);
    w.PollEvents({});
    EXPECT_EQ(w.mode(), WindowMode::Windowed);
    EXPECT_EQ(w.placement().width, 1600) << "the chosen size comes back with the window";
    GameSettings::Step(engine(), "Vsync", +1);
    EXPECT_EQ(w.vsync(), VsyncMode::Off);
    GameSettings::Step(engine(), "PauseOnFocusLoss", +1);
    EXPECT_FALSE(w.pauseOnFocusLoss);
    GameSettings::Step(engine(), "Brightness", +1);
    EXPECT_FLOAT_EQ(renderer.brightness, 1.05f);
    GameSettings::Step(engine(), "RenderScale", +1);
    EXPECT_FLOAT_EQ(renderer.renderScale, 0.5f);
    // The window is a local and dies when this test returns, while the renderer lives on with the
    // fixture's engine, so it must let go of the pointer first.
    renderer.SetWindow(nullptr);
}

}  // namespace
}  // namespace hush

namespace hush {
namespace {

// Goes through the whole pause by taps alone, since a touch player has neither Escape nor Start.
TEST_F(Desktop, ATouchPlayerPausesWithTheOnScreenButton) {
    Tap("IcoPause");
    EXPECT_TRUE(Shown("PanelPause"));
    EXPECT_EQ(Time::timeScale(), 0);
    Tap("PauseResume");
    EXPECT_EQ(Time::timeScale(), 1);
}

}  // namespace
}  // namespace hush

namespace hush {
namespace {

TEST_F(Desktop, CaptionsStillShowAfterTheSceneIsLoadedAgain) {
    // SetUp has loaded the scene once, so this is the second load. The caption must appear in the
    // new scene's text and not go to the one that was replaced.
    Open("game");
    SilenceHunters();
    GameObject& radio = engine().CreateObject("TestRadio");
    auto& source = radio.AddComponent<AudioSource>();
    source.playOnAwake = false;
    source.clip = "radioTune";
    source.Play();
    Frames(1);
    EXPECT_EQ(TextOf("CaptionLine0"), "The radio plays");
}

}  // namespace
}  // namespace hush
