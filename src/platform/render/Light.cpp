/*
 * Checks a light's scene values, turns its type name into the enum and keeps it in the enabled
 * list while it is enabled.
 */
#include "platform/render/Light.h"

#include "platform/render/EnabledList.h"

namespace hush {

void Light::OnEnable() { AddEnabled(this); }
void Light::OnDisable() { RemoveEnabled(this); }

std::string Light::ValidateSceneValues() const {
    if (type != "directional" && type != "point" && type != "spot")
        return "type must be \"directional\", \"point\" or \"spot\"";
    // Written as a negated test so that NaN, for which >= is false, is refused too; the tests
    // below do the same.
    if (!(intensity >= 0)) return "intensity must not be negative";
    if (!(range > 0)) return "range must be greater than 0";
    if (!(spotAngle > 0 && spotAngle < 180)) return "spotAngle must be between 0 and 180 degrees";
    return {};
}

LightType Light::lightType() const {
    if (type == "directional") return LightType::Directional;
    if (type == "spot") return LightType::Spot;
    return LightType::Point;
}

}  // namespace hush
