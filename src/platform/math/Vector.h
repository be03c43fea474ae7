/*
 * Value types for 2D and 3D arithmetic. Binary operators and the static helpers return new
 * vectors, while the compound assignments change the object in place and return it for chaining.
 * The Vector3 helpers build on Dot and the two magnitude methods. Those that divide by a length
 * first test for a near-zero one and return a fallback; the plain division operators leave a zero
 * divisor to the caller.
 */
#pragma once
// Vectors in the engine's frame: left-handed, +X right, +Y up, +Z forward, metres.
#include <cmath>

#include "platform/math/Mathf.h"

namespace hush {

struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Vector2&) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    // Exact comparison per component: results that differ by one rounding step are unequal.
    constexpr bool operator==(const Vector3&) const = default;
    // Returns a copy, and any index other than 0 or 1 reads z.
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector3 normalized() const {
        float m = magnitude();
        // The result has length 1 or is the zero vector, so (0, 3, 4) gives (0, 0.6, 0.8).
        return m > Mathf::Epsilon ? *this / m : Vector3{};
    }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters: Cross(right, up) is forward, and swapping the arguments negates it.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
        Vector3 d = target - current;
        float m = d.magnitude();
        // Landing exactly on the target prevents overshoot: with maxDelta 3, a distance of 10
        // moves 3, a distance of 1 arrives. It also keeps the division below away from zero.
        if (m <= maxDelta || m < Mathf::Epsilon) return target;
        return current + d / m * maxDelta;
    }
    // Unsigned angle in degrees between two directions.
    static float Angle(Vector3 from, Vector3 to) {
        float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denom < 1e-12f) return 0.0f;
        // Rounding can push the cosine of parallel vectors just past 1, where acos returns NaN.
        float c = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
        return std::acos(c) * Mathf::Rad2Deg;
    }
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 normal) {
        float n2 = normal.sqrMagnitude();
        if (n2 < 1e-12f) return v;
        // Dividing by the squared length lets the normal have any length: (1, 2, 0) against (0, 2,
        // 0) subtracts 4 / 4 normals and leaves (1, 0, 0).
        return v - normal * (Dot(v, normal) / n2);
    }
    static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
        float m = v.magnitude();
        // Scales only vectors that are too long: (3, 4, 0) limited to 2.5 becomes (1.5, 2, 0).
        return m > maxLength && m > 0 ? v * (maxLength / m) : v;
    }
};

constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

}  // namespace hush
