#pragma once
// A rectangle in screen pixels: top-left origin, x right, y down (SDL's convention).
#include "platform/math/Vector.h"

namespace hush::ui {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 size() const { return {width, height}; }
    // Edges included on the top-left, excluded on the bottom-right, so neighbours never both claim a pixel.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace hush::ui
