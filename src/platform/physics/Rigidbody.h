#pragma once
// Makes the object's first collider a simulated body: dynamic (moved by gravity, forces and contacts,
// its pose written back to the transform after each fixed step) or kinematic (moved by its transform,
// pushing dynamic bodies). Scene section "rigidbody". Other colliders on the object and its children
// ride along with the transform and never collide with the body itself.
#include "platform/core/Behaviour.h"
#include "platform/math/Quaternion.h"

namespace hush {

class Collider;

enum class ForceMode {
    Force,           // newtons, applied over the next fixed step
    Acceleration,    // m/s², applied over the next fixed step, mass ignored
    Impulse,         // N·s, at once
    VelocityChange,  // m/s, at once, mass ignored
};

class Rigidbody : public Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
    std::string ValidateSceneValues() const override;

    float mass = 1.0f;
    bool useGravity = true;
    float drag = 0.0f;          // linear: velocity loses drag × dt of itself per step
    float angularDrag = 0.05f;
    bool freezeRotation = false;

    bool isKinematic() const { return isKinematic_; }
    // Switching at run time keeps the pose; a body turned dynamic starts at rest.
    void SetKinematic(bool kinematic);
    Vector3 velocity() const;
    void SetVelocity(Vector3 v);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 v);
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    // Moves the object (and its body) to a pose; a kinematic body pushes what is in its way.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);
    bool IsSleeping() const;
    void WakeUp();
    // The collider this body simulates, or nullptr while there is none in the world.
    Collider* collider() const;

private:
    friend class PhysicsWorld;
    void RebuildColliders();
    bool isKinematic_ = false;
    bool off_ = false;  // set while OnDisable takes the body apart
    Vector3 pendingVelocity_{};  // kept while the body is not in the world
};

}  // namespace hush
