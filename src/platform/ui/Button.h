#pragma once
// A clickable element (scene section "button"). A press and a release of the same pointer over the button
// is a click: the bindings run in order, then the listeners added from code. The button is selected at the
// press (see EventSystem). While held with the pointer over it, its Image is tinted pressedColor.
//
// onClick entries read "Object/Component/Action" or "Object/Component/Action/argument" (the argument is
// everything after the third slash). They are checked when the scene loads (class and action known, an
// int argument parses); the objects are looked up at Start (a missing one is a warning) and again at each
// click, so a destroyed target is never called. A static action ignores the object part.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Registry.h"
#include "platform/ui/PointerHandler.h"

namespace hush::ui {

struct ButtonBinding {
    std::string object;
    std::string component;
    std::string action;
    std::string argument;
};

class Button final : public PointerHandler {
public:
    void Start() override;
    void OnDestroy() override;
    std::string ValidateSceneValues() const override;
    void OnUiPointerDown(const PointerEvent& e) override;
    void OnUiPointerMove(const PointerEvent& e) override;
    void OnUiPointerUp(const PointerEvent& e) override;
    bool IsSelectable() const override { return true; }

    // What a pointer click does: becomes the selected element, runs the bindings and listeners.
    // False (and nothing happens) when the button is inactive, disabled or not interactable.
    bool Click();
    void ClickAction() { Click(); }  // the registered action "Click"
    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    bool isPressed() const { return pressedBy_ != kNoPointer && pointerOver_; }
    Color tint() const;

    // Parses one onClick entry; returns the problem, or "" when it is well formed and its class knows it.
    static std::string ParseBinding(const std::string& entry, ButtonBinding& out);

    bool interactable = true;
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    StringList onClick;

private:
    void RunBinding(const ButtonBinding& b);
    void ParseBindings();
    std::vector<std::function<void()>> listeners_;
    std::vector<ButtonBinding> bindings_;  // onClick parsed, as of parsedFrom_
    StringList parsedFrom_;
    int pressedBy_ = kNoPointer;  // the pointer holding the button
    bool pointerOver_ = false;
};

}  // namespace hush::ui
