#pragma once
// The desktop settings: sound mix, view, look, comfort, picture, window and language. Each lives in the
// preferences under its own name (the look options inside "InputSettings", with the key bindings), is
// stepped by the settings panel and applied at once to whatever runs now: the audio mix, the main camera,
// the input system, the renderer and the window (when there is one). ApplyAll runs at start-up and when
// a game scene starts, so a new camera or window takes the saved values.
#include <string>
#include <string_view>
#include <vector>

namespace hush {

class Engine;

class GameSettings {
public:
    // Setting names in the order the panel shows them.
    static const std::vector<std::string>& Names();
    static bool Known(std::string_view name);

    // One step forward (+1) or back (-1): clamped at the ends of a range, wrapping through a list of
    // choices, toggling a switch. Saves and applies. False for an unknown name.
    static bool Step(Engine& engine, std::string_view name, int direction);
    // The value as the panel shows it, in `language` for words ("On", "Windowed", ...).
    static std::string Text(std::string_view name, std::string_view language);
    // The stored value as a number (switches 0/1, choices their index); the default when unset.
    static float Value(std::string_view name);

    // Pushes every stored value into the running engine's systems.
    static void ApplyAll(Engine& engine);
    // Back to the defaults, saved and applied; the key bindings, the language and the window's mode and
    // size stay as they are (each has its own way back).
    static void ResetAll(Engine& engine);

    // Read each frame by the player's camera and the caption display.
    static inline bool HeadBob = true;
    static inline bool CameraShake = true;
    static inline bool Captions = true;

    static constexpr int kResolutions[][2] = {{1280, 720}, {1600, 900}, {1920, 1080}, {2560, 1440}, {3840, 2160}};
    static constexpr float kRenderScales[] = {0.0f, 0.5f, 0.75f, 1.0f};  // 0: chosen for the driver

private:
    static void Apply(Engine& engine, std::string_view name);
};

}  // namespace hush
