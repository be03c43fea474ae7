/*
 * Picks the scene environment the renderer works with and checks its values. Enabled components
 * enter a shared list, from which Active takes the first one that belongs to the given engine.
 */
#include "platform/render/RenderSettings.h"

#include "platform/core/Engine.h"
#include "platform/render/EnabledList.h"

namespace hush {

void RenderSettings::OnEnable() { AddEnabled(this); }
void RenderSettings::OnDisable() { RemoveEnabled(this); }

std::string RenderSettings::ValidateSceneValues() const {
    if (fog != "none" && fog != "linear" && fog != "exponential") return "fog must be \"none\", \"linear\" or \"exponential\"";
    if (fog == "linear" && !(fogEnd > fogStart)) return "fogEnd must be greater than fogStart";
    // Written as a negated comparison so that NaN, which fails >=, is rejected too.
    if (!(fogDensity >= 0)) return "fogDensity must not be negative";
    if (!(exposure > 0)) return "exposure must be greater than 0";
    return {};
}

const RenderSettings* RenderSettings::Active(const Engine& engine) {
    for (RenderSettings* s : EnabledComponents<RenderSettings>())
        if (&s->engine() == &engine && s->isActiveAndEnabled()) return s;
    return nullptr;
}

}  // namespace hush
