/*
 * Turns a pointer drag, or scripted plus device input, into a direction inside the unit circle,
 * and moves the knob to match. The pointer hooks store the drag for the one pointer id that is
 * held, Direction chooses between that and the other inputs, and LateUpdate places the handle from
 * the result.
 */
#include "platform/ui/Joystick.h"

#include <algorithm>

#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace hush::ui {

namespace {
Vector2 ClampUnit(Vector2 v) {
    const float m = v.magnitude();
    return m > 1.0f ? v / m : v;
}
}  // namespace

void Joystick::OnEnable() { EventSystem::Of(engine()).Add(this); }

void Joystick::OnDisable() {
    PointerHandler::OnDisable();
    EventSystem::Of(engine()).Remove(this);
    // The held pointer, drag and device input are dropped so none survives into the next enable;
    // scripted input is kept.
    pointer_ = kNoPointer;
    pointerValue_ = {};
    device_ = {};
}

void Joystick::Start() {
    if (!handle)
        if (Transform* t = transform().Find("Handle")) handle = &t->gameObject();
    if (handle)
        if (const RectTransform* rt = handle->GetComponent<RectTransform>()) handleRest_ = rt->anchoredPosition;
}

std::string Joystick::ValidateSceneValues() const {
    // Written as a negated range test so that NaN is rejected too.
    if (!(deadZone >= 0 && deadZone < 1)) return "deadZone must be in 0..1 (1 excluded)";
    if (!(handleRange >= 0)) return "handleRange must not be negative";
    if (handle && !handle->GetComponent<RectTransform>()) return "the handle \"" + handle->name + "\" has no rect";
    return {};
}

Vector2 Joystick::Direction() const {
    // Inputs are summed before clamping: (1, 0) plus (0, 1) has length 1.41 and becomes about
    // (0.71, 0.71).
    Vector2 v = isHeld() ? pointerValue_ : ClampUnit(scripted_ + device_);
    return v.magnitude() < deadZone ? Vector2{} : v;
}

void Joystick::LateUpdate() {
    if (!handle) return;
    RectTransform* rt = handle->GetComponent<RectTransform>();
    if (!rt) return;
    const LayoutFrame frame = RectTransform::FrameOf(gameObject(), EventSystem::Of(engine()).screenSize());
    // anchoredPosition is in reference pixels, so the scale is divided out: a base 300 pixels wide
    // and high at scale 2 gives radius 75.
    const float radius = std::min(frame.rect.width / frame.scale.x, frame.rect.height / frame.scale.y) * 0.5f;
    const Vector2 d = Direction();
    rt->anchoredPosition = handleRest_ + Vector2{d.x, -d.y} * (radius * handleRange);
}

void Joystick::Drag(Vector2 position) {
    const Rect r = RectTransform::FrameOf(gameObject(), EventSystem::Of(engine()).screenSize()).rect;
    const float radius = std::min(r.width, r.height) * 0.5f;
    if (radius <= 0) {
        pointerValue_ = {};
        return;
    }
    const Vector2 delta = position - r.center();
    // Screen y runs down, hence the minus: with radius 100, a pointer 50 pixels above the centre
    // gives (0, 0.5).
    pointerValue_ = ClampUnit(Vector2{delta.x / radius, -delta.y / radius});
}

void Joystick::OnUiPointerDown(const PointerEvent& e) {
    if (isHeld()) return;  // a second finger on the base does not take it over
    pointer_ = e.pointerId;
    Drag(e.position);
}

void Joystick::OnUiPointerMove(const PointerEvent& e) {
    if (e.pointerId == pointer_) Drag(e.position);
}

void Joystick::OnUiPointerUp(const PointerEvent& e) {
    if (e.pointerId != pointer_) return;
    pointer_ = kNoPointer;
    pointerValue_ = {};
}

}  // namespace hush::ui
