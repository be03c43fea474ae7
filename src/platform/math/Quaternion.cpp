/*
 * Builds rotations from axes, Euler angles and directions, blends between them and reads Euler
 * angles back. Most paths rest on a few pieces: Euler and the half-turn case of FromToRotation go
 * through AngleAxis, LookRotation goes through a basis matrix, and RotateTowards measures with
 * Angle and then steps with Slerp. Since q and -q are the same rotation, Slerp and Angle both
 * allow for the sign. Near-zero quaternions become identity instead of being divided by their
 * length.
 */
#include "platform/math/Quaternion.h"

#include <cmath>

namespace hush {

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.normalized();
    if (n.sqrMagnitude() == 0.0f) return identity();
    // A quaternion holds half the angle: 90 degrees about Y gives roughly (0, 0.707, 0, 0.707).
    float half = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    return AngleAxis(yDeg, Vector3::up()) * AngleAxis(xDeg, Vector3::right()) * AngleAxis(zDeg, Vector3::forward());
}

namespace {
// Quaternion from an orthonormal basis given as the matrix columns (x axis, y axis, z axis).
Quaternion FromBasis(Vector3 c0, Vector3 c1, Vector3 c2) {
    float m00 = c0.x, m01 = c1.x, m02 = c2.x;
    float m10 = c0.y, m11 = c1.y, m12 = c2.y;
    float m20 = c0.z, m21 = c1.z, m22 = c2.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch divides by four times a component known to be large enough. A half turn about Y
    // has the diagonal -1, 1, -1, so w is 0 and the first formula would fail; the m11 branch gets
    // s = 4 and y = 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}
}  // namespace

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity();
    Vector3 r = Vector3::Cross(up, f);
    if (r.sqrMagnitude() < 1e-10f) {
        // Looking straight along `up`: any right vector perpendicular to forward will do.
        r = Vector3::Cross(std::fabs(f.z) < 0.9f ? Vector3::forward() : Vector3::right(), f);
    }
    // The cross product is shorter than 1 unless `up` is a unit vector at right angles to f, and
    // FromBasis needs unit columns. Recomputing u afterwards makes it perpendicular even when `up`
    // leans.
    r = r.normalized();
    Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.normalized(), b = to.normalized();
    float d = Vector3::Dot(a, b);
    if (d > 1.0f - 1e-6f) return identity();
    // Opposite vectors have no usable cross product, so a half turn is made about an axis
    // perpendicular to a, taken from X or, when a lies along X, from Y.
    if (d < -1.0f + 1e-6f) {
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    // The cross product has length sin and w is 1 + cos, which is the half-angle quaternion before
    // scaling. At 90 degrees both are 1 and normalise to 0.707.
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quaternion Quaternion::normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-12f) return identity();
    return {x / m, y / m, z / m, w / m};
}

Quaternion Quaternion::Inverse(Quaternion q) {
    float n = Dot(q, q);
    if (n < 1e-12f) return identity();
    // Dividing by the squared length gives the true inverse for a q that is not unit length too.
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    float d = Dot(a, b);
    // Negating b keeps its rotation but makes the blend take the shorter arc.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Nearly equal rotations make sin(theta) too small to divide by, so they are blended linearly
    // and normalised.
    if (d > 0.9995f) {
        Quaternion r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
        return r.normalized();
    }
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    float d = std::fabs(Dot(a.normalized(), b.normalized()));
    // The limit of 1 keeps rounding from pushing acos into NaN. Results lie between 0 and 180.
    return 2.0f * std::acos(std::fmin(d, 1.0f)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    float angle = Angle(from, to);
    // Returning `to` here prevents overshoot and a division by zero. Otherwise 90 degrees apart
    // with a limit of 30 gives t = 1/3.
    if (angle <= maxDegrees || angle == 0.0f) return to;
    return Slerp(from, to, maxDegrees / angle);
}

Vector3 Quaternion::eulerAngles() const {
    Quaternion q = normalized();
    // Rotation matrix entries needed for the Y·X·Z decomposition.
    float m02 = 2 * (q.x * q.z + q.w * q.y);
    float m12 = 2 * (q.y * q.z - q.w * q.x);
    float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
    float m10 = 2 * (q.x * q.y + q.w * q.z);
    float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
    float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
    float m20 = 2 * (q.x * q.z - q.w * q.y);
    float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
    float ex = std::asin(sx);
    float ey, ez;
    // With X near 90 or -90 degrees, Y and Z turn about the same line and cannot be told apart, so
    // the whole turn goes to Y and Z is 0.
    if (std::fabs(sx) < 0.99999f) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        ey = std::atan2(-m20, m00);
        ez = 0.0f;
    }
    return {Mathf::Repeat360(ex * Mathf::Rad2Deg), Mathf::Repeat360(ey * Mathf::Rad2Deg),
            Mathf::Repeat360(ez * Mathf::Rad2Deg)};
}

}  // namespace hush
