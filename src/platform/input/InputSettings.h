#pragma once
// The player's input settings: key bindings and look options. A plain value; the game stores it in the
// preferences (ToJson / FromJson) and hands it to the InputSystem.
//
// Binding actions (each maps to any number of SDL key names, e.g. "W", "Up", "Escape", "Left Shift"):
//   MoveForward, MoveBack, MoveLeft, MoveRight  drive the joystick axes;
//   Use            taps the centre of the screen (what the crosshair shows);
//   ReleaseCursor  gives the captured mouse cursor back.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"

namespace hush::input {

struct InputSettings {
    static const std::vector<std::string>& ActionNames();
    static std::map<std::string, std::vector<std::string>> DefaultBindings();

    std::string ToJson() const;
    // Every problem names the key it is about ("input settings: bindings.MoveLeft: unknown key \"Foo\"").
    static Result<InputSettings> FromJson(std::string_view text);
    // The first problem with these values, or "" when they are usable.
    std::string Validate() const;

    std::map<std::string, std::vector<std::string>> bindings = DefaultBindings();
    bool invertLookY = false;        // flips the vertical look of every device
    float mouseSensitivity = 1.0f;   // look pixels per pixel of captured mouse motion
    float gamepadLookSpeed = 900.0f; // look pixels per second at full right-stick deflection, 1080-pixel screen
    float stickDeadZone = 0.2f;      // stick deflections (0..1) below this read as zero
    bool captureMouse = true;        // a click into the world (or the look field) captures the cursor
};

}  // namespace hush::input
