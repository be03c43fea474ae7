#pragma once
// The desktop settings panel, over the pause menu and beside the main menu's settings. Two pages: the
// settings of GameSettings (one row each: "Label<Name>", "Value<Name>", buttons "Prev<Name>" and
// "Next<Name>") and the controls (one row per action: "Label<Action>", a key button "Key<Action>" and, for
// pad actions, "Pad<Action>"). A key or pad button clicked listens for the next key or pad button, which
// becomes the action's only one (Escape, or the pad's east button, gives up) and presses nothing else in
// the menu; a key bound to two actions
// shows both in the conflict colour and the line "ConflictText" names them. Every change is saved at once.
#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"

namespace hush {

class PanelDesktop : public Behaviour {
public:
    void OnEnable() override;
    void Update() override;

    void Open();   // shows the panel (the main menu's settings and the pause menu bind it)
    void Close();
    void Prev(const std::string& setting);
    void Next(const std::string& setting);
    void ShowGeneral();
    void ShowControls();
    void ListenKey(const std::string& action);
    void ListenPad(const std::string& action);
    void ResetControls();
    void ResetSettings();

    // The action waiting for its new key ("" when none) and whether it waits for a pad button.
    std::string listening;
    bool listeningPad = false;

    // Shown under the brightness row: how dark and light the reference patches are before the
    // player's brightness curve; the player picks the value where the first is barely visible.
    static constexpr float kReferenceDim = 0.035f;
    static constexpr float kReferenceClear = 0.12f;
    // A patch's grey as the brightness curve draws it.
    static float ReferenceGrey(float base, float brightness);

    static void Register();

private:
    void Refresh();
    static void RelabelAll(GameObject& root);
    void SetText(const std::string& object, const std::string& text, bool conflict = false);
    std::string language_;
    std::uint64_t listenFrame_ = 0;  // the click that started listening is not the new key
};

}  // namespace hush
