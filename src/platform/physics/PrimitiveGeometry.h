#pragma once
// Triangle lists of the primitives that scene files name ("box", "plane", "quad", "cylinder", "capsule",
// "sphere"), in the object's local frame, at the sizes the renderer draws them (render/Primitives.h):
// box 1 × 1 × 1, plane 10 × 10 in XZ facing +Y, quad 1 × 1 in XY facing -Z, cylinder and capsule 2 high
// with radius 0.5, sphere radius 0.5. Coarser than the renderer's; mesh colliders and the navmesh use them.
#include <span>
#include <string_view>
#include <vector>

#include "platform/math/Vector.h"

namespace hush {

struct TriangleMesh {
    std::vector<Vector3> vertices;
    std::vector<int> indices;  // three per triangle; (b - a) × (c - a) points outwards
};

// The shared mesh of a primitive; nullptr for a name that is not one.
const TriangleMesh* PrimitiveMesh(std::string_view name);
std::span<const std::string_view> PrimitiveNames();

}  // namespace hush
