/*
 * Pins down the rotation conventions and vector helpers that other code relies on. Rotations are
 * mostly checked by turning the forward and up vectors and comparing the results, because several
 * angle triples can describe one orientation. Angles are compared directly only where the expected
 * triple is unambiguous.
 */
#include <gtest/gtest.h>

#include "platform/math/Quaternion.h"

using namespace hush;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Forward and up together fix an orientation, since the third axis follows from them; forward
// alone would miss an error in roll.
struct EulerCase {
    Vector3 euler;
    Vector3 forward;
    Vector3 up;
};

// Left-handed, +Y up, +Z forward; positive yaw turns right, positive pitch looks down, Z rolls.
const EulerCase kEulerCases[] = {
    {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},
    {{0, -90, 0}, {-1, 0, 0}, {0, 1, 0}},
    {{0, 180, 0}, {0, 0, -1}, {0, 1, 0}},
    {{90, 0, 0}, {0, -1, 0}, {0, 0, 1}},
    {{-45, 0, 0}, {0, 0.70710678f, 0.70710678f}, {0, 0.70710678f, -0.70710678f}},
    {{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},
    {{30, 90, 0}, {0.8660254f, -0.5f, 0}, {0.5f, 0.8660254f, 0}},
    {{0, 90, 90}, {1, 0, 0}, {0, 0, 1}},  // roll applied before yaw
};

}  // namespace

TEST(Math, EulerAnglesGiveTheExpectedAxesAndComeBack) {
    for (const EulerCase& c : kEulerCases) {
        SCOPED_TRACE(testing::Message() << "euler " << c.euler.x << " " << c.euler.y << " " << c.euler.z);
        Quaternion q = Quaternion::Euler(c.euler);
        ExpectNear(q * Vector3::forward(), c.forward);
        ExpectNear(q * Vector3::up(), c.up);
        // The angles read back may differ from the input, as when -90 returns as 270, so the round
        // trip is judged by the axes.
        Quaternion back = Quaternion::Euler(q.eulerAngles());
        ExpectNear(back * Vector3::forward(), c.forward);
        ExpectNear(back * Vector3::up(), c.up);
        Vector3 e = q.eulerAngles();
        // Each angle lies in [0, 360), so a pitch of -45 has to come back as 315.
        for (float a : {e.x, e.y, e.z}) {
            EXPECT_GE(a, 0.0f);
            EXPECT_LT(a, 360.0f);
        }
    }
}

TEST(Math, EulerComposesZThenXThenY) {
    // A product applies its rightmost factor first: roll 10, then pitch 20, then yaw 40.
    Quaternion composed = Quaternion::AngleAxis(40, Vector3::up()) * Quaternion::AngleAxis(20, Vector3::right()) *
                          Quaternion::AngleAxis(10, Vector3::forward());
    Quaternion euler = Quaternion::Euler(20, 40, 10);
    // A quaternion and its negation are the same rotation, so a dot product of -1 counts as a
    // match too.
    EXPECT_NEAR(std::fabs(Quaternion::Dot(composed, euler)), 1.0f, 1e-5f);
    ExpectNear(euler.eulerAngles(), {20, 40, 10}, 1e-3f);
}

TEST(Math, LookRotationSlerpAndInverse) {
    Quaternion look = Quaternion::LookRotation({1, 0, 1});
    ExpectNear(look * Vector3::forward(), Vector3(1, 0, 1).normalized());
    EXPECT_NEAR(look.eulerAngles().y, 45.0f, 1e-3f);
    ExpectNear(Quaternion::LookRotation({0, 1, 0}) * Vector3::forward(), {0, 1, 0});  // straight up stays defined

    Quaternion a = Quaternion::Euler(0, 0, 0), b = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(Quaternion::Slerp(a, b, 0.5f).eulerAngles().y, 45.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Slerp(a, b, 2.0f).eulerAngles().y, 90.0f, 1e-3f);  // t is clamped
    Quaternion q = Quaternion::Euler(10, 70, -30);
    ExpectNear((Quaternion::Inverse(q) * q) * Vector3(1, 2, 3), {1, 2, 3});
    EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
}

TEST(Math, VectorHelpers) {
    EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {0, 0, 1}), 90.0f, 1e-4f);
    ExpectNear(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
    ExpectNear(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0});
    // The step of 3 is longer than the distance of 1, so the result stops at the target instead of
    // overshooting.
    ExpectNear(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 3), {1, 0, 0});
    // A zero vector has no direction; normalizing it gives zero rather than NaN.
    ExpectNear(Vector3{}.normalized(), {0, 0, 0});
    // The difference 10 - 350 = -340 wraps by 360 to 20, the short way round.
    EXPECT_NEAR(Mathf::DeltaAngle(350, 10), 20.0f, 1e-4f);
}
