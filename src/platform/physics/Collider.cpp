/*
 * Ties a collider's presence in the physics world to its enabled state and describes its shape to
 * others. Enabling adds it to the world and disabling or destroying it takes it out; while it is
 * in, a refresh asks the world to rebuild it. World bounds come from the Bullet body, whereas the
 * triangles are computed from the shape fields and the current transform, so they need no body.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/BulletBridge.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PrimitiveGeometry.h"
#include "platform/physics/Rigidbody.h"

namespace hush {

Collider::Collider() = default;

Collider::~Collider() {
    if (world_) world_->Remove(*this);
}

void Collider::OnEnable() {
    // In an engine without a PhysicsWorld the collider stays outside, and Refresh then does
    // nothing.
    if (PhysicsWorld* w = engine().GetSystem<PhysicsWorld>()) w->Add(*this);
}

void Collider::OnDisable() {
    if (world_) world_->Remove(*this);
}

// Returns the first problem found, or an empty string when the values are acceptable. Radius
// matters only to spheres and capsules, so a box may leave it at 0.
std::string Collider::ValidateSceneValues() const {
    if (size.x < 0 || size.y < 0 || size.z < 0) return "size must not be negative";
    if (radius <= 0 && (shape == ColliderShape::Sphere || shape == ColliderShape::Capsule)) return "radius must be greater than 0";
    if (height < 0) return "height must not be negative";
    if (direction < 0 || direction > 2) return Str("direction ", direction, " is not 0 (X), 1 (Y) or 2 (Z)");
    if (shape == ColliderShape::Mesh && !PrimitiveMesh(mesh)) {
        std::string names;
        for (std::string_view n : PrimitiveNames()) names += (names.empty() ? "\"" : ", \"") + std::string(n) + "\"";
        return "mesh \"" + mesh + "\" is not a primitive (" + names + ")";
    }
    return {};
}

void Collider::SetTrigger(bool value) {
    // An unchanged value returns early and spares a rebuild of the body.
    if (trigger == value) return;
    trigger = value;
    Refresh();
}

void Collider::Refresh() {
    if (world_) world_->Rebuild(*this);
}

Rigidbody* Collider::attachedRigidbody() const { return gameObject().GetComponentInParent<Rigidbody>(); }

void Collider::GetWorldBounds(Vector3& min, Vector3& max) const {
    if (!body_) {
        // Without a body the bounds shrink to a single point at the object's origin.
        min = max = transform().position();
        return;
    }
    btVector3 lo, hi;
    body_->getCollisionShape()->getAabb(body_->getWorldTransform(), lo, hi);
    min = FromBt(lo);
    max = FromBt(hi);
}

namespace {

void AppendMesh(const TriangleMesh& m, const Transform& t, Vector3 localScale, Vector3 localOffset,
                Quaternion localRotation, std::vector<float>& vertices, std::vector<int>& indices) {
    // Indices are shifted past the vertices already present: with 72 floats in the list, the new
    // mesh's index 0 becomes 24.
    int base = static_cast<int>(vertices.size() / 3);
    for (Vector3 v : m.vertices) {
        Vector3 local = localOffset + localRotation * Vector3::Scale(v, localScale);
        Vector3 w = t.TransformPoint(local);
        vertices.insert(vertices.end(), {w.x, w.y, w.z});
    }
    for (int i : m.indices) indices.push_back(base + i);
}

}  // namespace

void Collider::AppendWorldTriangles(std::vector<float>& vertices, std::vector<int>& indices) const {
    const Transform& t = transform();
    if (shape == ColliderShape::Box) {
        AppendMesh(*PrimitiveMesh("box"), t, size, center, Quaternion::identity(), vertices, indices);
    } else if (shape == ColliderShape::Sphere) {
        float d = radius * 2;
        AppendMesh(*PrimitiveMesh("sphere"), t, {d, d, d}, center, Quaternion::identity(), vertices, indices);
    } else if (shape == ColliderShape::Capsule) {
        // The primitive capsule is 2 high with radius 0.5 along Y.
        float h = std::max(height, radius * 2);
        // Turns the Y axis onto X or Z. Its sign is irrelevant because both ends of a capsule are
        // alike.
        Quaternion axis = direction == 0   ? Quaternion::AngleAxis(90, Vector3::forward())
                          : direction == 2 ? Quaternion::AngleAxis(90, Vector3::right())
                                           : Quaternion::identity();
        // Scaling comes before the rotation, so the length belongs on Y for each direction.
        AppendMesh(*PrimitiveMesh("capsule"), t, {radius * 2, h / 2, radius * 2}, center, axis, vertices, indices);
    } else if (const TriangleMesh* m = PrimitiveMesh(mesh)) {
        // `size` is not applied to mesh shapes, and an unknown mesh name appends nothing.
        AppendMesh(*m, t, Vector3::one(), center, Quaternion::identity(), vertices, indices);
    }
}

}  // namespace hush
