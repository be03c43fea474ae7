/*
 * Sums look movement per frame: AddFrameDelta stamps the sum with the frame number and frameDelta
 * reads an older stamp as zero, so nothing has to clear it at a frame's end.
 */
#include "platform/ui/DragField.h"

#include "platform/ui/EventSystem.h"

namespace hush::ui {

void DragField::OnEnable() { EventSystem::Of(engine()).Add(this); }

void DragField::OnDisable() {
    PointerHandler::OnDisable();
    EventSystem::Of(engine()).Remove(this);
    pointer_ = kNoPointer;
    // Without this, frameDelta would still report the movement for the rest of the current frame.
    accumulated_ = {};
    pending_ = {};
}

Vector2 DragField::frameDelta() const {
    return frame_ == engine().time().frameCount ? accumulated_ : Vector2{};
}

void DragField::AddFrameDelta(Vector2 pixels) {
    const std::uint64_t now = engine().time().frameCount;
    if (frame_ != now) {
        frame_ = now;
        accumulated_ = {};
    }
    accumulated_ += pixels;
}

void DragField::BeginFrame() {
    if (pending_ == Vector2{}) return;
    AddFrameDelta(pending_);
    pending_ = {};
}

void DragField::OnUiPointerDown(const PointerEvent& e) {
    // The first pointer keeps the field; others are ignored until it is released.
    if (!isPressed()) pointer_ = e.pointerId;
}

void DragField::OnUiPointerMove(const PointerEvent& e) {
    if (e.pointerId == pointer_) AddFrameDelta(e.delta);
}

void DragField::OnUiPointerUp(const PointerEvent& e) {
    if (e.pointerId == pointer_) pointer_ = kNoPointer;
}

}  // namespace hush::ui
