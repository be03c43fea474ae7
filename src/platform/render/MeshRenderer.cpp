/*
 * Checks a mesh's scene values, turns its primitive name into the enum and keeps it in the enabled
 * list while it is enabled.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/EnabledList.h"
#include "platform/render/TextureGen.h"

namespace hush {

void MeshRenderer::OnEnable() { AddEnabled(this); }
void MeshRenderer::OnDisable() { RemoveEnabled(this); }

std::string MeshRenderer::ValidateSceneValues() const {
    PrimitiveType t;
    if (!ParsePrimitiveType(primitive, t)) return "primitive \"" + primitive + "\" is not box, plane, quad, cylinder, capsule or sphere";
    if (!IsTextureName(texture)) return "texture \"" + texture + "\" is not a generated texture";
    if (!(tiling.x > 0 && tiling.y > 0)) return "tiling must be greater than 0 in x and y";
    return {};
}

PrimitiveType MeshRenderer::primitiveType() const {
    // The parse result is ignored here, so t needs a value of its own for a name that is not
    // recognised.
    PrimitiveType t = PrimitiveType::Box;
    ParsePrimitiveType(primitive, t);
    return t;
}

}  // namespace hush
