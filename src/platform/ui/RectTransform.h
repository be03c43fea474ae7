#pragma once
// Layout of a UI element (scene section "rect"), in reference pixels of its canvas.
//
// Every value uses the screen's convention: x right, y DOWN, (0, 0) the top-left corner.
//   anchorMin / anchorMax: corners of the anchor box, as fractions of the parent rectangle
//     ((0, 0) its top-left, (1, 1) its bottom-right). Equal anchors pin the element to one point; apart,
//     they stretch it with the parent.
//   pivot: the point of the element that anchoredPosition places, as a fraction of its own size.
//   anchoredPosition: offset of the pivot from the anchor box's matching point (anchor box lerped by pivot).
//   sizeDelta: the element's size minus the anchor box's size (so its size when the anchors meet).
// The object's localScale x/y scales the element around its pivot and everything below it. The
// transform's position and rotation are not used by UI layout.
//
// The parent rectangle is that of the nearest ancestor with a RectTransform; a Canvas ancestor supplies
// the whole screen. An element with no canvas above it is laid out on the screen at scale 1.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/math/Vector.h"
#include "platform/ui/Rect.h"

namespace hush::ui {

// A resolved parent: its rectangle in screen pixels and the screen pixels per reference pixel inside it.
struct LayoutFrame {
    Rect rect;
    Vector2 scale{1, 1};
};

class RectTransform final : public Behaviour {
public:
    std::string ValidateSceneValues() const override;

    // The element's rectangle in screen pixels for a screen of this size, resolving the parent chain.
    Rect ScreenRect(Vector2 screenSize) const;
    // The element placed in an already resolved parent; `out` is the frame its children are laid out in.
    Rect Place(const LayoutFrame& parent, LayoutFrame* out = nullptr) const;
    // The frame children of `object` are laid out in (its own rectangle, or its parent's when it has none).
    static LayoutFrame FrameOf(const GameObject& object, Vector2 screenSize);

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};
};

}  // namespace hush::ui
