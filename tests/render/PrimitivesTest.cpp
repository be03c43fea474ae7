/*
 * Checks each built-in shape, in fine and coarse form, for its exact bounds, unit normals and
 * triangle winding. The bounds are gathered from the vertices and compared with the table, then
 * with PrimitiveHalfExtents.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/math/Primitives.h"

using namespace hush;

TEST(Primitives, HaveTheDocumentedSizesAndOutwardFacingConsistentTriangles) {
    struct Case {
        const char* name;
        Vector3 min, max;
        Vector3 facing;  // for flat ones: the side they face; zero for solids
    };
    const Case cases[] = {
        {"box", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {}},
        {"plane", {-5, 0, -5}, {5, 0, 5}, {0, 1, 0}},
        {"quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {0, 0, -1}},
        {"cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, {}},
        {"capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, {}},
        {"sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {}},
    };
    for (const Case& c : cases)
    for (bool coarse : {false, true}) {
        SCOPED_TRACE(std::string(c.name) + (coarse ? " (coarse)" : ""));
        PrimitiveType type;
        ASSERT_TRUE(ParsePrimitiveType(c.name, type));
        const MeshData& m = PrimitiveMeshData(type, coarse);
        ASSERT_FALSE(m.indices.empty());
        ASSERT_EQ(m.indices.size() % 3, 0u);

        // The bounds start inverted, so the first vertex replaces both corners.
        Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
        for (const MeshVertex& v : m.vertices) {
            lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
            hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
            EXPECT_NEAR(v.normal.magnitude(), 1.0f, 1e-4f);
            EXPECT_GE(v.uv.x, 0.0f);
            EXPECT_LE(v.uv.x, 1.0f);
        }
        // Equality on both sides means that the coarse shapes too must have vertices at the
        // extremes, not merely stay inside them.
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(lo[a], c.min[a], 1e-4f);
            EXPECT_NEAR(hi[a], c.max[a], 1e-4f);
        }
        Vector3 half = PrimitiveHalfExtents(type);
        // The shapes are centred on the origin, so the half extents equal the maximum corner: 5,
        // 0, 5 for the plane.
        for (int a = 0; a < 3; ++a) EXPECT_NEAR(half[a], c.max[a], 1e-4f);

        // Every triangle: its winding normal agrees with its vertex normals and points away from the
        // centre (solids) or to the side the shape faces (flat ones). This is what back-face culling uses.
        int bad = 0;
        for (size_t i = 0; i < m.indices.size(); i += 3) {
            const MeshVertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]], &d = m.vertices[m.indices[i + 2]];
            Vector3 n = Vector3::Cross(b.position - a.position, d.position - a.position);
            if (n.magnitude() < 1e-9f) continue;  // a pole's degenerate sliver
            Vector3 centroid = (a.position + b.position + d.position) / 3.0f;
            // From a centred convex solid, the direction to a triangle's centroid points outwards.
            // A flat shape's centroids lie in its own plane, where that product would be zero, so
            // the table gives the direction.
            Vector3 out = c.facing.sqrMagnitude() > 0 ? c.facing : centroid;
            // Counted rather than expected one by one, so a wrongly wound mesh gives one failure
            // instead of hundreds.
            if (Vector3::Dot(n, out) <= 0 || Vector3::Dot(n, a.normal + b.normal + d.normal) <= 0) ++bad;
        }
        EXPECT_EQ(bad, 0) << "triangles wound inwards";
    }
    PrimitiveType t;
    // The name for this shape is "box", and an unknown name is refused rather than mapped to a
    // default.
    EXPECT_FALSE(ParsePrimitiveType("cube", t));
}
