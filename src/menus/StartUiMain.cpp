/*
 * Connects the menu scene to the engine and the host: Start finds the objects by name, and the
 * button handlers then work with what it stored. The show and hide handlers switch the stored
 * panel references and do nothing while a reference is empty. Scene changes go straight to the
 * engine, while state numbers reach the host through TellHost.
 */
#include "menus/StartUiMain.h"

#include "menus/LoadingBar.h"
#include "menus/VariblesGlobalText.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "publisher/Constant.h"
#include "state/DisplayText.h"
#include "state/VariblesGlobal.h"

namespace hush {

namespace {
void SetTextOf(Engine& engine, std::string_view name, std::string_view text) {
    // A label the scene does not contain is skipped silently, so a menu without it still starts.
    if (GameObject* o = engine.Find(name)) SetDisplayedText(*o, text);
}

// With no bridge the state is dropped after a log line and the menu keeps working; `from` serves
// the log text alone.
void TellHost(int state, std::string_view from) {
    if (!Constant::instance) {
        Log::Error(Str(from, ": there is no host bridge (Constant)"));
        return;
    }
    Constant::instance->changeState(state);
}
}  // namespace

void StartUiMain::Start() {
    Engine& e = engine();
    // The reference is stored before the panel is hidden, so ShowLanguagePanel needs no search
    // later. If the search fails, the field keeps the value it already had.
    if (GameObject* panel = e.Find("PanelLanguage")) {
        PanelLanguage = panel;
        panel->SetActive(false);
    }
    VariblesGlobal::SelectObject.clear();
    VariblesGlobal::SelectObjectOld.clear();
    ClickStart = false;
    SetTextOf(e, "TextStart", VariblesGlobalText::Text25);
    SetTextOf(e, "TextSetting", VariblesGlobalText::Text26);
    SetTextOf(e, "TextVersion", "ver. " + Application::version());
    if (GameObject* panel = e.Find("PanelAchievements")) {
        PanelAchievements = panel;
        panel->SetActive(false);
    }
    Time::SetTimeScale(1);
    TellHost(1, "StartUiMain");
}

void StartUiMain::loadscnes1() { engine().LoadScene("pregame"); }

void StartUiMain::StartGame() {
    ShowLoadingPanel(gameObject().name);
    // Setting the flag loads nothing by itself: this class has no Update that watches it, unlike
    // pregame.
    ClickStart = true;
}

void StartUiMain::ShowPolicy() { engine().LoadScene("Policy"); }
void StartUiMain::RateGame() { Application::OpenURL(""); }
void StartUiMain::ExitApp() { Application::Quit(); }
void StartUiMain::infoCharacters() { engine().LoadScene("infocharacter"); }

void StartUiMain::ShowAchivments() {
    if (PanelAchievements) PanelAchievements->SetActive(true);
}

void StartUiMain::HideAchivements() {
    if (PanelAchievements) PanelAchievements->SetActive(false);
}

void StartUiMain::ShowLanguagePanel() {
    if (PanelLanguage) PanelLanguage->SetActive(true);
}

void StartUiMain::ChangeState(int state) { TellHost(state, "ChangeState"); }
void StartUiMain::Change(int state) { TellHost(state, "Change"); }

void StartUiMain::Register() {
    // The static local runs the lambda once, so a repeated call cannot register the class twice.
    static const bool done = [] {
        Registry::Instance()
            .Add<StartUiMain>("StartUiMain")
            .Field("PanelLanguage", &StartUiMain::PanelLanguage)
            .Field("PanelAchievements", &StartUiMain::PanelAchievements)
            .Field("ClickStart", &StartUiMain::ClickStart)
            .Action("loadscnes1", &StartUiMain::loadscnes1)
            .Action("StartGame", &StartUiMain::StartGame)
            .Action("ShowPolicy", &StartUiMain::ShowPolicy)
            .Action("RateGame", &StartUiMain::RateGame)
            .Action("ExitApp", &StartUiMain::ExitApp)
            .Action("infoCharacters", &StartUiMain::infoCharacters)
            .Action("ShowAchivments", &StartUiMain::ShowAchivments)
            .Action("HideAchivements", &StartUiMain::HideAchivements)
            .Action("ShowLanguagePanel", &StartUiMain::ShowLanguagePanel)
            .Action("ChangeState", &StartUiMain::ChangeState)
            .Action("Change", &StartUiMain::Change);
        return true;
    }();
    (void)done;
}

}  // namespace hush
