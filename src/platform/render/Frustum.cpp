#include "platform/render/Frustum.h"

#include <cmath>

namespace hush {

Frustum::Frustum(const Matrix4& m) {
    // Left, right, bottom, top, near, far: the last row plus or minus row 0, 1, 2.
    for (int i = 0; i < 6; ++i) {
        const int row = i / 2;
        const float sign = (i % 2 == 0) ? 1.0f : -1.0f;
        float* p = planes_[i];
        for (int c = 0; c < 4; ++c) p[c] = m.at(3, c) + sign * m.at(row, c);
        const float len = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        if (len > 0)
            for (int c = 0; c < 4; ++c) p[c] /= len;
    }
}

bool Frustum::Sees(Vector3 c, float r) const {
    for (const auto& q : planes_)
        if (q[0] * c.x + q[1] * c.y + q[2] * c.z + q[3] < -r) return false;
    return true;
}

}  // namespace hush
