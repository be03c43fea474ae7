#pragma once
// 4 × 4 matrices for the renderer, column-major (m[column * 4 + row]) as OpenGL reads them.
// Points are columns: world = M * local. Projections map the engine's left-handed view space
// (camera at the origin looking down +Z, +Y up) to OpenGL clip space (depth -1 near .. +1 far).
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"

namespace hush {

struct Matrix4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4 Identity() { return {}; }
    static Matrix4 Translation(Vector3 t);
    static Matrix4 Rotation(Quaternion q);
    static Matrix4 Scale(Vector3 s);
    // Translation * Rotation * Scale.
    static Matrix4 TRS(Vector3 t, Quaternion r, Vector3 s);
    // Vertical field of view in degrees; aspect = width / height.
    static Matrix4 Perspective(float fovYDegrees, float aspect, float nearClip, float farClip);
    // Pixel space with a top-left origin (x right, y down) to clip space; depth is unused.
    static Matrix4 OrthoPixels(float width, float height);
    // World to view for a camera at `position` with orientation `rotation` (no scale).
    static Matrix4 View(Vector3 position, Quaternion rotation);

    float& at(int row, int column) { return m[column * 4 + row]; }
    float at(int row, int column) const { return m[column * 4 + row]; }

    Matrix4 operator*(const Matrix4& o) const;
    // Full projective transform (divides by w).
    Vector3 MultiplyPoint(Vector3 p) const;
    // Affine transform (ignores the last row).
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    // x, y, z, w of M * (p, 1).
    void MultiplyPoint4(Vector3 p, float out[4]) const;
    Matrix4 Inverse() const;
    Matrix4 Transposed() const;
};

}  // namespace hush
