#pragma once
// The character gallery's selection: one hunter shown at a time, chosen by the gallery's buttons, and the
// way back to the main menu. The grandmother is shown on entry.
#include "platform/core/Behaviour.h"

namespace hush {

class ChInfoMain : public Behaviour {
public:
    void Start() override;

    void SelectMa();
    void SelectPa();
    void SelectDog();
    // The son has no model yet: the stage is left empty.
    void SelectSon();
    void BackMenu();
    void HideAll();

    GameObject* Ma = nullptr;   // "GrandMA"
    GameObject* Pa = nullptr;   // "GrandPA"
    GameObject* Dog = nullptr;  // "DogGrandPa"
    GameObject* Son = nullptr;

    static void Register();
};

}  // namespace hush
