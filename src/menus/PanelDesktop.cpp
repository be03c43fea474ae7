/*
 * Drives the desktop settings panel by changing a store and then redrawing from it. The button
 * handlers change GameSettings or the input settings, and Refresh then reads both back and
 * rewrites the texts, colours and brightness patches, so no row keeps a value of its own.
 * Rebinding takes two stages: ListenKey or ListenPad marks one action as waiting, and Update, in a
 * later frame, takes the first press, stores the result and refreshes. Objects are looked up by
 * names built from the setting or action name, so scene names and store names must agree.
 */
#include "menus/PanelDesktop.h"

#include <cmath>

#include "menus/DesktopLabel.h"
#include "menus/DesktopWords.h"
#include "menus/GameSettings.h"
#include "menus/MenuLabel.h"
#include "platform/app/Preferences.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/DisplayText.h"

namespace hush {

namespace {
constexpr Color kNormal{0.92f, 0.88f, 0.80f, 1};
constexpr Color kConflict{0.95f, 0.25f, 0.2f, 1};

// The name printed on most pads for an SDL button name ("rightshoulder" -> "RB").
std::string PadLabel(const std::string& button) {
    static const std::pair<const char*, const char*> kLabels[] = {
        {"a", "A"},   {"b", "B"},         {"x", "X"},          {"y", "Y"},      {"back", "Back"},
        {"start", "Start"}, {"guide", "Guide"}, {"leftstick", "L3"}, {"rightstick", "R3"},
        {"leftshoulder", "LB"}, {"rightshoulder", "RB"}, {"dpup", "D-pad up"}, {"dpdown", "D-pad down"},
        {"dpleft", "D-pad left"}, {"dpright", "D-pad right"}};
    for (const auto& [sdl, label] : kLabels)
        if (button == sdl) return label;
    // A button missing from the table shows under its SDL name.
    return button;
}

// Joins the bindings of one action for display: {"Q", "E"} gives "Q / E", and an empty list gives
// a dash so that the button is never blank.
std::string Join(const std::vector<std::string>& keys, bool pad = false) {
    std::string out;
    for (const std::string& k : keys) out += (out.empty() ? "" : " / ") + (pad ? PadLabel(k) : k);
    return out.empty() ? "—" : out;
}

// The settings action shares its name with the pause menu's SETTINGS button, which is shouted.
std::string_view ActionWord(std::string_view action) { return action == "Settings" ? "SettingsControl" : action; }

bool InConflict(const std::vector<input::InputSettings::Conflict>& conflicts, const std::string& action) {
    for (const auto& c : conflicts)
        for (const std::string& a : c.actions)
            if (a == action) return true;
    return false;
}

// Applies the settings to the running input system and stores them as JSON, so that what is played
// with and what is kept stay the same.
void SaveInput(const input::InputSettings& s) {
    input::InputSystem::Of(Engine::Current()).SetSettings(s);
    PlayerPrefs::SetString("InputSettings", s.ToJson());
}
}  // namespace

// Raises the base to 1/brightness: 0.035 stays 0.035 at brightness 1 and becomes about 0.187 at 2.
// The floor of 0.05 keeps a zero or negative brightness from breaking the division.
float PanelDesktop::ReferenceGrey(float base, float brightness) {
    return std::pow(base, 1.0f / std::max(brightness, 0.05f));
}

// Drops a wait left from an earlier showing, so the first key pressed on the reopened panel does
// not rebind anything.
void PanelDesktop::OnEnable() {
    listening.clear();
    Refresh();
}

void PanelDesktop::Open() {
    gameObject().SetActive(true);
    Refresh();
}

void PanelDesktop::Close() {
    listening.clear();
    gameObject().SetActive(false);
}

// Redraws the whole panel rather than one row, because a step can change the language or the
// brightness that other parts are drawn from.
void PanelDesktop::Prev(const std::string& setting) {
    GameSettings::Step(engine(), setting, -1);
    Refresh();
}

void PanelDesktop::Next(const std::string& setting) {
    GameSettings::Step(engine(), setting, +1);
    Refresh();
}

void PanelDesktop::ShowGeneral() {
    // The page to show is normally inactive, so the search has to include inactive objects.
    if (GameObject* g = engine().FindIncludingInactive("DesktopGeneral")) g->SetActive(true);
    if (GameObject* c = engine().FindIncludingInactive("DesktopControls")) c->SetActive(false);
    Refresh();
}

void PanelDesktop::ShowControls() {
    if (GameObject* g = engine().FindIncludingInactive("DesktopGeneral")) g->SetActive(false);
    if (GameObject* c = engine().FindIncludingInactive("DesktopControls")) c->SetActive(true);
    Refresh();
}

// Only one action waits at a time; a second call moves the wait to the new action. The prompt
// stays on the button until Refresh writes the binding back.
void PanelDesktop::ListenKey(const std::string& action) {
    listening = action;
    listeningPad = false;
    listenFrame_ = Time::frameCount();
    SetText("Key" + action + "Text", std::string(DesktopWord("PressKey", language_)));
}

void PanelDesktop::ListenPad(const std::string& action) {
    listening = action;
    listeningPad = true;
    listenFrame_ = Time::frameCount();
    SetText("Pad" + action + "Text", std::string(DesktopWord("PressKey", language_)));
}

void PanelDesktop::ResetControls() {
    // A copy: the running input system sees the reset bindings only once SaveInput hands them
    // over.
    input::InputSettings s = input::InputSystem::Of(engine()).settings();
    s.ResetBindings();
    SaveInput(s);
    listening.clear();
    Refresh();
}

void PanelDesktop::ResetSettings() {
    GameSettings::ResetAll(engine());
    Refresh();
}

void PanelDesktop::Update() {
    // The frame test skips the press that clicked the button, which would otherwise be taken as
    // the new binding.
    if (listening.empty() || Time::frameCount() == listenFrame_) return;
    input::InputSystem& input = input::InputSystem::Of(engine());
    input::InputSettings s = input.settings();
    if (listeningPad) {
        const int button = input.FirstPadButtonDown();
        // A negative number means no pad button went down in this frame, so the wait goes on.
        if (button < 0) return;
        // East gives up.
        if (button != SDL_CONTROLLER_BUTTON_B)
            s.Rebind(listening, SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button)), true);
    } else {
        const std::string_view key = input.FirstKeyDown();
        if (key.empty()) return;
        // Escape is tested first and so never reaches Rebind. A key that Rebind refuses is logged,
        // and the wait ends all the same.
        if (key != "Escape" && !s.Rebind(listening, key)) Log::Warning(Str("settings: cannot bind \"", key, "\""));
    }
    listening.clear();
    // The press has done its work here; left in place, the Escape that gave up could also act on
    // the menu behind.
    input.ConsumePresses();
    // After giving up, the copy is unchanged and the same settings are simply stored again.
    SaveInput(s);
    Refresh();
}

// Sets the colour on each call, so a row whose conflict was resolved returns to the normal colour
// by itself.
void PanelDesktop::SetText(const std::string& object, const std::string& text, bool conflict) {
    GameObject* o = engine().FindIncludingInactive(object);
    if (!o) return;  // a panel without that row
    SetDisplayedText(*o, text);
    if (ui::Text* t = o->GetComponentInChildren<ui::Text>()) t->color = conflict ? kConflict : kNormal;
}

// Walks the tree depth first without testing for active objects, so the hidden page is relabelled
// too.
void PanelDesktop::RelabelAll(GameObject& root) {
    if (auto* label = root.GetComponent<DesktopLabel>()) label->Show();
    for (Transform* child : root.transform.children()) RelabelAll(child->gameObject());
}

void PanelDesktop::Refresh() {
    // Must come first: the words below, and later the prompts of ListenKey and ListenPad, use this
    // language.
    language_ = MenuLabel::CurrentLanguage();
    for (const std::string& name : GameSettings::Names()) {
        SetText("Label" + name, std::string(DesktopWord(name, language_)));
        SetText("Value" + name, GameSettings::Text(name, language_));
    }
    const float brightness = GameSettings::Value("Brightness");
    const std::pair<const char*, float> patches[] = {{"BrightRefDim", kReferenceDim}, {"BrightRefClear", kReferenceClear}};
    for (const auto& [name, base] : patches)
        if (GameObject* o = engine().FindIncludingInactive(name))
            if (auto* image = o->GetComponent<ui::Image>()) {
                // Computed from the fixed base, not from the image's present colour, so repeated
                // refreshes do not add up.
                const float g = ReferenceGrey(base, brightness);
                image->color = Color{g, g, g, 1};
            }
    SetText("BrightRefDimText", std::string(DesktopWord("BarelyVisible", language_)));
    SetText("BrightRefClearText", std::string(DesktopWord("ClearlyVisible", language_)));
    // The panel's fixed words follow a language picked on it.
    RelabelAll(gameObject());

    const input::InputSettings& s = input::InputSystem::Of(engine()).settings();
    // Keys and pad buttons are checked apart, so a row turns to the conflict colour only for a
    // clash on its own device.
    const auto keyConflicts = s.Conflicts(false), padConflicts = s.Conflicts(true);
    for (const std::string& action : input::InputSettings::ActionNames()) {
        SetText("Label" + action, std::string(DesktopWord(ActionWord(action), language_)));
        auto k = s.bindings.find(action);
        // An action without an entry is treated as one with an empty list and shows the dash.
        SetText("Key" + action + "Text", Join(k == s.bindings.end() ? std::vector<std::string>{} : k->second),
                InConflict(keyConflicts, action));
        auto p = s.padBindings.find(action);
        // An action without a pad entry is skipped, and its pad text is left as it is.
        if (p != s.padBindings.end()) SetText("Pad" + action + "Text", Join(p->second, true), InConflict(padConflicts, action));
    }
    // Collects the clashes of both devices in one line: key E shared by two actions gives "E:
    // first, second", with three spaces before the next clash.
    std::string line;
    for (const auto* list : {&keyConflicts, &padConflicts})
        for (const auto& c : *list) {
            std::string names;
            for (const std::string& a : c.actions)
                names += (names.empty() ? "" : ", ") + std::string(DesktopWord(ActionWord(a), language_));
            line += (line.empty() ? "" : "   ") + c.key + ": " + names;
        }
    // Written even when empty, which clears the line once the last conflict is gone.
    SetText("ConflictText", line, true);
}

void PanelDesktop::Register() {
    // The static initialiser runs on the first call only, so calling Register again adds nothing
    // twice.
    static const bool done = [] {
        Registry::Instance()
            .Add<PanelDesktop>("PanelDesktop")
            .Field("listening", &PanelDesktop::listening)
            .Field("listeningPad", &PanelDesktop::listeningPad)
            .Action("Open", &PanelDesktop::Open)
            .Action("Close", &PanelDesktop::Close)
            .Action("Prev", &PanelDesktop::Prev)
            .Action("Next", &PanelDesktop::Next)
            .Action("ShowGeneral", &PanelDesktop::ShowGeneral)
            .Action("ShowControls", &PanelDesktop::ShowControls)
            .Action("ListenKey", &PanelDesktop::ListenKey)
            .Action("ListenPad", &PanelDesktop::ListenPad)
            .Action("ResetControls", &PanelDesktop::ResetControls)
            .Action("ResetSettings", &PanelDesktop::ResetSettings);
        return true;
    }();
    (void)done;
}

}  // namespace hush
