/*
 * Keeps enabled text objects in the shared enabled list and checks the values a scene gives them.
 */
#include "platform/render/TextMesh.h"

#include <algorithm>

#include "platform/render/EnabledList.h"

namespace hush {

void TextMesh::OnEnable() { AddEnabled(this); }
void TextMesh::OnDisable() { RemoveEnabled(this); }

const std::vector<std::string>& TextMesh::AnchorNames() {
    static const std::vector<std::string> names{"UpperLeft",  "UpperCenter",  "UpperRight",
                                                "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                "LowerLeft",  "LowerCenter",  "LowerRight"};
    return names;
}

std::string TextMesh::ValidateSceneValues() const {
    // Returns the first problem found, or an empty string when all is well. The negated
    // comparisons also reject NaN, which a plain "characterSize <= 0" would let through.
    if (!(characterSize > 0)) return "characterSize must be greater than 0";
    if (!(lineSpacing > 0)) return "lineSpacing must be greater than 0";
    // Zero is allowed here, as it means no wrapping.
    if (!(wrapWidth >= 0)) return "wrapWidth must not be negative";
    const auto& a = AnchorNames();
    if (std::find(a.begin(), a.end(), anchor) == a.end()) return "anchor \"" + anchor + "\" is not one of the nine anchors";
    if (alignment != "Left" && alignment != "Center" && alignment != "Right") return "alignment must be \"Left\", \"Center\" or \"Right\"";
    return {};
}

}  // namespace hush
