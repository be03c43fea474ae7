#pragma once
// A light (scene section "light"). Behaviours change `color` and `intensity` at run time (flicker, alarm);
// the renderer reads them every frame.
//
// Scene values:
//   type       "directional" (along the object's +Z, everywhere) | "point" | "spot" (cone along +Z)
//   color      (1, 1, 1)        intensity   multiplies the colour (1)
//   range      metres a point or spot light reaches; it fades smoothly to nothing there (10)
//   spotAngle  full cone angle of a spot light in degrees (30); the edge softens over its outer fifth
//
// Per camera the renderer uses one directional light (the brightest), the 8 point or spot lights that
// matter most to the view, and of those at most 4 on any one mesh (see RenderSystem.h).
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"

namespace hush {

enum class LightType { Directional, Point, Spot };

class Light : public Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
    std::string ValidateSceneValues() const override;

    LightType lightType() const;

    std::string type = "point";
    Color color = Color::white();
    float intensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 30.0f;
};

}  // namespace hush
