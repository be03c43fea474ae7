#include "platform/render/Frustum.h"

#include <gtest/gtest.h>

#include "platform/math/Quaternion.h"
#include "platform/render/Matrix4.h"

using namespace hush;

namespace {

// A camera at (1, 2, 3) turned to look down -X (yaw 270), 60° vertical field of view, 16:9, 0.1 .. 50 m:
// a turned, moved camera catches planes taken from the wrong rows or signs.
struct Case {
    const char* what;
    Vector3 center;  // in the camera's frame: x right, y up, z forward
    float radius;
    bool seen;
};

}  // namespace

TEST(Frustum, SeesSpheresInsideOrCrossingItsPlanesAndNoOthers) {
    const Vector3 eye{1, 2, 3};
    const Quaternion turn = Quaternion::Euler(0, 270, 0);
    const Frustum frustum(Matrix4::Perspective(60, 16.0f / 9.0f, 0.1f, 50) * Matrix4::View(eye, turn));
    // At 10 m ahead the view is tan(30°) × 10 = 5.77 m high each way and 10.26 m wide each way.
    const Case cases[] = {
        {"ahead", {0, 0, 10}, 0.5f, true},
        {"behind", {0, 0, -5}, 1, false},
        {"behind but reaching past the eye", {0, 0, -1}, 2, true},
        {"between the eye and the near plane", {0, 0, 0.02f}, 0.01f, false},
        {"beyond the far plane", {0, 0, 53}, 2, false},
        {"crossing the far plane", {0, 0, 51}, 2, true},
        {"left, outside", {-12, 0, 10}, 1, false},
        {"left, touching the edge", {-11, 0, 10}, 1, true},
        {"right, outside", {12, 0, 10}, 1, false},
        {"above, outside", {0, 7.5f, 10}, 1, false},
        {"above, touching the edge", {0, 6.2f, 10}, 1, true},
        {"below, outside", {0, -7.5f, 10}, 1, false},
        {"a huge sphere round the eye", {0, 0, 0}, 100, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vector3 world = eye + turn * c.center;
        EXPECT_EQ(frustum.Sees(world, c.radius), c.seen);
    }
}
