/*
 * Works out the colour an image is drawn with: its own colour, multiplied channel by channel with
 * the tint of an enabled Button on the same object.
 */
#include "platform/ui/Image.h"

#include "platform/ui/Button.h"

namespace hush::ui {

const std::vector<std::string>& Image::SpriteNames() {
    static const std::vector<std::string> names{"",          "rounded",    "circle", "ring",    "arrow",
                                                "arrowDown", "arrowLeft",  "arrowRight", "cross", "vignette"};
    return names;
}

Color Image::Tinted(Color base, const Button* b) {
    if (!b || !b->enabled()) return base;
    const Color t = b->tint();
    return {base.r * t.r, base.g * t.g, base.b * t.b, base.a * t.a};
}

Color Image::DrawColor() const {
    Color c = Tinted(color, gameObject().GetComponent<Button>());
    // Applied after the tint and to alpha only: with no button, alpha 0.8 at fade 0.5 draws at
    // 0.4.
    c.a *= fade;
    return c;
}

}  // namespace hush::ui
