/*
 * Builds and combines the transforms that carry points from local space to world, view and clip
 * space. The builders begin with the identity that a new Matrix4 holds, or with a rotation, and
 * write only the entries they need. Products act on column vectors, so the right-hand matrix
 * applies first: Perspective * View * TRS takes a local point to clip space.
 */
#include "platform/render/Matrix4.h"

#include <cmath>

namespace hush {

Matrix4 Matrix4::Translation(Vector3 t) {
    Matrix4 r;
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

Matrix4 Matrix4::Rotation(Quaternion q) {
    Matrix4 r;
    Vector3 x = q * Vector3::right(), y = q * Vector3::up(), z = q * Vector3::forward();
    r.at(0, 0) = x.x; r.at(1, 0) = x.y; r.at(2, 0) = x.z;
    r.at(0, 1) = y.x; r.at(1, 1) = y.y; r.at(2, 1) = y.z;
    r.at(0, 2) = z.x; r.at(1, 2) = z.y; r.at(2, 2) = z.z;
    return r;
}

Matrix4 Matrix4::Scale(Vector3 s) {
    Matrix4 r;
    r.at(0, 0) = s.x;
    r.at(1, 1) = s.y;
    r.at(2, 2) = s.z;
    return r;
}

Matrix4 Matrix4::TRS(Vector3 t, Quaternion q, Vector3 s) {
    Matrix4 r = Rotation(q);
    for (int row = 0; row < 3; ++row) {
        // Scaling columns, not rows, applies the scale before the rotation, along the object's own
        // axes.
        r.at(row, 0) *= s.x;
        r.at(row, 1) *= s.y;
        r.at(row, 2) *= s.z;
    }
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

Matrix4 Matrix4::Perspective(float fovYDegrees, float aspect, float n, float f) {
    float t = 1.0f / std::tan(fovYDegrees * Mathf::Deg2Rad * 0.5f);
    Matrix4 r;
    r.at(0, 0) = t / aspect;
    r.at(1, 1) = t;
    // Together with w = view z, set below, this maps n to -1 and f to +1. With n = 1 and f = 3 the
    // two entries are 2 and -3: z = 1 gives -1 / 1 = -1, and z = 3 gives 3 / 3 = 1. f must differ
    // from n.
    r.at(2, 2) = (f + n) / (f - n);
    r.at(2, 3) = -2.0f * f * n / (f - n);
    r.at(3, 2) = 1.0f;
    r.at(3, 3) = 0.0f;
    return r;
}

Matrix4 Matrix4::OrthoPixels(float width, float height) {
    Matrix4 r;
    r.at(0, 0) = 2.0f / width;
    r.at(0, 3) = -1.0f;
    // Negative to flip y: with height 600, y = 0 gives 1 and y = 600 gives -1.
    r.at(1, 1) = -2.0f / height;
    r.at(1, 3) = 1.0f;
    r.at(2, 2) = -1.0f;
    return r;
}

Matrix4 Matrix4::View(Vector3 position, Quaternion rotation) {
    Quaternion inv = Quaternion::Inverse(rotation);
    Matrix4 r = Rotation(inv);
    // The camera's position is undone before its rotation, so the offset must be turned by inv as
    // well.
    Vector3 t = inv * (-position);
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

Matrix4 Matrix4::operator*(const Matrix4& o) const {
    Matrix4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, c);
            r.at(row, c) = s;
        }
    return r;
}

void Matrix4::MultiplyPoint4(Vector3 p, float out[4]) const {
    for (int row = 0; row < 4; ++row) out[row] = at(row, 0) * p.x + at(row, 1) * p.y + at(row, 2) * p.z + at(row, 3);
}

Vector3 Matrix4::MultiplyPoint(Vector3 p) const {
    float v[4];
    MultiplyPoint4(p, v);
    // Avoids a division by zero for points in the plane where w is 0.
    float w = std::fabs(v[3]) > 1e-12f ? v[3] : 1e-12f;
    return {v[0] / w, v[1] / w, v[2] / w};
}

Vector3 Matrix4::MultiplyPoint3x4(Vector3 p) const {
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

Vector3 Matrix4::MultiplyVector(Vector3 v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z, at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

Matrix4 Matrix4::Transposed() const {
    Matrix4 r;
    for (int row = 0; row < 4; ++row)
        for (int c = 0; c < 4; ++c) r.at(row, c) = at(c, row);
    return r;
}

// Gauss-Jordan elimination with partial pivoting; a singular matrix gives the identity.
Matrix4 Matrix4::Inverse() const {
    // The left half starts as this matrix and the right half as the identity; the row steps that
    // turn the left into the identity turn the right into the inverse.
    double a[4][8];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            a[r][c] = at(r, c);
            a[r][c + 4] = r == c ? 1.0 : 0.0;
        }
    for (int c = 0; c < 4; ++c) {
        int pivot = c;
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
        // For example, Scale with x = 0 leaves column 0 all zero and ends here.
        if (std::fabs(a[pivot][c]) < 1e-20) return Identity();
        if (pivot != c)
            for (int k = 0; k < 8; ++k) std::swap(a[c][k], a[pivot][k]);
        // Copied because the loop sets a[c][c] to 1 on its way; dividing by it directly would
        // leave the later entries unscaled.
        double d = a[c][c];
        for (int k = 0; k < 8; ++k) a[c][k] /= d;
        for (int r = 0; r < 4; ++r) {
            if (r == c) continue;
            double f = a[r][c];
            if (f == 0) continue;
            for (int k = 0; k < 8; ++k) a[r][k] -= f * a[c][k];
        }
    }
    Matrix4 out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out.at(r, c) = static_cast<float>(a[r][c + 4]);
    return out;
}

}  // namespace hush
