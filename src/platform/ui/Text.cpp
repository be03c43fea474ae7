/*
 * Checks the font size and splits one alignment name into its two parts, the suffix giving the
 * horizontal side and the prefix the vertical: "LowerCenter" yields Center and Lower. A name that
 * matches neither test reads as Left or Upper.
 */
#include "platform/ui/Text.h"

namespace hush::ui {

const std::vector<std::string>& Text::AlignmentNames() {
    static const std::vector<std::string> names{"UpperLeft",  "UpperCenter",  "UpperRight",
                                                "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                "LowerLeft",  "LowerCenter",  "LowerRight"};
    return names;
}

std::string Text::ValidateSceneValues() const {
    // The negated comparison also rejects NaN.
    if (!(fontSize > 0)) return "fontSize must be positive";
    return {};
}

HAlign Text::horizontal() const {
    if (alignment.ends_with("Center")) return HAlign::Center;
    if (alignment.ends_with("Right")) return HAlign::Right;
    return HAlign::Left;
}

VAlign Text::vertical() const {
    if (alignment.starts_with("Middle")) return VAlign::Middle;
    if (alignment.starts_with("Lower")) return VAlign::Lower;
    return VAlign::Upper;
}

}  // namespace hush::ui
