#pragma once
// A collision shape on an object: box, sphere, capsule, or a triangle mesh made from a primitive.
// Scene section "collider". Without a Rigidbody on the object (or above it) the collider is static;
// static and kinematic colliders follow their transform when behaviours move the object. While it is
// enabled (and its object active) it is part of the PhysicsWorld; disabling it takes it out at once,
// without exit callbacks. A change of a shape field (shape, size, center, radius, height, direction,
// mesh, trigger), by code or through the registry, takes effect at the next fixed step; Refresh does
// it at once.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/EnumNames.h"
#include "platform/math/Quaternion.h"

class btCollisionShape;
class btRigidBody;

namespace hush {

class PhysicsWorld;
class Rigidbody;

enum class BodyKind { Static, Kinematic, Dynamic };

enum class ColliderShape { Box, Sphere, Capsule, Mesh };
template <>
struct EnumNames<ColliderShape> {
    static constexpr std::array<const char*, 4> names{"box", "sphere", "capsule", "mesh"};
};

class Collider : public Behaviour {
public:
    Collider();
    ~Collider() override;
    void OnEnable() override;
    void OnDisable() override;
    std::string ValidateSceneValues() const override;

    ColliderShape shape = ColliderShape::Box;  // scene files: "box" | "sphere" | "capsule" | "mesh"
    Vector3 size{1, 1, 1};      // box edge lengths, in the object's local frame
    Vector3 center{};           // local offset of the shape from the object's origin
    float radius = 0.5f;        // sphere and capsule
    float height = 2.0f;        // capsule, end to end (never less than 2 × radius)
    int direction = 1;          // capsule axis: 0 = X, 1 = Y, 2 = Z
    bool trigger = false;       // a volume that reports enter/exit and stops nothing
    std::string mesh = "box";   // the primitive of a "mesh" collider

    bool isTrigger() const { return trigger; }
    // Switches between trigger and solid at run time.
    void SetTrigger(bool value);
    // The rigid body this collider moves with (on its object or an ancestor), or nullptr.
    Rigidbody* attachedRigidbody() const;
    BodyKind kind() const { return kind_; }
    // World-space bounding box of the shape (as of the last physics sync).
    void GetWorldBounds(Vector3& min, Vector3& max) const;
    // The shape as world-space triangles (curved shapes coarsely), appended for the navmesh build.
    void AppendWorldTriangles(std::vector<float>& vertices, std::vector<int>& indices) const;
    // Rebuilds the shape and body after a change of a shape field at run time.
    void Refresh();

    // ---- used by the physics module ----
    btRigidBody* body() const { return body_.get(); }
    bool inWorld() const { return world_ != nullptr; }

protected:
    // Character bodies move only through their transform, never by forces.
    virtual bool forceKinematic() const { return false; }
    // The body's rotation for an object rotation (character bodies stay upright).
    virtual Quaternion BodyRotation(Quaternion objectRotation) const { return objectRotation; }

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    friend class CharacterBody;
    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btRigidBody> body_;
    BodyKind kind_ = BodyKind::Static;
    Rigidbody* rigidbody_ = nullptr;  // set while in the world
    bool primary_ = false;            // this collider is the one the rigid body simulates
    bool moved_ = false;              // its transform changed since the last sync: listed in the world
    // The shape fields the body was built from.
    struct ShapeValues {
        ColliderShape shape = ColliderShape::Box;
        std::string mesh;
        Vector3 size, center;
        float radius = 0, height = 0;
        int direction = 0;
        bool trigger = false;
    };
    bool ShapeChanged() const {
        const ShapeValues& s = builtShape_;
        return size != s.size || center != s.center || radius != s.radius || height != s.height ||
               direction != s.direction || trigger != s.trigger || shape != s.shape ||
               (shape == ColliderShape::Mesh && mesh != s.mesh);
    }
    ShapeValues builtShape_;
    // Pose last written to or read from the transform, and the transform stamp it was taken at.
    std::uint64_t syncedStamp_ = 0;
    Vector3 syncedPosition_{};
    Quaternion syncedRotation_{};
    Vector3 syncedScale_{1, 1, 1};
    Vector3 scaledCenter_{};
};

}  // namespace hush
