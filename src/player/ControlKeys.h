#pragma once
// A key and a pad button for every on-screen control of the game screen: when the binding of an action
// (InputSettings: Drop, Crouch, Drink, SpeedBoost, Shoot, Settings) goes down, the control of that action
// that is on screen now is clicked, exactly as a touch would. Nothing happens while the game is stopped or
// a menu holds the keys.
#include "platform/core/Behaviour.h"

namespace hush {

class ControlKeys : public Behaviour {
public:
    void Update() override;

    // The on-screen controls of each action, the first active one wins (crouch and stand share a key).
    struct Control {
        const char* action;
        const char* buttons[2];
    };
    static constexpr Control kControls[] = {
        {"Drop", {"IcoDropDown", nullptr}},    {"Crouch", {"IcoDown", "IcoUp"}},
        {"Drink", {"IcoBankaEnergy", nullptr}}, {"SpeedBoost", {"IcoSpeedReward", nullptr}},
        {"Shoot", {"IcoShoot", nullptr}},       {"Settings", {"IcoSetup", nullptr}},
    };

    static void Register();
};

}  // namespace hush
