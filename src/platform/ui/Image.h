#pragma once
// A coloured shape filling its RectTransform (scene section "image"). The renderer generates the sprites;
// their names are fixed here:
//   ""          plain rectangle
//   "rounded"   rectangle with rounded corners (radius a quarter of the shorter side)
//   "circle"    filled ellipse inscribed in the rectangle
//   "ring"      ellipse outline, stroke an eighth of the shorter side
//   "arrow"     filled triangle pointing up (rotate by choosing another name below)
//   "arrowDown" / "arrowLeft" / "arrowRight"
//   "cross"     an X of two bars (close buttons)
//   "vignette"  the colour at the edges fading to clear in the middle (screen overlays)
// The colour drawn is `color` times the tint of a Button on the same object (see DrawColor).
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"

namespace hush::ui {

class Button;

class Image final : public Behaviour {
public:
    static const std::vector<std::string>& SpriteNames();

    // `color` with the tint of a Button on this object applied.
    Color DrawColor() const;
    // `base` tinted by `button` (unchanged for nullptr or a disabled button).
    static Color Tinted(Color base, const Button* button);

    Color color = Color::white();
    std::string sprite;
    bool raycastTarget = true;  // the element catches the pointer (even when fully transparent)
    float fade = 1;             // share of the alpha drawn while a whole control fades; at 0 it catches nothing
};

}  // namespace hush::ui
