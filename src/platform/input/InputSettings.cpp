/*
 * Holds the rules for a set of input settings: which actions and keys exist, how one is rebound,
 * and how the set is stored as JSON text. FromJson lays the stored values over a
 * default-constructed object and then runs Validate, the same check that InputSystem::SetSettings
 * makes before it adopts settings. Rebind refuses unknown names but allows shared keys, which
 * Conflicts reports afterwards. The name lists are the single source for what Rebind and Validate
 * accept.
 */
#include "platform/input/InputSettings.h"

#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_keyboard.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/JsonText.h"
#include "platform/core/Log.h"

namespace hush::input {

// The position of a name is also its number in InputSystem's Action enum: MoveForward is 0, Use is
// 4, Settings is 11. A new action has to go in at the same place in both, or keys would trigger
// the wrong action.
const std::vector<std::string>& InputSettings::ActionNames() {
    static const std::vector<std::string> names{"MoveForward", "MoveBack", "MoveLeft",   "MoveRight", "Use",
                                                "ReleaseCursor", "Drop",   "Crouch",     "Drink",     "SpeedBoost",
                                                "Shoot",       "Settings"};
    return names;
}

// Movement and Use are left out, so a pad binding for them is refused by both Rebind and Validate;
// InputSystem reads the sticks, the d-pad and the south button directly instead.
const std::vector<std::string>& InputSettings::PadActionNames() {
    static const std::vector<std::string> names{"ReleaseCursor", "Drop",  "Crouch",
                                                "Drink",         "SpeedBoost", "Shoot", "Settings"};
    return names;
}

std::map<std::string, std::vector<std::string>> InputSettings::DefaultPadBindings() {
    return {{"ReleaseCursor", {"start"}}, {"Drop", {"y"}},          {"Crouch", {"rightstick"}},
            {"Drink", {"x"}},             {"SpeedBoost", {"leftstick"}}, {"Shoot", {"rightshoulder"}},
            {"Settings", {"back"}}};
}

namespace {
// SDL's name lookup reports an unknown name with a sentinel value rather than an error, so
// comparing with that value is the whole test.
bool KnownKey(const std::string& key, bool pad) {
    return pad ? SDL_GameControllerGetButtonFromString(key.c_str()) != SDL_CONTROLLER_BUTTON_INVALID
               : SDL_GetKeyFromName(key.c_str()) != SDLK_UNKNOWN;
}
}  // namespace

// Both checks come before the write, so a false result leaves the bindings as they were. The old
// list is replaced: rebinding MoveForward to "W" turns {"W", "Up"} into {"W"}.
bool InputSettings::Rebind(std::string_view action, std::string_view key, bool pad) {
    const auto& actions = pad ? PadActionNames() : ActionNames();
    if (std::find(actions.begin(), actions.end(), action) == actions.end()) return false;
    if (!KnownKey(std::string(key), pad)) return false;
    (pad ? padBindings : bindings)[std::string(action)] = {std::string(key)};
    return true;
}

// Collects every bound key with its actions, then drops those with a single action. With
// MoveForward on "W" and Use on "w" the result is one entry, key "W", actions MoveForward and Use;
// the first spelling met is the one kept.
std::vector<InputSettings::Conflict> InputSettings::Conflicts(bool pad) const {
    const auto& map = pad ? padBindings : bindings;
    std::vector<Conflict> out;
    // Walk in the order players see the actions, so the list reads the same way as the controls page.
    for (const std::string& action : ActionNames()) {
        auto it = map.find(action);
        if (it == map.end()) continue;
        for (const std::string& key : it->second) {
            // SDL finds keys by name without regard to case, so names that differ only in case are
            // the same key.
            auto known = std::find_if(out.begin(), out.end(), [&](const Conflict& c) {
                return SDL_strcasecmp(c.key.c_str(), key.c_str()) == 0;
            });
            if (known != out.end()) {
                // An action that lists the same key twice must not count as being in conflict with
                // itself.
                if (std::find(known->actions.begin(), known->actions.end(), action) == known->actions.end())
                    known->actions.push_back(action);
            } else {
                out.push_back({key, {action}});
            }
        }
    }
    std::erase_if(out, [](const Conflict& c) { return c.actions.size() < 2; });
    return out;
}

// Only the two binding maps are reset; look speeds, inversion, dead zone and mouse capture keep
// their values.
void InputSettings::ResetBindings() {
    bindings = DefaultBindings();
    padBindings = DefaultPadBindings();
}

// No key appears twice here, so fresh settings start without conflicts.
std::map<std::string, std::vector<std::string>> InputSettings::DefaultBindings() {
    return {{"MoveForward", {"W", "Up"}}, {"MoveBack", {"S", "Down"}},   {"MoveLeft", {"A", "Left"}},
            {"MoveRight", {"D", "Right"}}, {"Use", {"E", "Space"}},      {"ReleaseCursor", {"Escape"}},
            {"Drop", {"Q"}},              {"Crouch", {"C"}},             {"Drink", {"R"}},
            {"SpeedBoost", {"Left Shift"}}, {"Shoot", {"F"}},            {"Settings", {"O"}}};
}

// Stops at the first problem, in the order keys, pad buttons, numbers. An action that is missing
// or has an empty key list passes: it is simply unbound.
std::string InputSettings::Validate() const {
    const auto& actions = ActionNames();
    for (const auto& [action, keys] : bindings) {
        if (std::find(actions.begin(), actions.end(), action) == actions.end())
            return Str("bindings: unknown action \"", action, "\"");
        for (const std::string& key : keys)
            if (SDL_GetKeyFromName(key.c_str()) == SDLK_UNKNOWN)
                return Str("bindings.", action, ": unknown key \"", key, "\"");
    }
    const auto& padActions = PadActionNames();
    for (const auto& [action, buttons] : padBindings) {
        if (std::find(padActions.begin(), padActions.end(), action) == padActions.end())
            return Str("padBindings: unknown action \"", action, "\"");
        for (const std::string& button : buttons)
            if (!KnownKey(button, true)) return Str("padBindings.", action, ": unknown pad button \"", button, "\"");
    }
    // Infinity would pass the range checks, then be written back as null and refused at the next start.
    if (!std::isfinite(mouseSensitivity) || !std::isfinite(gamepadLookSpeed)) return "look speeds must be finite numbers";
    if (!(mouseSensitivity > 0)) return "mouseSensitivity: must be greater than 0";
    if (!(gamepadLookSpeed >= 0)) return "gamepadLookSpeed: must not be negative";
    // DeadZone in InputSystem divides by 1 - zone, hence the excluded 1. The negated form also
    // refuses NaN, since every comparison with NaN is false.
    if (!(stickDeadZone >= 0 && stickDeadZone < 1)) return "stickDeadZone: must be in 0..1 (1 excluded)";
    return {};
}

std::string InputSettings::ToJson() const {
    nlohmann::ordered_json j;
    // Starting from an explicit object makes an empty map come out as {}; a default value would be
    // null, which FromJson refuses.
    nlohmann::ordered_json b = nlohmann::ordered_json::object();
    for (const auto& [action, keys] : bindings) b[action] = keys;
    j["bindings"] = b;
    nlohmann::ordered_json pb = nlohmann::ordered_json::object();
    for (const auto& [action, buttons] : padBindings) pb[action] = buttons;
    j["padBindings"] = pb;
    j["invertLookX"] = invertLookX;
    j["invertLookY"] = invertLookY;
    j["mouseSensitivity"] = mouseSensitivity;
    j["gamepadLookSpeed"] = gamepadLookSpeed;
    j["stickDeadZone"] = stickDeadZone;
    j["captureMouse"] = captureMouse;
    return j.dump();
}

// Keys absent from the text keep their defaults, while an unknown key or a wrong type fails the
// whole read, so the caller gets complete settings or an error.
Result<InputSettings> InputSettings::FromJson(std::string_view text) {
    auto fail = [](const std::string& what) { return Error{"input settings: " + what}; };
    // The text sits inside one preference string, so the preferences' own depth limit does not reach it.
    Result<nlohmann::ordered_json> parsed = ParseJsonWithin(text, kSmallJsonLimits);
    if (!parsed) return fail("not valid JSON (" + parsed.error() + ")");
    const nlohmann::ordered_json& j = parsed.value();
    if (!j.is_object()) return fail("expected an object");
    InputSettings s;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        // The element is an ordered_json, so this binds to a converted temporary copy that lives
        // as long as v.
        const nlohmann::json& v = it.value();
        if (key == "bindings" || key == "padBindings") {
            if (!v.is_object()) return fail(key + ": expected an object of action: [key names]");
            auto& map = key == "bindings" ? s.bindings : s.padBindings;
            // Actions saved before they could be bound keep their defaults.
            for (auto b = v.begin(); b != v.end(); ++b) {
                if (!b.value().is_array()) return fail(Str(key, ".", b.key(), ": expected a list of key names"));
                // An unknown action gets an entry here too; Validate finds it at the end and names
                // it.
                std::vector<std::string>& keys = map[b.key()];
                // A stored list replaces the defaults instead of adding to them, so "Use": []
                // leaves Use without a key.
                keys.clear();
                for (const auto& k : b.value()) {
                    if (!k.is_string()) return fail(Str(key, ".", b.key(), ": expected a list of key names"));
                    keys.push_back(k.get<std::string>());
                }
            }
        } else if (key == "invertLookY" || key == "invertLookX" || key == "captureMouse") {
            if (!v.is_boolean()) return fail(key + ": expected true or false");
            (key == "invertLookY" ? s.invertLookY : key == "invertLookX" ? s.invertLookX : s.captureMouse) = v.get<bool>();
        } else if (key == "mouseSensitivity" || key == "gamepadLookSpeed" || key == "stickDeadZone") {
            if (!v.is_number()) return fail(key + ": expected a number");
            // Read wide: a double beyond the float range has no float value (the conversion is undefined).
            const double d = v.get<double>();
            // For example 1e39 is a valid double but exceeds the largest float, about 3.4e38.
            if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
                return fail(key + ": a number outside the float range");
            float& f = key == "mouseSensitivity" ? s.mouseSensitivity
                       : key == "gamepadLookSpeed" ? s.gamepadLookSpeed : s.stickDeadZone;
            f = static_cast<float>(d);
        } else {
            return fail("unknown key \"" + key + "\"");
        }
    }
    if (std::string problem = s.Validate(); !problem.empty()) return fail(problem);
    return s;
}

}  // namespace hush::input
