#pragma once
// Keyboard and gamepad navigation of a menu. Arrow keys (or WASD), the d-pad and the left stick move the
// focus to the nearest button in that direction, Tab and Shift+Tab step through the buttons in reading
// order; Enter, Space (the Use keys) and the pad's south button press the focused button; Escape and the
// pad's east button press the first of the `Back` buttons that is on screen. The focus is drawn as a frame
// ("UI/FocusFrame") from the first key or pad press (which only shows it) until a touch or a click; it stays
// shown from one menu to the next, starting on each menu's `First` button.
//
// A button can take the focus when a press at its centre would reach it: panels over the menu (with a
// backdrop that takes the pointer) keep the focus inside them, and a lock overlay hides the choice below it.
// Buttons under an object tagged "NoFocus" never take it.
// Several navigators may be enabled (a panel's over its menu's): only the one enabled last acts. While any
// is enabled the input system gives the Use keys and the south button to the focus (no centre tap).
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Registry.h"
#include "platform/math/Vector.h"

namespace hush {

namespace ui {
class Button;
}

class MenuFocus : public Behaviour {
public:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;

    StringList Back;    // names of the buttons Escape presses, first on screen wins
    std::string First;  // the button focused first (else the first in reading order)

    // The buttons that can take the focus now, in reading order.
    std::vector<ui::Button*> Candidates() const;
    GameObject* focused() const { return focused_.get(); }
    // Whether the focus is drawn: from the first key or pad press until a touch or a click, in every menu.
    static bool focusShown() { return shown_; }
    static void HideFocus() { shown_ = false; }
    // Moves the focus one step towards a screen direction (x right, y down); false when nothing lies there.
    bool Move(Vector2 direction);
    void Step(int delta);  // Tab order, wrapping
    bool Submit();
    bool GoBack();
    // The navigator that acts now, or nullptr.
    static MenuFocus* Active();

    static constexpr float kRepeatDelay = 0.45f;
    static constexpr float kRepeatEvery = 0.15f;

    static void Register();

private:
    bool IsCandidate(const GameObject* object) const;
    void EnsureFocus();
    void PlaceFrame();
    ObjectRef focused_;  // these read as empty once their objects are gone
    ObjectRef frame_;
    ObjectRef lastSelected_;  // the event system's selection as last seen
    bool noFrame_ = false;  // the frame prefab could not be made
    static inline bool shown_ = false;
    Vector2 heldDirection_{};
    float repeatIn_ = 0;
};

}  // namespace hush
