#pragma once
// Geometry of the primitives scene files name, in the object's local frame, with normals and texture
// coordinates. The renderer draws it; physics builds mesh colliders and the navmesh from the coarse form.
//   box       1 × 1 × 1, centred; each face has the whole texture (0..1)
//   plane     10 × 10 in XZ, centred, facing +Y; the whole texture once
//   quad      1 × 1 in XY, centred, facing -Z (seen from a camera behind it looking down +Z)
//   cylinder  height 2 along Y, radius 0.5, centred, with caps
//   capsule   height 2 along Y (hemispheres included), radius 0.5, centred
//   sphere    diameter 1, centred
// Triangles wind so that (b - a) × (c - a) points out of the surface.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/math/Vector.h"

namespace hush {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle
};

enum class PrimitiveType { Box, Plane, Quad, Cylinder, Capsule, Sphere };

std::span<const std::string_view> PrimitiveTypeNames();  // "box", "plane", "quad", "cylinder", "capsule", "sphere"
// False for a name that is not a primitive.
bool ParsePrimitiveType(std::string_view name, PrimitiveType& out);
// The shared geometry of a primitive, built on first use. `coarse` gives round shapes with fewer
// facets (the renderer uses it for those that cover few pixels); flat ones are the same either way.
const MeshData& PrimitiveMeshData(PrimitiveType type, bool coarse = false);
// Half extents of the primitive's local bounding box.
Vector3 PrimitiveHalfExtents(PrimitiveType type);

}  // namespace hush
