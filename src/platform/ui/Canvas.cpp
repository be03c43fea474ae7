/*
 * Registers enabled canvases with the event system and works out the scale for their contents.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/ui/EventSystem.h"

namespace hush::ui {

void Canvas::OnEnable() { EventSystem::Of(engine()).Add(this); }
void Canvas::OnDisable() { EventSystem::Of(engine()).Remove(this); }

std::string Canvas::ValidateSceneValues() const {
    // Written as a negated test so that NaN is refused too.
    if (!(referenceResolution.x > 0 && referenceResolution.y > 0)) return "referenceResolution must be positive";
    if (!(matchWidthOrHeight >= 0 && matchWidthOrHeight <= 1)) return "matchWidthOrHeight must be in 0..1";
    return {};
}

float Canvas::ScaleFactor(Vector2 screen) const {
    if (screen.x <= 0 || screen.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    const float logWidth = std::log2(screen.x / referenceResolution.x);
    const float logHeight = std::log2(screen.y / referenceResolution.y);
    // Code can change the value after the load check, so it is clamped again.
    const float match = Mathf::Clamp01(matchWidthOrHeight);
    // A 3840x1080 screen against 1920x1080 gives logs 1 and 0; match 0.5 yields 2^0.5, about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace hush::ui
