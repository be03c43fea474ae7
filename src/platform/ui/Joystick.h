#pragma once
// The on-screen "Fixed Joystick" (scene section "joystick"): a fixed base with a knob. A pointer that
// presses on the base drags the knob from its rest position (the base's centre); the axes are that drag
// over the base's radius (half its shorter side), clamped to the unit circle, x right and y UP. The handle
// object (by default the child named "Handle") follows the drag, up to handleRange × radius.
// Without a pointer the axes come from scripted input (SetInput, kept until changed) plus the device
// input that the input system feeds each frame (keyboard, gamepad), clamped to the unit circle.
#include <string>

#include "platform/core/ObjectRef.h"
#include "platform/core/Registry.h"
#include "platform/ui/PointerHandler.h"

namespace hush::ui {

class Joystick final : public PointerHandler {
public:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void LateUpdate() override;
    std::string ValidateSceneValues() const override;
    void OnUiPointerDown(const PointerEvent& e) override;
    void OnUiPointerMove(const PointerEvent& e) override;
    void OnUiPointerUp(const PointerEvent& e) override;

    float Horizontal() const { return Direction().x; }
    float Vertical() const { return Direction().y; }
    Vector2 Direction() const;
    void SetInput(Vector2 input) { scripted_ = input; }
    void SetDeviceInput(Vector2 input) { device_ = input; }
    bool isHeld() const { return pointer_ != kNoPointer; }

    ObjectRef handle;
    float handleRange = 1.0f;
    float deadZone = 0.0f;  // deflections below this (0..1) read as zero

private:
    void Drag(Vector2 screenPosition);
    Vector2 pointerValue_{};
    Vector2 scripted_{};
    Vector2 device_{};
    Vector2 handleRest_{};
    int pointer_ = kNoPointer;
};

}  // namespace hush::ui
