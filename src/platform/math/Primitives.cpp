/*
 * Builds the vertices and indices of six primitives in code and hands out one shared mesh for each
 * shape and detail level. Flat shapes are put together with AddQuad. Round ones sweep a
 * bottom-to-top profile around Y with AddRevolution; the cylinder then closes its ends with
 * AddCap, while sphere and capsule profiles shrink to radius 0 at the poles. The helpers append to
 * the mesh they are given and offset their indices by the vertices already in it, so one mesh can
 * hold several parts. The name table, the mesh arrays and PrimitiveType must keep the same order.
 */
#include "platform/math/Primitives.h"

#include <array>
#include <cmath>

namespace hush {

namespace {

// ParsePrimitiveType casts the index of a match straight to PrimitiveType, so "capsule" at index 4
// becomes Capsule.
constexpr std::string_view kNames[] = {"box", "plane", "quad", "cylinder", "capsule", "sphere"};

// Appends a flat quad with corners a, b, c, d going clockwise as seen from the side it faces.
void AddQuad(MeshData& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 normal) {
    // Read before the four pushes, so it is the index of corner a: the second face of a box gets
    // base 4 and the indices 4, 5, 6, 4, 6, 7. Faces never share corners, which keeps a separate
    // normal on each side of an edge.
    auto base = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({a, normal, {0, 0}});
    m.vertices.push_back({b, normal, {0, 1}});
    m.vertices.push_back({c, normal, {1, 1}});
    m.vertices.push_back({d, normal, {1, 0}});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

MeshData MakeBox() {
    MeshData m;
    const float h = 0.5f;
    // Each face seen from outside: a bottom-left, b top-left, c top-right, d bottom-right.
    AddQuad(m, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1});  // back (-Z)
    AddQuad(m, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, {0, 0, 1});      // front (+Z)
    AddQuad(m, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-1, 0, 0}); // left
    AddQuad(m, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});      // right
    AddQuad(m, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});      // top
    AddQuad(m, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {0, -1, 0}); // bottom
    return m;
}

MeshData MakePlane() {
    MeshData m;
    const float h = 5.0f;
    AddQuad(m, {-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}, {0, 1, 0});
    return m;
}

MeshData MakeQuad() {
    MeshData m;
    const float h = 0.5f;
    AddQuad(m, {-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0}, {0, 0, -1});
    return m;
}

// A surface of revolution around Y from a profile of (radius, y, normal radius part, normal y part, v).
struct ProfilePoint {
    float radius, y, nr, ny, v;
};

// Each profile point becomes a ring of segments + 1 vertices. The last one repeats the position of
// the first but has u = 1 instead of 0, so the texture does not run backwards across the final
// segment.
void AddRevolution(MeshData& m, const std::vector<ProfilePoint>& profile, int segments) {
    auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (const ProfilePoint& p : profile)
        for (int s = 0; s <= segments; ++s) {
            float u = static_cast<float>(s) / static_cast<float>(segments);
            float a = u * 2.0f * Mathf::PI;
            float cx = std::sin(a), cz = std::cos(a);
            m.vertices.push_back({{cx * p.radius, p.y, cz * p.radius}, Vector3{cx * p.nr, p.ny, cz * p.nr}.normalized(), {u, p.v}});
        }
    auto row = static_cast<std::uint32_t>(segments + 1);
    // Adding on the left rather than subtracting from the unsigned size makes an empty profile
    // give no rows instead of wrapping around.
    for (std::uint32_t r = 0; r + 1 < profile.size(); ++r)
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            // a and b lie on the lower ring, c and d above them. With 8 segments a ring has 9
            // vertices, so r = 1, s = 2 gives 11, 12, 20 and 21. Where a ring has radius 0, one of
            // the two triangles has zero area.
            std::uint32_t a = base + r * row + s, b = a + 1, c = a + row, d = c + 1;
            // Profile rows go upwards; a segment step turns from +Z towards +X.
            m.indices.insert(m.indices.end(), {a, b, d, a, d, c});
        }
}

// The rim gets its own vertices because its normals point along Y, while those of the side point
// outwards.
void AddCap(MeshData& m, float y, float radius, bool up, int segments) {
    auto centre = static_cast<std::uint32_t>(m.vertices.size());
    Vector3 n{0, up ? 1.0f : -1.0f, 0};
    m.vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
    for (int s = 0; s <= segments; ++s) {
        float a = static_cast<float>(s) / static_cast<float>(segments) * 2.0f * Mathf::PI;
        float cx = std::sin(a), cz = std::cos(a);
        m.vertices.push_back({{cx * radius, y, cz * radius}, n, {0.5f + cx * 0.5f, 0.5f + cz * 0.5f}});
    }
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
        std::uint32_t a = centre + 1 + s, b = a + 1;
        // Angles run from +Z towards +X, which is the outward order seen from above; the lower cap
        // swaps two corners to face down.
        if (up) m.indices.insert(m.indices.end(), {centre, a, b});
        else m.indices.insert(m.indices.end(), {centre, b, a});
    }
}

// Round shapes come in two levels of detail: `coarse` for those that cover few pixels.
MeshData MakeCylinder(bool coarse) {
    MeshData m;
    const int segments = coarse ? 8 : 16;
    AddRevolution(m, {{0.5f, -1.0f, 1, 0, 0}, {0.5f, 1.0f, 1, 0, 1}}, segments);
    AddCap(m, 1.0f, 0.5f, true, segments);
    AddCap(m, -1.0f, 0.5f, false, segments);
    return m;
}

// Rings of a sphere of `radius` from latitude `from` to `to` (radians, -pi/2 bottom), shifted by yOffset.
void AddLatitudes(std::vector<ProfilePoint>& out, float radius, float from, float to, int rings, float yOffset,
                  float vFrom, float vTo) {
    for (int i = 0; i <= rings; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(rings);
        float lat = from + (to - from) * t;
        // The cosine of a float pi/2 is not exactly 0, so an end at a pole is forced to 0 and its
        // ring closes to a single point. Ends at the equator keep their cosine.
        float c = i == 0 && from <= -Mathf::PI / 2 + 1e-4f ? 0.0f : i == rings && to >= Mathf::PI / 2 - 1e-4f ? 0.0f : std::cos(lat);
        float s = std::sin(lat);
        out.push_back({radius * c, yOffset + radius * s, c, s, vFrom + (vTo - vFrom) * t});
    }
}

MeshData MakeSphere(bool coarse) {
    MeshData m;
    std::vector<ProfilePoint> profile;
    AddLatitudes(profile, 0.5f, -Mathf::PI / 2, Mathf::PI / 2, coarse ? 6 : 10, 0.0f, 0.0f, 1.0f);
    AddRevolution(m, profile, coarse ? 8 : 16);
    return m;
}

MeshData MakeCapsule(bool coarse) {
    MeshData m;
    std::vector<ProfilePoint> profile;
    // The two hemispheres are moved half a unit down and up, and each keeps its own equator ring.
    // AddRevolution joins these neighbouring rings like any others, which forms the straight side
    // from y = -0.5 to 0.5 with v from 0.25 to 0.75.
    AddLatitudes(profile, 0.5f, -Mathf::PI / 2, 0.0f, coarse ? 3 : 5, -0.5f, 0.0f, 0.25f);
    AddLatitudes(profile, 0.5f, 0.0f, Mathf::PI / 2, coarse ? 3 : 5, 0.5f, 0.75f, 1.0f);
    AddRevolution(m, profile, coarse ? 8 : 16);
    return m;
}

}  // namespace

std::span<const std::string_view> PrimitiveTypeNames() { return kNames; }

// The match is exact, including case, and `out` keeps its value when nothing matches.
bool ParsePrimitiveType(std::string_view name, PrimitiveType& out) {
    for (size_t i = 0; i < std::size(kNames); ++i)
        if (kNames[i] == name) {
            out = static_cast<PrimitiveType>(i);
            return true;
        }
    return false;
}

// The first call builds both detail levels, whichever is asked for. The returned reference stays
// valid until the statics are destroyed at program exit.
const MeshData& PrimitiveMeshData(PrimitiveType type, bool coarse) {
    static const std::array<MeshData, 6> fine = {MakeBox(), MakePlane(), MakeQuad(), MakeCylinder(false), MakeCapsule(false), MakeSphere(false)};
    static const std::array<MeshData, 3> rough = {MakeCylinder(true), MakeCapsule(true), MakeSphere(true)};
    const auto i = static_cast<size_t>(type);
    // Relies on the round shapes being the last three enum values: a coarse Capsule, index 4,
    // reads rough[1].
    return coarse && i >= 3 ? rough[i - 3] : fine[i];
}

// Written by hand, so a change of size in one of the Make functions has to be repeated here. The
// plane and the quad have zero thickness on one axis.
Vector3 PrimitiveHalfExtents(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Box: return {0.5f, 0.5f, 0.5f};
        case PrimitiveType::Plane: return {5.0f, 0.0f, 5.0f};
        case PrimitiveType::Quad: return {0.5f, 0.5f, 0.0f};
        case PrimitiveType::Cylinder:
        case PrimitiveType::Capsule: return {0.5f, 1.0f, 0.5f};
        case PrimitiveType::Sphere: return {0.5f, 0.5f, 0.5f};
    }
    return {0.5f, 0.5f, 0.5f};
}

}  // namespace hush
