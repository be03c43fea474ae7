#pragma once
// The panel at the end of a bad ending: its main-menu button appears five seconds after the panel does.
#include "platform/core/Behaviour.h"
#include "platform/core/ObjectRef.h"

namespace hush {

class PanelDeath : public Behaviour {
public:
    void Start() override;
    void Update() override;

    void MainMenu();

    float TimerLeft = 5.0f;
    ObjectRef bMainMenu;  // "MainMenu", found at the panel's start

    static void Register();
};

}  // namespace hush
