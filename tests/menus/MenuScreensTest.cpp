// The shipped menu screens, driven the way a player drives them: taps on the buttons' centres, keys and a pad.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "MenuFixture.h"
#include "menus/MenuFocus.h"
#include "menus/PanelSetup.h"
#include "menus/SaveLoadG.h"
#include "menus/selectchapter.h"
#include "platform/app/Application.h"
#include "platform/core/ObjectRef.h"
#include "platform/app/Preferences.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "state/VariblesGlobal.h"
#include "support/EngineFixture.h"

namespace hush {
namespace {

using V = VariblesGlobal;
using test::MenuFixture;

class MenuScreens : public MenuFixture {};

TEST_F(MenuScreens, EveryButtonReachesItsScreen) {
    struct Case {
        const char* scene;
        const char* button;
        const char* expectedScene;
        const char* shown;       // an object the press shows, or nullptr
        const char* logLine;     // a refusal in the log, or nullptr
        bool loadingPanel;
    };
    const Case cases[] = {
        {"main", "StartGame", "pregame", nullptr, nullptr, true},
        {"main", "OpenSetup", "main", "PanelSetup", nullptr, false},
        {"main", "ShowAchivments", "main", "PanelAchievements", nullptr, false},
        {"main", "ShowLanguagePanel", "main", "PanelLanguage", nullptr, false},
        // The gallery is not built yet: the load is refused and the menu stays.
        {"main", "infoCharacters", "main", nullptr, "there is no scene \"infocharacter\"", false},
        {"main", "ShowPolicy", "Policy", "Panel1", nullptr, false},
        // "Home" names the menu "Main": it reaches the same scene as every other way back.
        {"pregame", "Home", "main", nullptr, nullptr, false},
        {"pregame", "StartGame", "chapters", nullptr, nullptr, true},
        {"chapters", "Bakc", "pregame", nullptr, nullptr, false},
        {"chapters", "Chapter3", "chapters", nullptr, "chapter \"game3\" is not available yet", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.scene) + " / " + k.button);
        Open(k.scene);
        const size_t made = engine().instantiations().size();
        Tap(k.button);
        Frames(1);
        EXPECT_EQ(engine().activeSceneName(), k.expectedScene);
        if (k.shown) {
            EXPECT_NE(Find(k.shown), nullptr);
        }
        if (k.logLine) {
            EXPECT_TRUE(test::ExpectError(k.logLine) || test::ExpectLog(LogLevel::Info, k.logLine));
        }
        EXPECT_EQ(Instantiated("UI/PanelLoad", made), k.loadingPanel);
    }
    Open("main");
    Tap("ExitApp");
    EXPECT_TRUE(Application::quitRequested());
}

TEST_F(MenuScreens, AChapterLoadsAfterASecondOfGameTimeAndASecondChoiceOnlyChangesTheTarget) {
    Open("chapters");
    auto* screen = Find("Canvas")->GetComponent<selectchapter>();
    Tap("Chapter2");
    EXPECT_NE(Find("PanelLoad"), nullptr);
    EXPECT_EQ(screen->state, 1);
    // The loading panel takes every later tap; a choice made all the same only changes the target.
    Tap("Chapter1");
    EXPECT_EQ(screen->NameChapter, "game2");
    screen->Chapter1();
    EXPECT_EQ(screen->NameChapter, "game");
    // Four frames have passed since the first tap; the load waits for more than one second of game time.
    Frames(56);
    EXPECT_EQ(engine().activeSceneName(), "chapters");
    EXPECT_EQ(screen->state, 1);
    Frames(2);
    EXPECT_EQ(engine().activeSceneName(), "game");

    // The third chapter has no scene: it shows no loading panel and never leaves the screen.
    Open("chapters");
    Tap("Chapter3");
    Seconds(2);
    EXPECT_EQ(engine().activeSceneName(), "chapters");
    EXPECT_EQ(Find("PanelLoad"), nullptr);
    EXPECT_EQ(TextOf("Chapter3Soon"), "COMING SOON");
}

TEST_F(MenuScreens, ModeAndChapterLocks) {
    struct Case {
        const char* what;
        bool rewards;   // the host offers rewarded videos
        bool watch;     // a video asked for is watched to the end
        int props;      // "PropsNum"
        bool tapLocks;  // the player taps every lock overlay once
        bool classicLocked, hardLocked, chaptersLocked;
    };
    const Case cases[] = {
        {"no videos offered: all open", false, true, 0, false, false, false, false},
        {"videos offered: all locked", true, true, 0, false, true, true, true},
        {"9 items", true, true, 9, false, true, true, true},
        {"10 items open Classic", true, true, 10, false, false, true, true},
        {"29 items", true, true, 29, false, false, true, true},
        {"30 items open Hard", true, true, 30, false, false, false, true},
        {"watched videos open every lock", true, true, 0, true, false, false, false},
        {"a refused video leaves every lock", true, false, 0, true, true, true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetString("lang", "en");
        PlayerPrefs::SetInt("PropsNum", k.props);
        UseHost(HostOptions{.channel = "overseas", .rewardsAvailable = k.rewards, .watchVideos = k.watch});
        Open("pregame");
        // The screen opens on a mode START may play: Classic, or Easy while Classic is locked.
        EXPECT_EQ(V::GameMode, k.rewards && k.props < 10 ? 3 : 1);
        const int opened = V::GameMode;
        if (k.tapLocks) {
            for (const char* lock : {"ModeLock1", "ModeLock2"}) {
                if (!Find(lock)) continue;
                Tap(lock);
                Frames(1);  // the host's answer arrives as a message before the next frame
            }
            // A lock overlay takes the taps meant for the choice below it.
            if (Find("ModeLock1")) {
                Tap("Classic");
                EXPECT_EQ(V::GameMode, opened);
                EXPECT_EQ(Find("PlayClassic"), nullptr);
            }
        }
        EXPECT_EQ(Find("ModeLock1") != nullptr, k.classicLocked);
        EXPECT_EQ(Find("ModeLock2") != nullptr, k.hardLocked);
        EXPECT_EQ(PlayerPrefs::GetInt("ModeLock1"), k.classicLocked ? 0 : 1);
        EXPECT_EQ(PlayerPrefs::GetInt("ModeLock2"), k.hardLocked ? 0 : 1);

        Open("chapters");
        if (k.tapLocks && Find("LevelLock")) {
            Tap("LevelLock");
            Frames(1);
        }
        EXPECT_EQ(Find("LevelLock") != nullptr, k.chaptersLocked);
        EXPECT_EQ(PlayerPrefs::GetInt("LevelLock"), k.chaptersLocked ? 0 : 1);
        // Unlocks last: the next visit finds them open.
        Open("pregame");
        EXPECT_EQ(Find("ModeLock1") != nullptr, k.classicLocked);
    }
}

TEST_F(MenuScreens, TheDifficultyScreenStartsOnClassicAndForgetsAChoiceWhenLeft) {
    Open("pregame");
    EXPECT_EQ(V::GameMode, 1);
    EXPECT_EQ(TextOf("TextDesc"), "Classic game mode.");
    struct Case { const char* tap; int mode; const char* description; const char* playButton; };
    const Case cases[] = {
        {"Ghost", 0, "You are a ghost. No one can see you now.", nullptr},
        {"Easy", 3, "Easy mode. Grandma and grandpa are very slow.", "PlayEasy"},
        {"Hard", 2, "You have only one attempt. \n Granny and grandpa are faster.", "PlayHard"},
    };
    for (const Case& k : cases) {
        Tap(k.tap);
        EXPECT_EQ(V::GameMode, k.mode) << k.tap;
        EXPECT_EQ(TextOf("TextDesc"), k.description) << k.tap;
        for (const char* play : {"PlayEasy", "PlayClassic", "PlayHard"})
            EXPECT_EQ(Find(play) != nullptr, k.playButton && std::string(play) == k.playButton) << k.tap << " " << play;
    }
    Tap("Home");
    Frames(1);
    Open("pregame");
    EXPECT_EQ(V::GameMode, 1);
}

TEST_F(MenuScreens, AchievementsPanelShowsTheChecksOfTheSaveFile) {
    struct Case { int a1, a2, a3, a4; };
    for (const Case& k : {Case{0, 0, 0, 1}, Case{1, 0, 1, 0}, Case{1, 1, 1, 1}}) {
        std::filesystem::create_directories(SaveLoadG::FilePath().parent_path());
        std::ofstream(SaveLoadG::FilePath(), std::ios::binary)
            << "{\"Sensitivity\":0.4,\"Level\":0,\"Achievement1\":" << k.a1 << ",\"Achievement2\":" << k.a2
            << ",\"Achievement3\":" << k.a3 << ",\"Achievement4\":" << k.a4 << "}";
        Open("main");
        Tap("ShowAchivments");
        const int earned[] = {k.a1, k.a2, k.a3, k.a4};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Find("Acheck" + std::to_string(i + 1)) != nullptr, earned[i] == 1) << "row " << i + 1;
        EXPECT_EQ(TextOf("TextAchive1"), "Escape by car.");
        EXPECT_EQ(TextOf("TextAchive2"), "Escape over the bridge.");
        EXPECT_EQ(TextOf("TextAchive3"), "Escape by boat.");
        EXPECT_EQ(TextOf("TextAchive4"), "Turn on the radio.");
        Tap("HideAchivements");
        EXPECT_EQ(Find("PanelAchievements"), nullptr);
    }
}

TEST_F(MenuScreens, ALanguageButtonReloadsTheMenuInItsWords) {
    struct Case { const char* button; const char* start; const char* settings; const char* achievements; };
    const Case cases[] = {
        {"aRussian", "СТАРТ", "НАСТРОЙКИ", "ДОСТИЖЕНИЯ"},
        {"aJapanese", "スタート", "設定", "実績"},
        {"aChinese", "开始", "设置", "成就"},
        // From a Chinese base, English must give English words, not keep the Chinese ones.
        {"aEnglish", "START", "SETTINGS", "ACHIEVEMENTS"},
        {"aGerman", "START", "EISTELLUNGEN", "ERFOLGE"},
    };
    Open("main");
    for (const Case& k : cases) {
        Tap("ShowLanguagePanel");
        Tap(k.button);
        Frames(1);
        EXPECT_EQ(engine().activeSceneName(), "main") << k.button;
        EXPECT_EQ(Find("PanelLanguage"), nullptr) << k.button;
        EXPECT_EQ(TextOf("TextStart"), k.start) << k.button;
        EXPECT_EQ(TextOf("TextSetting"), k.settings) << k.button;
        EXPECT_EQ(TextOf("ShowAchivmentsLabel"), k.achievements) << k.button;
    }
    EXPECT_EQ(TextOf("TextVersion"), "ver. " + Application::version());
}

TEST_F(MenuScreens, SensitivitySteps) {
    struct Case { float from; bool plus; float expected; const char* shown; };
    const Case cases[] = {
        {0.4f, true, 0.45f, "0.45"},  {2.0f, true, 3.0f, "3"},     {3.0f, true, 3.0f, "3"},
        {3.0f, false, 2.95f, "2.95"}, {0.05f, false, 0.05f, "0.05"}, {0.1f, false, 0.05f, "0.05"},
        {1.95f, true, 2.0f, "2"},     {0.42f, true, 0.47f, "0.47"},
    };
    for (const Case& k : cases) {
        const float next = k.plus ? PanelSetup::StepUp(k.from) : PanelSetup::StepDown(k.from);
        EXPECT_EQ(next, k.expected) << k.from << (k.plus ? " +" : " -");
        EXPECT_EQ(PanelSetup::Format(next), k.shown) << k.from;
    }
    // Repeated steps do not drift: eight presses from 0.4 show 0.45 ... 0.8 exactly, and back again.
    float s = 0.4f;
    const char* up[] = {"0.45", "0.5", "0.55", "0.6", "0.65", "0.7", "0.75", "0.8"};
    for (const char* shown : up) EXPECT_EQ(PanelSetup::Format(s = PanelSetup::StepUp(s)), shown);
    for (int i = 0; i < 8; ++i) s = PanelSetup::StepDown(s);
    EXPECT_EQ(s, 0.4f);
}

TEST_F(MenuScreens, SettingsPanelInTheMenuSavesAndOnlyCloses) {
    Open("main");
    Tap("OpenSetup");
    EXPECT_EQ(TextOf("TextSensitivity"), "0.4");
    EXPECT_EQ(TextOf("TextTitleSens"), "Sensibility");
    EXPECT_EQ(TextOf("MainMenuText"), "MAIN MENU");
    Tap("SensPlus");
    Tap("SensPlus");
    EXPECT_EQ(TextOf("TextSensitivity"), "0.5");
    std::stringstream saved;
    saved << std::ifstream(SaveLoadG::FilePath(), std::ios::binary).rdbuf();
    EXPECT_NE(saved.str().find("\"Sensitivity\":0.5"), std::string::npos) << saved.str();
    Tap("ButtonMainMenu");
    Frames(1);
    EXPECT_EQ(engine().activeSceneName(), "main");
    EXPECT_EQ(Find("PanelSetup"), nullptr);
    EXPECT_EQ(host().screenState(), 1);
    // The next visit of the menu reads the saved value.
    V::Sensitivity = 0.4f;
    Open("main");
    EXPECT_EQ(V::Sensitivity, 0.5f);
}

TEST_F(MenuScreens, SettingsPanelInTheGameOpensFromItsButtonResumesAndLeavesForTheMenu) {
    Open("game");
    Time::SetTimeScale(0);
    Tap("IcoSetup");
    Frames(1);
    ASSERT_NE(Find("PanelSetup"), nullptr);
    EXPECT_EQ(engine().time().timeScale, 1.0f);
    EXPECT_EQ(TextOf("MainMenuText"), "MAIN MENU");
    Tap("SensMinus");
    EXPECT_EQ(TextOf("TextSensitivity"), "0.35");
    // The keys that move the panel's focus do not walk the player behind it.
    const Vector3 standing = Find("FPSController")->transform.position();
    input().KeyDown("W");
    Frames(30);
    input().KeyUp("W");
    Frames(1);
    EXPECT_LT(Vector3::Distance(Find("FPSController")->transform.position(), standing), 0.01f);
    // A click on the panel's backdrop keeps the mouse cursor free.
    input().MouseDown({1700, 540});
    Frames(1);
    input().MouseUp();
    Frames(1);
    EXPECT_FALSE(input().cursorCaptured());
    Tap("CloseSetup");
    EXPECT_EQ(Find("PanelSetup"), nullptr);
    Tap("IcoSetup");
    const size_t made = engine().instantiations().size();
    Tap("ButtonMainMenu");
    Frames(1);
    EXPECT_TRUE(Instantiated("UI/PanelLoad", made));
    EXPECT_EQ(engine().activeSceneName(), "main");
}

TEST_F(MenuScreens, TheMenuResumesAPausedGameAndEmptiesTheHand) {
    Open("game");
    V::SelectObject = "Crowbar";
    Time::SetTimeScale(0);
    Open("main");
    EXPECT_EQ(engine().time().timeScale, 1.0f);
    EXPECT_EQ(V::SelectObject, "");
    EXPECT_EQ(host().screenState(), 1);
}

TEST_F(MenuScreens, TheSoundSwitchKeepsItsChoiceInEveryScene) {
    PlayerPrefs::SetInt("music", 0);
    Open("main");
    Frames(1);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_EQ(Find("music_on"), nullptr);
    Tap("music_off");
    Frames(1);
    EXPECT_EQ(PlayerPrefs::GetInt("music"), 1);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    Tap("music_on");
    Open("main");
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    // Another value than 0 or 1 changes nothing.
    PlayerPrefs::SetInt("music", 7);
    Frames(1);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_NE(Find("music_off"), nullptr);
}

TEST_F(MenuScreens, AFocusedButtonThatIsDestroyedLeavesNoFocusBehindAndTheNextKeyFindsAnother) {
    Open("main");
    Key("Down");
    MenuFocus* focus = MenuFocus::Active();
    ASSERT_NE(focus, nullptr);
    ObjectRef gone = focus->focused();
    ASSERT_TRUE(gone);
    engine().Destroy(gone);
    Frames(2);
    EXPECT_FALSE(gone);
    EXPECT_EQ(focus->focused(), nullptr);
    Key("Down");
    ASSERT_NE(focus->focused(), nullptr);
    EXPECT_TRUE(focus->focused()->activeInHierarchy());
}

TEST_F(MenuScreens, KeyboardAndPadMoveAVisibleFocusThroughTheMenu) {
    Open("main");
    auto focused = [&] {
        MenuFocus* f = MenuFocus::Active();
        return f && f->focused() ? f->focused()->name : std::string("nothing");
    };
    Key("Down");  // the first key only shows the focus, on START
    EXPECT_EQ(focused(), "StartGame");
    ASSERT_NE(Find("FocusFrame"), nullptr);
    const Vector2 screen = events().screenSize();
    const ui::Rect frame = Find("FocusFrame")->GetComponent<ui::RectTransform>()->ScreenRect(screen);
    const ui::Rect start = Find("StartGame")->GetComponent<ui::RectTransform>()->ScreenRect(screen);
    EXPECT_LT(frame.x, start.x);
    EXPECT_GT(frame.xMax(), start.xMax());
    EXPECT_LT(frame.y, start.y);
    EXPECT_GT(frame.yMax(), start.yMax());

    struct Step { const char* key; const char* expected; };
    const Step steps[] = {{"Down", "OpenSetup"}, {"Down", "infoCharacters"}, {"Right", "ShowPolicy"},
                          {"Tab", "ExitApp"},    {"Right", "SoundSwitch"},    {"Up", "ExitApp"}};
    for (const Step& s : steps) {
        if (std::string(s.expected) == "SoundSwitch") {
            // Off the row's end the sound switch in the corner is the next button to the right.
            Key(s.key);
            EXPECT_TRUE(focused() == "music_on" || focused() == "music_off") << focused();
            continue;
        }
        Key(s.key);
        EXPECT_EQ(focused(), s.expected) << s.key;
    }
    Key("W");  // the move keys of the game move the focus too
    EXPECT_EQ(focused(), "OpenSetup");

    // A pad: the d-pad moves, south presses, east goes back; its south press taps nothing at the centre.
    input().AddVirtualGamepad(7);
    auto pad = [&](SDL_GameControllerButton b) {
        input().GamepadButton(7, b, true);
        Frames(1);
        input().GamepadButton(7, b, false);
        Frames(1);
    };
    pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(focused(), "infoCharacters");
    // The stick steps once when pushed over, then repeats while it is held.
    input().GamepadAxis(7, SDL_CONTROLLER_AXIS_LEFTX, -1.0f);
    Frames(1);
    EXPECT_EQ(focused(), "ShowLanguagePanel");
    Frames(20);
    EXPECT_EQ(focused(), "ShowLanguagePanel") << "no repeat before the delay";
    Frames(10);
    EXPECT_EQ(focused(), "ShowAchivments");
    input().GamepadAxis(7, SDL_CONTROLLER_AXIS_LEFTX, 0.0f);
    Frames(40);
    EXPECT_EQ(focused(), "ShowAchivments");
    input().GamepadButton(7, SDL_CONTROLLER_BUTTON_A, true);
    Frames(1);
    EXPECT_FALSE(events().IsPointerDown(ui::kGamepadPointerId));
    input().GamepadButton(7, SDL_CONTROLLER_BUTTON_A, false);
    Frames(1);
    ASSERT_NE(Find("PanelAchievements"), nullptr);
    // Inside the open panel only its own button can take the focus.
    std::vector<std::string> reachable;
    for (ui::Button* b : MenuFocus::Active()->Candidates()) reachable.push_back(b->gameObject().name);
    EXPECT_EQ(reachable, std::vector<std::string>{"HideAchivements"});
    pad(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(Find("PanelAchievements"), nullptr);

    // The settings panel has a navigator of its own; Escape closes it and the menu's takes over again, from
    // the button that was tapped last.
    Tap("OpenSetup");
    EXPECT_FALSE(MenuFocus::focusShown()) << "a tap hides the focus";
    Key("Return");
    Key("Return");
    EXPECT_EQ(TextOf("TextSensitivity"), "0.45");
    Key("Escape");
    EXPECT_EQ(Find("PanelSetup"), nullptr);
    Key("Up");
    EXPECT_EQ(focused(), "StartGame");
}

}  // namespace
}  // namespace hush
