/*
 * Copies the renderer's primitive meshes into position-and-index triangle lists and hands them out
 * by name; the table is built on the first lookup and lives until the program ends, so callers can
 * keep the returned pointer.
 */
#include "platform/physics/PrimitiveGeometry.h"

#include <map>
#include <string>

#include "platform/math/Primitives.h"

namespace hush {

const TriangleMesh* PrimitiveMesh(std::string_view name) {
    // The renderer's coarse geometry, positions only: colliders match what the player sees.
    static const std::map<std::string, TriangleMesh, std::less<>> meshes = [] {
        std::map<std::string, TriangleMesh, std::less<>> m;
        for (std::string_view n : PrimitiveTypeNames()) {
            PrimitiveType type{};
            ParsePrimitiveType(n, type);
            const MeshData& data = PrimitiveMeshData(type, true);
            TriangleMesh& tm = m[std::string(n)];
            for (const MeshVertex& v : data.vertices) tm.vertices.push_back(v.position);
            for (std::uint32_t i : data.indices) tm.indices.push_back(static_cast<int>(i));
        }
        return m;
    }();
    // The transparent std::less<> lets the string_view be compared directly, without a temporary
    // std::string.
    auto it = meshes.find(name);
    return it == meshes.end() ? nullptr : &it->second;
}

std::span<const std::string_view> PrimitiveNames() { return PrimitiveTypeNames(); }

}  // namespace hush
