/*
 * Resolves UI rectangles in screen pixels by climbing from an element to its canvas or root, then
 * placing each RectTransform inside its parent's frame on the way back down. FrameOf does the
 * recursion, Place the arithmetic, and ScreenRect joins them for one element. No result is stored
 * here, so a changed anchor or scale shows in the next query.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/ui/Canvas.h"

namespace hush::ui {

std::string RectTransform::ValidateSceneValues() const {
    if (anchorMin.x > anchorMax.x || anchorMin.y > anchorMax.y) return "anchorMin must not exceed anchorMax";
    return {};
}

Rect RectTransform::Place(const LayoutFrame& parent, LayoutFrame* out) const {
    const Rect& p = parent.rect;
    const Vector2 s = parent.scale;
    const float ax0 = p.x + anchorMin.x * p.width, ax1 = p.x + anchorMax.x * p.width;
    const float ay0 = p.y + anchorMin.y * p.height, ay1 = p.y + anchorMax.y * p.height;
    const Vector3 local = transform().localScale();
    // Local scale multiplies the clamped size, and the corner below is taken from that scaled
    // size, which keeps the pivot point fixed. With a parent 1000 wide at scale 2, both anchors
    // and the pivot at 0.5 and sizeDelta 100, the width is 200 and x is 400.
    const float width = std::max(0.0f, (ax1 - ax0) + sizeDelta.x * s.x) * local.x;
    const float height = std::max(0.0f, (ay1 - ay0) + sizeDelta.y * s.y) * local.y;
    const float px = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x * s.x;
    const float py = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y * s.y;
    Rect r{px - pivot.x * width, py - pivot.y * height, width, height};
    if (out) *out = LayoutFrame{r, {s.x * local.x, s.y * local.y}};
    return r;
}

LayoutFrame RectTransform::FrameOf(const GameObject& object, Vector2 screen) {
    // Tested before any RectTransform, so a canvas ignores its own rect and ends the climb.
    if (const Canvas* c = object.GetComponent<Canvas>()) {
        const float f = c->ScaleFactor(screen);
        return LayoutFrame{Rect{0, 0, screen.x, screen.y}, {f, f}};
    }
    const Transform* parent = object.transform.parent();
    LayoutFrame base = parent ? FrameOf(parent->gameObject(), screen) : LayoutFrame{Rect{0, 0, screen.x, screen.y}, {1, 1}};
    if (const RectTransform* rt = object.GetComponent<RectTransform>()) {
        LayoutFrame mine;
        rt->Place(base, &mine);
        return mine;
    }
    // An object without a rect passes its parent's frame on unchanged; its local scale has no
    // effect.
    return base;
}

Rect RectTransform::ScreenRect(Vector2 screen) const {
    if (gameObject().GetComponent<Canvas>()) return Rect{0, 0, screen.x, screen.y};
    const Transform* parent = transform().parent();
    const LayoutFrame base =
        parent ? FrameOf(parent->gameObject(), screen) : LayoutFrame{Rect{0, 0, screen.x, screen.y}, {1, 1}};
    return Place(base);
}

}  // namespace hush::ui
