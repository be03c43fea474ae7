#pragma once
// The six planes of a camera's view volume, taken from its view-projection matrix, for culling whole
// meshes, lights and texts before they are drawn.
#include "platform/math/Vector.h"
#include "platform/render/Matrix4.h"

namespace hush {

class Frustum {
public:
    explicit Frustum(const Matrix4& viewProjection);
    // False only when the sphere lies wholly outside one plane (a sphere near a corner may pass).
    bool Sees(Vector3 center, float radius) const;

private:
    float planes_[6][4];  // a, b, c, d; unit normals pointing inwards
};

}  // namespace hush
