#pragma once
// The settings panel, in the main menu and in the game scenes. It starts when first opened: remembers the
// scene, shows the sensitivity and its words, and resumes a paused game (time scale 1). Plus and minus step
// the sensitivity by 0.05 within 0.05..3.0 (above 2.0 it jumps to 3.0), snapped to hundredths, and save.
// The main-menu button only closes the panel in "main"; elsewhere it shows the loading panel and loads
// "main".
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjectRef.h"

namespace hush {

class PanelSetup : public Behaviour {
public:
    void Start() override;
    std::string ValidateSceneValues() const override;

    void OpenSetup();  // shows PanelSetupPanel (the settings buttons of the menu and the game call it)
    void SensPlus();
    void SensMinus();
    void CloseSetup();
    void ButtonMainMenu();

    ObjectRef SensText;   // "TextSensitivity"
    ObjectRef SensTitle;  // "TextTitleSens"
    std::string sceneName;
    ObjectRef PanelSetupPanel;

    static float StepUp(float sensitivity);
    static float StepDown(float sensitivity);
    // Seven significant digits at most, no trailing zeros: 0.45 -> "0.45", 3.0 -> "3".
    static std::string Format(float sensitivity);

    static void Register();

private:
    void Show();
};

}  // namespace hush
