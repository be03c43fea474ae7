/*
 * Steps, shows and saves the look sensitivity, and leads back to the main menu. The value lives in
 * VariblesGlobal::Sensitivity: SensPlus and SensMinus replace it there, then Show prints it and
 * SaveLoadG writes it to the file. Start finds the text objects and remembers the scene name, on
 * which ButtonMainMenu later depends.
 */
#include "menus/PanelSetup.h"

#include <cmath>
#include <cstdio>

#include "menus/LoadingBar.h"
#include "menus/SaveLoadG.h"
#include "menus/VariblesGlobalText.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "publisher/Constant.h"
#include "state/DisplayText.h"
#include "state/VariblesGlobal.h"

namespace hush {

namespace {
constexpr float kStep = 0.05f;

// To the nearest hundredth (halves to even), through a double: removes the drift of repeated steps.
float Snap(float value) { return static_cast<float>(std::nearbyint(static_cast<double>(value) * 100.0) / 100.0); }
}  // namespace

float PanelSetup::StepUp(float sensitivity) {
    // Snapped before the comparison, so 1.95 + 0.05 lands on 2.0 rather than a hair above it.
    float next = Snap(sensitivity + kStep);
    // From 2.0 a step gives 2.05 and so jumps to 3.0; a further step from 3.0 gives 3.05 and stays
    // at 3.0.
    if (next > 2.0f) next = 3.0f;
    return next;
}

// Has no jump to match StepUp: 3.0 goes to 2.95. At the bottom, 0.05 would become 0 and is held at
// 0.05.
float PanelSetup::StepDown(float sensitivity) {
    float next = Snap(sensitivity - kStep);
    if (next <= 0.0f) next = kStep;
    return next;
}

std::string PanelSetup::Format(float sensitivity) {
    char text[32];
    // Seven digits hide the float's rounding error: 0.45f is slightly below 0.45 as a double but
    // still prints "0.45".
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(sensitivity));
    return text;
}

void PanelSetup::Start() {
    Engine& e = engine();
    sceneName = e.activeSceneName();
    SensText = e.FindRequired("TextSensitivity", gameObject().name);
    SensTitle = e.FindRequired("TextTitleSens", gameObject().name);
    if (!SensText || !SensTitle) return;
    Show();
    SetDisplayedText(*SensTitle, VariblesGlobalText::Text24);
    GameObject* mainMenu = e.FindRequired("MainMenuText", gameObject().name);
    if (!mainMenu) return;
    SetDisplayedText(*mainMenu, VariblesGlobalText::Text31);
    Time::SetTimeScale(1);
}

void PanelSetup::Show() {
    // The test covers a step made before Start has found the text.
    if (SensText) SetDisplayedText(*SensText, Format(VariblesGlobal::Sensitivity));
}

void PanelSetup::OpenSetup() { PanelSetupPanel->SetActive(true); }

void PanelSetup::SensPlus() {
    // Set before Show and SaveData, since both read the global.
    VariblesGlobal::Sensitivity = StepUp(VariblesGlobal::Sensitivity);
    Show();
    SaveLoadG::SaveData();
}

void PanelSetup::SensMinus() {
    VariblesGlobal::Sensitivity = StepDown(VariblesGlobal::Sensitivity);
    Show();
    SaveLoadG::SaveData();
}

void PanelSetup::CloseSetup() { PanelSetupPanel->SetActive(false); }

void PanelSetup::ButtonMainMenu() {
    if (sceneName == "main") {
        // Closes the panel first, so it goes away even when there is no host bridge to tell.
        CloseSetup();
        if (!Constant::instance) {
            Log::Error("ButtonMainMenu: there is no host bridge (Constant)");
            return;
        }
        Constant::instance->changeState(1);
        return;
    }
    ShowLoadingPanel(gameObject().name);
    engine().LoadScene("main");
}

// An empty string means no complaint. OpenSetup and CloseSetup use PanelSetupPanel without a test,
// so the scene must set it.
std::string PanelSetup::ValidateSceneValues() const {
    return PanelSetupPanel ? std::string{} : "PanelSetupPanel is not set";
}

void PanelSetup::Register() {
    static const bool done = [] {
        Registry::Instance()
            .Add<PanelSetup>("PanelSetup")
            .Field("SensText", &PanelSetup::SensText)
            .Field("SensTitle", &PanelSetup::SensTitle)
            .Field("sceneName", &PanelSetup::sceneName)
            .Field("PanelSetupPanel", &PanelSetup::PanelSetupPanel)
            .Action("OpenSetup", &PanelSetup::OpenSetup)
            .Action("SensPlus", &PanelSetup::SensPlus)
            .Action("SensMinus", &PanelSetup::SensMinus)
            .Action("CloseSetup", &PanelSetup::CloseSetup)
            .Action("ButtonMainMenu", &PanelSetup::ButtonMainMenu);
        return true;
    }();
    (void)done;
}

}  // namespace hush
