/*
 * Describes each setting in one table and runs reading, stepping, showing and applying from it.
 * Step reads the present value, works out the next by the setting's kind, saves it with Store and
 * then calls Apply, which reads the preferences again and pushes the value to the audio mix,
 * camera, renderer, window or a static flag. Look options take another path: they live in the
 * input system's settings, which Store changes directly. Inside this code a choice is handled as
 * its index, though render scale and resolution are saved as real values.
 */
#include "menus/GameSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "menus/DesktopWords.h"
#include "menus/PrefKeys.h"
#include "menus/WordTable.h"
#include "platform/app/Preferences.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "state/VariblesGlobal.h"

namespace hush {

namespace {
enum class Kind { Range, Switch, Choice };
// Where a value is kept: its own preference, or a look option inside the input settings.
enum class Home { Pref, Input };

// For a Choice, min is 0 and max the last index, so the number of choices is max + 1; for a Switch
// the values are 0 and 1. The fallback uses the same units, so for a choice it is an index too.
struct Def {
    std::string_view name;
    Kind kind;
    float min, max, step, fallback;
    Home home = Home::Pref;
};

constexpr float kPadSpeedUnit = 900.0f;  // look pixels per second at pad sensitivity 1
// Indexed like kWordLanguages, so both lists must keep the same order. Text returns these names
// whatever language the menus are in.
constexpr std::string_view kNativeNames[] = {"English", "中文", "Русский", "Deutsch", "Türkçe", "Español", "日本語"};
// The entries are keys of the desktop word table, and their position is cast to WindowMode in
// Apply, so the order has to match that enum.
constexpr std::string_view kModes[] = {"Windowed", "Borderless", "Fullscreen"};
constexpr int kResolutionCount = static_cast<int>(std::size(GameSettings::kResolutions));
constexpr int kScaleCount = static_cast<int>(std::size(GameSettings::kRenderScales));

// The order here is the order Names gives out. A longer kModes or language list needs its max
// raised by hand, while the resolution and render scale rows follow the size of their arrays.
constexpr Def kDefs[] = {
    {"MasterVolume", Kind::Range, 0, 1, 0.1f, 1},
    {"EffectsVolume", Kind::Range, 0, 1, 0.1f, 1},
    {"MusicVolume", Kind::Range, 0, 1, 0.1f, 1},
    {"FieldOfView", Kind::Range, 50, 100, 5, 60},
    {"MouseSensitivity", Kind::Range, 0.1f, 5, 0.1f, 1, Home::Input},
    {"PadSensitivity", Kind::Range, 0.1f, 3, 0.1f, 1, Home::Input},
    {"InvertX", Kind::Switch, 0, 1, 1, 0, Home::Input},
    {"InvertY", Kind::Switch, 0, 1, 1, 0, Home::Input},
    {"HeadBob", Kind::Switch, 0, 1, 1, 1},
    {"CameraShake", Kind::Switch, 0, 1, 1, 1},
    {"Brightness", Kind::Range, 0.5f, 2, 0.05f, 1},
    {"WindowMode", Kind::Choice, 0, 2, 1, 0},
    {"Resolution", Kind::Choice, 0, kResolutionCount - 1, 1, 0},
    {"RenderScale", Kind::Choice, 0, kScaleCount - 1, 1, 0},
    {"Vsync", Kind::Switch, 0, 1, 1, 1},
    {"Captions", Kind::Switch, 0, 1, 1, 1},
    {"PauseOnFocusLoss", Kind::Switch, 0, 1, 1, 1},
    {"Language", Kind::Choice, 0, 6, 1, 0},
};

const Def* Find(std::string_view name) {
    for (const Def& d : kDefs)
        if (d.name == name) return &d;
    return nullptr;
}

// Rounds to the nearest multiple of step, so repeated steps of 0.1 do not pile up rounding errors.
float Snap(float value, float step) { return static_cast<float>(std::round(value / step) * step); }

input::InputSettings CurrentInput(Engine& engine) { return input::InputSystem::Of(engine).settings(); }

// Finds the saved size in the list: 1920 by 1080 gives 2, and with nothing saved the default of
// 1280 by 720 gives 0. Both numbers must match.
int ResolutionIndex() {
    const int w = PlayerPrefs::GetInt("WindowWidth", 1280), h = PlayerPrefs::GetInt("WindowHeight", 720);
    for (int i = 0; i < kResolutionCount; ++i)
        if (GameSettings::kResolutions[i][0] == w && GameSettings::kResolutions[i][1] == h) return i;
    return -1;  // a size the player dragged the window to
}

// A name picked in this run wins: "German" gives 3. When SelectLanguage holds none of the seven
// names, the base language decides between Chinese (1) and English (0).
int LanguageIndex() {
    const std::string& picked = VariblesGlobal::SelectLanguage;
    for (int i = 0; i < 7; ++i)
        if (kWordLanguages[i] == picked) return i;
    return PlayerPrefs::GetString(PrefKeys::kLang) == "zh" ? 1 : 0;
}

// Meant for the four look options alone: a name other than the first three is answered as InvertY.
// Pad speed is turned back into a sensitivity, so 1350 gives 1.5.
float InputValue(const input::InputSettings& s, std::string_view name) {
    if (name == "MouseSensitivity") return s.mouseSensitivity;
    if (name == "PadSensitivity") return s.gamepadLookSpeed / kPadSpeedUnit;
    if (name == "InvertX") return s.invertLookX ? 1.0f : 0.0f;
    return s.invertLookY ? 1.0f : 0.0f;
}

float StoredValue(std::string_view name) {
    // The name must be in kDefs, because the result of Find is used without a null check.
    const Def& d = *Find(name);
    if (name == "Resolution") return static_cast<float>(std::max(0, ResolutionIndex()));
    if (name == "Language") return static_cast<float>(LanguageIndex());
    if (name == "RenderScale") {
        // The preference holds the scale itself, so the index is searched for: 0.75 gives 2. The
        // tolerance absorbs float rounding, and a scale not on the list counts as index 0.
        const float scale = PlayerPrefs::GetFloat("RenderScale", 0);
        for (int i = 0; i < kScaleCount; ++i)
            if (std::abs(GameSettings::kRenderScales[i] - scale) < 1e-3f) return static_cast<float>(i);
        return 0;
    }
    const std::string key(name);
    if (d.kind == Kind::Range) return std::clamp(PlayerPrefs::GetFloat(key, d.fallback), d.min, d.max);
    // Clamping keeps a saved number from another range usable: the result indexes arrays such as
    // kModes.
    return static_cast<float>(std::clamp(PlayerPrefs::GetInt(key, static_cast<int>(d.fallback)),
                                         static_cast<int>(d.min), static_cast<int>(d.max)));
}

// Saves a value that is already in range; for a choice it is the index. Apart from the look
// options and the language, nothing running changes until Apply is called.
void Store(Engine& engine, const Def& d, float value) {
    const std::string key(d.name);
    if (d.home == Home::Input) {
        // Changes one field in a copy of the current settings and hands the whole back, so the
        // other look options and the key bindings survive in the saved JSON.
        input::InputSettings s = CurrentInput(engine);
        if (d.name == "MouseSensitivity") s.mouseSensitivity = value;
        else if (d.name == "PadSensitivity") s.gamepadLookSpeed = value * kPadSpeedUnit;
        else if (d.name == "InvertX") s.invertLookX = value != 0;
        else s.invertLookY = value != 0;
        input::InputSystem::Of(engine).SetSettings(s);
        PlayerPrefs::SetString("InputSettings", s.ToJson());
    } else if (d.name == "Resolution") {
        const int i = static_cast<int>(value);
        PlayerPrefs::SetInt("WindowWidth", GameSettings::kResolutions[i][0]);
        PlayerPrefs::SetInt("WindowHeight", GameSettings::kResolutions[i][1]);
    } else if (d.name == "RenderScale") {
        PlayerPrefs::SetFloat(key, GameSettings::kRenderScales[static_cast<int>(value)]);
    } else if (d.name == "Language") {
        const std::string_view language = kWordLanguages[static_cast<size_t>(value)];
        VariblesGlobal::SelectLanguage = std::string(language);
        // English and Chinese are the base languages: without this the other base would still show.
        if (language == "English") PlayerPrefs::SetString(PrefKeys::kLang, "en");
        if (language == "Chinese") PlayerPrefs::SetString(PrefKeys::kLang, "zh");
    } else if (d.kind == Kind::Range) {
        PlayerPrefs::SetFloat(key, value);
    } else {
        PlayerPrefs::SetInt(key, static_cast<int>(value));
    }
}

std::string Number(const char* format, float value) {
    char text[32];
    std::snprintf(text, sizeof text, format, static_cast<double>(value));
    return text;
}
}  // namespace

const std::vector<std::string>& GameSettings::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const Def& d : kDefs) n.emplace_back(d.name);
        return n;
    }();
    return names;
}

bool GameSettings::Known(std::string_view name) { return Find(name) != nullptr; }

float GameSettings::Value(std::string_view name) {
    const Def* d = Find(name);
    if (!d) return 0;
    // Store writes no preference under a look option's own name, so the live input settings are
    // asked; without a running engine StoredValue falls back to the default.
    if (d->home == Home::Input && Engine::HasCurrent()) return InputValue(CurrentInput(Engine::Current()), name);
    return StoredValue(name);
}

bool GameSettings::Step(Engine& engine, std::string_view name, int direction) {
    const Def* d = Find(name);
    if (!d) {
        Log::Error(Str("settings: there is no setting \"", name, "\""));
        return false;
    }
    const float now = d->home == Home::Input ? InputValue(CurrentInput(engine), name) : StoredValue(name);
    // A direction of 0 counts as forward.
    const float dir = direction < 0 ? -1.0f : 1.0f;
    float next = now;
    switch (d->kind) {
        // Snapping comes before clamping, so an odd value returns to the grid: a field of view of
        // 62 stepped forward is 67, which snaps to 65. At 100 the step gives 105 and is clamped to
        // 100.
        case Kind::Range: next = std::clamp(Snap(now + dir * d->step, d->step), d->min, d->max); break;
        case Kind::Switch: next = now != 0 ? 0.0f : 1.0f; break;
        case Kind::Choice: {
            const int count = static_cast<int>(d->max) + 1;
            int i = static_cast<int>(now);
            // A window size off the list steps onto it from its start.
            if (name == "Resolution" && ResolutionIndex() < 0) i = dir > 0 ? -1 : count;
            // In C++ the remainder of a negative number is negative, so count is added before the
            // second remainder: window mode 0 stepped back is -1, then 2. An off-list resolution
            // goes to the first entry forwards and to the last backwards.
            next = static_cast<float>(((i + static_cast<int>(dir)) % count + count) % count);
            break;
        }
    }
    // Store must come first, since Apply reads the value back from the preferences and would
    // otherwise push the old one.
    Store(engine, *d, next);
    Apply(engine, name);
    return true;
}

std::string GameSettings::Text(std::string_view name, std::string_view language) {
    const Def* d = Find(name);
    if (!d) return {};
    const float v = Value(name);
    switch (d->kind) {
        case Kind::Switch: return std::string(DesktopWord(v != 0 ? "On" : "Off", language));
        case Kind::Choice:
            if (name == "WindowMode") return std::string(DesktopWord(kModes[static_cast<int>(v)], language));
            if (name == "Language") return std::string(kNativeNames[static_cast<int>(v)]);
            if (name == "RenderScale") {
                const float scale = kRenderScales[static_cast<int>(v)];
                return scale == 0 ? std::string(DesktopWord("Auto", language)) : Number("%.0f%%", scale * 100);
            }
            // An off-list size has no index, so the saved width and height are shown instead of
            // the entry StoredValue falls back to.
            if (ResolutionIndex() < 0)
                return Str(PlayerPrefs::GetInt("WindowWidth", 1280), " × ", PlayerPrefs::GetInt("WindowHeight", 720));
            return Str(kResolutions[static_cast<int>(v)][0], " × ", kResolutions[static_cast<int>(v)][1]);
        case Kind::Range:
            // The 0 to 1 range marks the three volumes, so 0.7 shows as 70%. Brightness needs two
            // decimals because its step is 0.05.
            if (d->max == 1 && d->min == 0) return Number("%.0f%%", v * 100);
            if (name == "FieldOfView") return Number("%.0f°", v);
            if (name == "Brightness") return Number("%.2f", v);
            return Number("%.1f", v);
    }
    return {};
}

// Look options and the language match no branch, because Store has already put them in place.
void GameSettings::Apply(Engine& engine, std::string_view name) {
    const auto v = [](std::string_view n) { return StoredValue(n); };
    if (name == "MasterVolume" || name == "EffectsVolume" || name == "MusicVolume") {
        // The mix is set as a whole, so a change to one volume sends the other two again as saved.
        AudioListener::SetMix(v("MasterVolume"), v("EffectsVolume"), v("MusicVolume"));
    } else if (name == "FieldOfView") {
        if (Camera* camera = Camera::Main(engine)) camera->fieldOfView = v(name);
    } else if (name == "HeadBob") {
        HeadBob = v(name) != 0;
    } else if (name == "CameraShake") {
        CameraShake = v(name) != 0;
    } else if (name == "Captions") {
        Captions = v(name) != 0;
    } else if (name == "Brightness" || name == "RenderScale") {
        if (RenderSystem* r = engine.GetSystem<RenderSystem>()) {
            r->brightness = v("Brightness");
            r->renderScale = kRenderScales[static_cast<int>(v("RenderScale"))];
        }
    } else if (name == "WindowMode" || name == "Resolution" || name == "Vsync" || name == "PauseOnFocusLoss") {
        RenderSystem* r = engine.GetSystem<RenderSystem>();
        Window* w = r ? r->window() : nullptr;
        if (!w) return;  // headless: kept for the next windowed start
        if (name == "WindowMode") w->SetMode(static_cast<WindowMode>(static_cast<int>(v(name))));
        // A size off the list is left alone, so applying does not resize a window the player
        // dragged.
        if (name == "Resolution" && ResolutionIndex() >= 0)
            w->SetResolution(PlayerPrefs::GetInt("WindowWidth", 1280), PlayerPrefs::GetInt("WindowHeight", 720));
        if (name == "Vsync") w->SetVsync(v(name) != 0);
        if (name == "PauseOnFocusLoss") w->pauseOnFocusLoss = v(name) != 0;
    }
}

void GameSettings::ApplyAll(Engine& engine) {
    // One name stands for its group: "MasterVolume" sends all three volumes and "Brightness" sends
    // the render scale too.
    for (std::string_view name : {"MasterVolume", "FieldOfView", "HeadBob", "CameraShake", "Captions", "Brightness",
                                  "Vsync", "PauseOnFocusLoss"})
        Apply(engine, name);
}

void GameSettings::ResetAll(Engine& engine) {
    for (const Def& d : kDefs) {
        if (d.name == "Language" || d.name == "WindowMode" || d.name == "Resolution") continue;  // not a comfort
        if (d.home == Home::Input) {
            Store(engine, d, d.fallback);
        } else if (d.name == "RenderScale") {
            // Writes the scale itself, where 0 means automatic, not an index.
            PlayerPrefs::SetFloat("RenderScale", 0);
        } else {
            Store(engine, d, d.fallback);
        }
        Apply(engine, d.name);
    }
}

}  // namespace hush
