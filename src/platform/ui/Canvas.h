#pragma once
// A screen-space UI root (scene section "canvas"). Its rectangle is always the whole screen; the
// elements below it are laid out in reference pixels and scaled to the screen by ScaleFactor.
//
// The scale follows the "match width or height" rule in log space: with match = 0 only the width ratio
// counts, with 1 only the height ratio, and the default 0.5 takes their geometric mean. The game is played
// landscape on screens from 4:3 tablets to 21:9 phones; the mean keeps corner controls the same physical
// share of the screen within about ±15 % over that range, where either pure rule shrinks or crowds them.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/math/Vector.h"

namespace hush::ui {

class Canvas final : public Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
    std::string ValidateSceneValues() const override;

    // Screen pixels per reference pixel for a screen of this size (1 for an empty screen).
    float ScaleFactor(Vector2 screenSize) const;

    int sortOrder = 0;  // canvases draw in ascending order; the highest gets the pointer first
    Vector2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0.5f;
};

}  // namespace hush::ui
