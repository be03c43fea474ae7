#include "platform/input/InputSettings.h"

#include <SDL2/SDL_keyboard.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/JsonText.h"
#include "platform/core/Log.h"

namespace hush::input {

const std::vector<std::string>& InputSettings::ActionNames() {
    static const std::vector<std::string> names{"MoveForward", "MoveBack", "MoveLeft",
                                                "MoveRight",   "Use",      "ReleaseCursor"};
    return names;
}

std::map<std::string, std::vector<std::string>> InputSettings::DefaultBindings() {
    return {{"MoveForward", {"W", "Up"}}, {"MoveBack", {"S", "Down"}},   {"MoveLeft", {"A", "Left"}},
            {"MoveRight", {"D", "Right"}}, {"Use", {"E", "Space"}},      {"ReleaseCursor", {"Escape"}}};
}

std::string InputSettings::Validate() const {
    const auto& actions = ActionNames();
    for (const auto& [action, keys] : bindings) {
        if (std::find(actions.begin(), actions.end(), action) == actions.end())
            return Str("bindings: unknown action \"", action, "\"");
        for (const std::string& key : keys)
            if (SDL_GetKeyFromName(key.c_str()) == SDLK_UNKNOWN)
                return Str("bindings.", action, ": unknown key \"", key, "\"");
    }
    // Infinity would pass the range checks, then be written back as null and refused at the next start.
    if (!std::isfinite(mouseSensitivity) || !std::isfinite(gamepadLookSpeed)) return "look speeds must be finite numbers";
    if (!(mouseSensitivity > 0)) return "mouseSensitivity: must be greater than 0";
    if (!(gamepadLookSpeed >= 0)) return "gamepadLookSpeed: must not be negative";
    if (!(stickDeadZone >= 0 && stickDeadZone < 1)) return "stickDeadZone: must be in 0..1 (1 excluded)";
    return {};
}

std::string InputSettings::ToJson() const {
    nlohmann::ordered_json j;
    nlohmann::ordered_json b = nlohmann::ordered_json::object();
    for (const auto& [action, keys] : bindings) b[action] = keys;
    j["bindings"] = b;
    j["invertLookY"] = invertLookY;
    j["mouseSensitivity"] = mouseSensitivity;
    j["gamepadLookSpeed"] = gamepadLookSpeed;
    j["stickDeadZone"] = stickDeadZone;
    j["captureMouse"] = captureMouse;
    return j.dump();
}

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
        const nlohmann::json& v = it.value();
        if (key == "bindings") {
            if (!v.is_object()) return fail("bindings: expected an object of action: [key names]");
            s.bindings.clear();
            for (auto b = v.begin(); b != v.end(); ++b) {
                if (!b.value().is_array()) return fail(Str("bindings.", b.key(), ": expected a list of key names"));
                std::vector<std::string>& keys = s.bindings[b.key()];
                for (const auto& k : b.value()) {
                    if (!k.is_string()) return fail(Str("bindings.", b.key(), ": expected a list of key names"));
                    keys.push_back(k.get<std::string>());
                }
            }
        } else if (key == "invertLookY" || key == "captureMouse") {
            if (!v.is_boolean()) return fail(key + ": expected true or false");
            (key == "invertLookY" ? s.invertLookY : s.captureMouse) = v.get<bool>();
        } else if (key == "mouseSensitivity" || key == "gamepadLookSpeed" || key == "stickDeadZone") {
            if (!v.is_number()) return fail(key + ": expected a number");
            // Read wide: a double beyond the float range has no float value (the conversion is undefined).
            const double d = v.get<double>();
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
