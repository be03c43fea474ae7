#include "platform/physics/PrimitiveGeometry.h"

#include <array>
#include <cmath>
#include <map>
#include <string>

namespace hush {

namespace {

constexpr std::array<std::string_view, 6> kNames{"box", "plane", "quad", "cylinder", "capsule", "sphere"};

// Winding: (b - a) × (c - a) points out of the shape. Only rays care (they skip back faces).
void AddQuad(TriangleMesh& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
    int base = static_cast<int>(m.vertices.size());
    m.vertices.insert(m.vertices.end(), {a, b, c, d});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

TriangleMesh Box() {
    TriangleMesh m;
    const float h = 0.5f;
    AddQuad(m, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h});      // top
    AddQuad(m, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h});  // bottom
    AddQuad(m, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h});  // back (-Z)
    AddQuad(m, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h});      // front (+Z)
    AddQuad(m, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h});  // left
    AddQuad(m, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h});      // right
    return m;
}

TriangleMesh Plane() {
    TriangleMesh m;
    AddQuad(m, {-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5});
    return m;
}

TriangleMesh Quad() {
    TriangleMesh m;
    AddQuad(m, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0});
    return m;
}

// A ring-and-cap body of revolution around Y: `profile` lists (radius, y) from bottom to top; the caps
// close it at the poles `bottomY` and `topY`.
TriangleMesh Revolve(const std::vector<std::array<float, 2>>& profile, int segments, float bottomY, float topY) {
    TriangleMesh m;
    for (const auto& [r, y] : profile)
        for (int s = 0; s < segments; ++s) {
            float a = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
            m.vertices.push_back({r * std::cos(a), y, r * std::sin(a)});
        }
    int rings = static_cast<int>(profile.size());
    for (int ring = 0; ring + 1 < rings; ++ring)
        for (int s = 0; s < segments; ++s) {
            int a = ring * segments + s, b = ring * segments + (s + 1) % segments;
            int c = a + segments, d = b + segments;
            m.indices.insert(m.indices.end(), {a, c, d, a, d, b});
        }
    int bottom = static_cast<int>(m.vertices.size());
    m.vertices.push_back({0, bottomY, 0});
    int top = bottom + 1;
    m.vertices.push_back({0, topY, 0});
    int last = (rings - 1) * segments;
    for (int s = 0; s < segments; ++s) {
        int n = (s + 1) % segments;
        m.indices.insert(m.indices.end(), {bottom, s, n});
        m.indices.insert(m.indices.end(), {top, last + n, last + s});
    }
    return m;
}

std::vector<std::array<float, 2>> HemisphereRings(float radius, float centreY, bool upper, int rings) {
    std::vector<std::array<float, 2>> out;
    for (int i = 1; i < rings; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(rings) * Mathf::PI * 0.5f;
        // bottom half goes from the pole up to the equator, top half from the equator up to the pole
        float a = upper ? t : Mathf::PI * 0.5f - t;
        float r = radius * std::cos(a), y = centreY + (upper ? 1.0f : -1.0f) * radius * std::sin(a);
        out.push_back({r, y});
    }
    return out;
}

TriangleMesh Sphere() {
    std::vector<std::array<float, 2>> profile = HemisphereRings(0.5f, 0, false, 5);
    profile.push_back({0.5f, 0});
    for (auto& ring : HemisphereRings(0.5f, 0, true, 5)) profile.push_back(ring);
    return Revolve(profile, 16, -0.5f, 0.5f);
}

TriangleMesh Capsule() {
    std::vector<std::array<float, 2>> profile = HemisphereRings(0.5f, -0.5f, false, 4);
    profile.push_back({0.5f, -0.5f});
    profile.push_back({0.5f, 0.5f});
    for (auto& ring : HemisphereRings(0.5f, 0.5f, true, 4)) profile.push_back(ring);
    return Revolve(profile, 16, -1.0f, 1.0f);
}

}  // namespace

const TriangleMesh* PrimitiveMesh(std::string_view name) {
    static const std::map<std::string, TriangleMesh, std::less<>> meshes = [] {
        std::map<std::string, TriangleMesh, std::less<>> m;
        m["box"] = Box();
        m["plane"] = Plane();
        m["quad"] = Quad();
        m["cylinder"] = Revolve({{0.5f, -1.0f}, {0.5f, 1.0f}}, 16, -1.0f, 1.0f);
        m["sphere"] = Sphere();
        m["capsule"] = Capsule();
        return m;
    }();
    auto it = meshes.find(name);
    return it == meshes.end() ? nullptr : &it->second;
}

std::span<const std::string_view> PrimitiveNames() { return kNames; }

}  // namespace hush
