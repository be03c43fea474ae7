#pragma once
// The character gallery's selection: one hunter shown at a time, chosen by the gallery's buttons, and the
// way back to the main menu. The grandmother is shown on entry.
#include "platform/core/Behaviour.h"
#include "platform/core/ObjectRef.h"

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

    ObjectRef Ma;   // "GrandMA"
    ObjectRef Pa;   // "GrandPA"
    ObjectRef Dog;  // "DogGrandPa"
    ObjectRef Son;

    static void Register();
};

}  // namespace hush
