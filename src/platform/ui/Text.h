#pragma once
// A text drawn inside its RectTransform (scene section "text").
// alignment is one of the nine names UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter,
// MiddleRight, LowerLeft, LowerCenter, LowerRight (vertical part first, then horizontal).
// With wrap, lines break at spaces (and between any two CJK characters) to fit the width; without it a
// line runs past the rectangle. Text is never clipped vertically.
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"

namespace hush::ui {

enum class HAlign { Left, Center, Right };
enum class VAlign { Upper, Middle, Lower };

class Text final : public Behaviour {
public:
    std::string ValidateSceneValues() const override;
    static const std::vector<std::string>& AlignmentNames();

    HAlign horizontal() const;
    VAlign vertical() const;

    std::string text;
    float fontSize = 36;  // line height in reference pixels; the renderer multiplies by the canvas scale
    Color color = Color::white();
    std::string alignment = "UpperLeft";
    bool wrap = true;
    bool raycastTarget = true;
    float fade = 1;  // share of the alpha drawn while a whole control fades; at 0 it catches nothing
};

}  // namespace hush::ui
