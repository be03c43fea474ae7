#pragma once
// An invisible touch field that turns a drag into a look delta (scene section "dragField").
// frameDelta() is the movement in screen pixels during this frame (x right, y DOWN: a drag upwards is
// negative y) of the one pointer that pressed on the field, zero while none holds it. Mouse look (relative
// motion while the cursor is captured), the gamepad's right stick and scripted drags (InjectDrag, applied
// over the next frame) add into the same value, so readers need not know the device.
#include <cstdint>

#include "platform/ui/PointerHandler.h"

namespace hush::ui {

class DragField final : public PointerHandler {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnUiPointerDown(const PointerEvent& e) override;
    void OnUiPointerMove(const PointerEvent& e) override;
    void OnUiPointerUp(const PointerEvent& e) override;
    bool IsLookSurface() const override { return true; }

    Vector2 frameDelta() const;
    bool isPressed() const { return pointer_ != kNoPointer; }
    int pointerId() const { return pointer_; }
    // Drags the field by `pixels` over the next frame (scripted look).
    void InjectDrag(Vector2 pixels) { pending_ += pixels; }
    // Adds movement to this frame's delta at once (the input system's look devices).
    void AddFrameDelta(Vector2 pixels);
    // Moves injected drags into the frame that is starting (called by the event system).
    void BeginFrame();

private:
    Vector2 accumulated_{};
    std::uint64_t frame_ = 0;
    Vector2 pending_{};
    int pointer_ = kNoPointer;
};

}  // namespace hush::ui
