#pragma once
// Text in the world (scene section "textMesh"): the code note, signs. It lies in the object's XY plane,
// readable from a camera on its -Z side looking along +Z (like a quad), lit like any surface.
//
// Scene values:
//   text           UTF-8; "\n" breaks lines          color        (1, 1, 1)
//   characterSize  height of one line in metres (0.1)
//   lineSpacing    multiplies the line step (1)
//   anchor         which point of the text block sits at the object's origin: UpperLeft, UpperCenter,
//                  UpperRight, MiddleLeft, MiddleCenter (default), MiddleRight, LowerLeft, LowerCenter,
//                  LowerRight
//   alignment      "Left" | "Center" (default) | "Right": how lines line up within the block
//   wrapWidth      metres; lines longer than this break at spaces (and between CJK characters); 0 = never
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"

namespace hush {

class TextMesh : public Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
    std::string ValidateSceneValues() const override;

    static const std::vector<std::string>& AnchorNames();

    std::string text;
    Color color = Color::white();
    float characterSize = 0.1f;
    float lineSpacing = 1.0f;
    std::string anchor = "MiddleCenter";
    std::string alignment = "Center";
    float wrapWidth = 0.0f;
};

}  // namespace hush
