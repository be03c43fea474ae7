#pragma once
// Scalar helpers with the engine's conventions: angles in degrees unless a name says otherwise.
#include <algorithm>
#include <cmath>

namespace hush::Mathf {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = 1e-6f;

inline float Clamp(float v, float lo, float hi) { return std::clamp(v, lo, hi); }
inline int Clamp(int v, int lo, int hi) { return std::clamp(v, lo, hi); }
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
inline bool Approximately(float a, float b, float tolerance = 1e-5f) { return std::fabs(a - b) <= tolerance; }
// Wraps an angle into [0, 360).
inline float Repeat360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0) r += 360.0f;
    return r >= 360.0f ? 0.0f : r;
}
// Shortest signed difference target - current, in (-180, 180].
inline float DeltaAngle(float current, float target) {
    float d = Repeat360(target - current);
    return d > 180.0f ? d - 360.0f : d;
}

}  // namespace hush::Mathf
