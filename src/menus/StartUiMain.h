#pragma once
// The main menu. Scene start: hides the language and achievements panels, empties the hand, writes the
// start and settings words and the version, resumes a paused game (time scale 1) and tells the host the
// menu is showing (changeState(1), last). The actions are bound to the menu's buttons.
#include "platform/core/Behaviour.h"
#include "platform/core/ObjectRef.h"

namespace hush {

class StartUiMain : public Behaviour {
public:
    void Start() override;

    void loadscnes1();      // the difficulty screen "pregame"
    void StartGame();       // the loading panel; the button that calls it goes on with loadscnes1
    void ShowPolicy();      // the privacy screen "Policy"
    void RateGame();        // an empty address: nothing visible happens
    void ExitApp();
    void infoCharacters();  // the character gallery "infocharacter"
    void ShowAchivments();
    void HideAchivements();
    void ShowLanguagePanel();
    void ChangeState(int state);
    void Change(int state);

    ObjectRef PanelLanguage;
    ObjectRef PanelAchievements;
    bool ClickStart = false;

    static void Register();
};

}  // namespace hush
