#pragma once
// A half-line in world space: picking rays from a camera, physics ray casts.
#include "platform/math/Vector.h"

namespace hush {

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length when made by a camera

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace hush
