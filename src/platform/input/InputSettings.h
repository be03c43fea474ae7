#pragma once
// The player's input settings: key bindings and look options. A plain value; the game stores it in the
// preferences (ToJson / FromJson) and hands it to the InputSystem.
//
// Binding actions (each maps to any number of SDL key names, e.g. "W", "Up", "Escape", "Left Shift"):
//   MoveForward, MoveBack, MoveLeft, MoveRight  drive the joystick axes;
//   Use            taps the centre of the screen (what the crosshair shows);
//   ReleaseCursor  gives the captured mouse cursor back (in play it also opens the pause menu);
//   Drop, Crouch, Drink, SpeedBoost, Shoot, Settings  press the on-screen control of that name.
// Pad bindings map the same actions to SDL game controller button names ("a", "start", "leftshoulder" ...);
// the sticks, the d-pad and the south and east buttons keep their fixed roles.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"

namespace hush::input {

struct InputSettings {
    static const std::vector<std::string>& ActionNames();
    static std::map<std::string, std::vector<std::string>> DefaultBindings();
    static std::map<std::string, std::vector<std::string>> DefaultPadBindings();
    // The actions a pad button may be bound to.
    static const std::vector<std::string>& PadActionNames();

    // Makes `key` the only key of `action` (a pad button name with `pad`). Other actions keep theirs, so a
    // conflict can follow; it is shown, not silently undone. False for an unknown action or key.
    bool Rebind(std::string_view action, std::string_view key, bool pad = false);
    // Keys (or pad buttons) bound to more than one action, each with the actions that share it, in action order.
    struct Conflict {
        std::string key;
        std::vector<std::string> actions;
    };
    std::vector<Conflict> Conflicts(bool pad = false) const;
    void ResetBindings();

    std::string ToJson() const;
    // Every problem names the key it is about ("input settings: bindings.MoveLeft: unknown key \"Foo\"").
    static Result<InputSettings> FromJson(std::string_view text);
    // The first problem with these values, or "" when they are usable.
    std::string Validate() const;

    std::map<std::string, std::vector<std::string>> bindings = DefaultBindings();
    std::map<std::string, std::vector<std::string>> padBindings = DefaultPadBindings();
    bool invertLookX = false;        // flips the horizontal look of every device
    bool invertLookY = false;        // flips the vertical look of every device
    float mouseSensitivity = 1.0f;   // look pixels per pixel of captured mouse motion
    float gamepadLookSpeed = 900.0f; // look pixels per second at full right-stick deflection, 1080-pixel screen
    float stickDeadZone = 0.2f;      // stick deflections (0..1) below this read as zero
    bool captureMouse = true;        // a click into the world (or the look field) captures the cursor
};

}  // namespace hush::input
