#include "menus/PauseMenu.h"

#include "menus/GameSettings.h"
#include "menus/LoadingBar.h"
#include "menus/MenuFocus.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/input/InputSystem.h"

namespace hush {

void PauseMenu::Start() {
    GameSettings::ApplyAll(engine());
    // The panels sit in the scene beside the game's controls, hidden until opened.
    if (!Panel) Panel = engine().FindIncludingInactive("PanelPause");
    if (!Settings) Settings = engine().FindIncludingInactive("PanelDesktop");
    if (!Panel) Log::Warning(Str("PauseMenu on \"", gameObject().name, "\": 'PanelPause' not found; there is no pause menu"));
}

void PauseMenu::Update() {
    input::InputSystem* input = input::InputSystem::Current();
    if (!input || !Panel) return;
    const bool asked = input->ActionDown("ReleaseCursor") || input->GamepadButtonDown(SDL_CONTROLLER_BUTTON_START);
    if (isOpen()) {
        // Escape reaches the panel's own Back (Resume) through its focus; Start closes it here.
        MenuFocus* focus = MenuFocus::Active();
        if (input->GamepadButtonDown(SDL_CONTROLLER_BUTTON_START) && focus && focus->transform().IsChildOf(Panel->transform))
            Resume();
        return;
    }
    // The frame that closed the menu still holds the key that closed it.
    if (Time::frameCount() == closedFrame_) return;
    const bool lostFocus = input->focusLost() && GameSettings::Value("PauseOnFocusLoss") != 0;
    if ((asked || lostFocus) && Time::timeScale() > 0 && !MenuFocus::Active()) Open();
}

void PauseMenu::Open() {
    if (isOpen()) return;
    savedTimeScale = Time::timeScale() > 0 ? Time::timeScale() : 1.0f;
    Time::SetTimeScale(0);
    if (input::InputSystem* input = input::InputSystem::Current()) input->SetCursorCaptured(false);
    Panel->SetActive(true);
    openedFrame_ = Time::frameCount();
}

void PauseMenu::Resume() {
    // The panel's focus, shown again, sees the very key that opened it: that is no request to close.
    if (!isOpen() || Time::frameCount() == openedFrame_) return;
    if (Settings) Settings->SetActive(false);
    Panel->SetActive(false);
    Time::SetTimeScale(savedTimeScale);
    closedFrame_ = Time::frameCount();
}

void PauseMenu::ButtonMainMenu() {
    Time::SetTimeScale(1);
    ShowLoadingPanel(gameObject().name);
    engine().LoadScene("main");
}

void PauseMenu::QuitGame() { Application::Quit(); }

void PauseMenu::Register() {
    static const bool done = [] {
        Registry::Instance()
            .Add<PauseMenu>("PauseMenu")
            .Field("Panel", &PauseMenu::Panel)
            .Field("Settings", &PauseMenu::Settings)
            .Field("savedTimeScale", &PauseMenu::savedTimeScale)
            .Action("Open", &PauseMenu::Open)
            .Action("Resume", &PauseMenu::Resume)
            .Action("ButtonMainMenu", &PauseMenu::ButtonMainMenu)
            .Action("QuitGame", &PauseMenu::QuitGame);
        return true;
    }();
    (void)done;
}

}  // namespace hush
