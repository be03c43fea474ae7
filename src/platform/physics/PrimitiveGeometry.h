#pragma once
// Triangle lists of the primitives that scene files name ("box", "plane", "quad", "cylinder", "capsule",
// "sphere"), in the object's local frame: the coarse form of the renderer's own geometry
// (platform/math/Primitives.h), so mesh colliders and the navmesh match what is drawn.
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
