#pragma once
// A primitive with a material (scene section "mesh"). Behaviours switch it off with SetEnabled(false)
// (the game hides every trigger volume's renderer this way); hiding the object hides it too.
//
// Scene values:
//   primitive   "box" | "plane" | "quad" | "cylinder" | "capsule" | "sphere" (sizes in Primitives.h)
//   color       multiplies the texture; alpha below 1 draws it see-through (glass, water)
//   texture     a generated texture name (TextureGen.h), "none" for plain colour
//   tiling      texture repeats across each face (1, 1)
//   tilePerMetre  when true, `tiling` counts repeats per metre of the scaled object instead, so a long wall
//               keeps its bricks the size of a short one
//   emission    light the surface gives off by itself, added after lighting (lamp shades, screens)
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/math/Primitives.h"

namespace hush {

class MeshRenderer : public Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
    std::string ValidateSceneValues() const override;

    PrimitiveType primitiveType() const;

    std::string primitive = "box";
    Color color = Color::white();
    std::string texture = "none";
    Vector2 tiling{1, 1};
    bool tilePerMetre = false;
    Color emission = Color::black();
};

}  // namespace hush
