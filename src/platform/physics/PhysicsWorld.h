#pragma once
// The Bullet world of the running engine (one EngineSystem). Each fixed step it
//   1. brings static and kinematic colliders to their transforms (only those whose pose changed) and
//      takes over transforms that behaviours set on dynamic bodies;
//   2. steps Bullet once by the fixed step;
//   3. writes dynamic bodies' poses to their transforms;
//   4. compares the touching pairs with the last step's and sends OnTriggerEnter / OnTriggerExit
//      (a pair where either side is a trigger) and OnCollisionEnter (solid pairs) to every enabled
//      behaviour of both objects, each with the other's object.
// Pairs of two static colliders are never tested, nor pairs whose layers the collision matrix keeps apart
// (Layers.h). Kinematic bodies (character bodies, agents' capsules, kinematic rigid bodies) meet triggers
// and solid colliders of any kind. A collider is pushed to Bullet only when its transform changed (change
// stamps) or one of its shape fields did. The colliders whose transforms (or a parent's) changed are listed
// as they change (Transform::Watch), so a sync touches only those: every fixed step (step 1 above), which
// also looks at the shape fields of every collider, and lazily at a query when some are listed, so that a
// query sees objects where behaviours have just put them. Colliders enabled, disabled, made or destroyed
// are in or out of the world at once.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"

class btCollisionShape;
class btBvhTriangleMeshShape;
class btCollisionObject;
class btDiscreteDynamicsWorld;
class btTransform;
class btTriangleMesh;

namespace hush {

class Collider;

class PhysicsWorld : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    void FixedStep(float dt) override;

    // Brings every collider to its transform and its shape fields now, as a fixed step does.
    void SyncTransforms();

    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, LayerMask layerMask,
                 QueryTriggers triggers);
    bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                    LayerMask layerMask, QueryTriggers triggers);
    int OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& out, LayerMask layerMask,
                      QueryTriggers triggers);
    Vector3 gravity() const;
    void SetGravity(Vector3 g);

    int colliderCount() const { return static_cast<int>(colliders_.size()); }
    // Touching pairs found by the last step, and syncs that looked at every collider (for tests and tools).
    int touchingPairCount() const { return static_cast<int>(pairs_.size()); }
    std::uint64_t syncCount() const { return syncCount_; }

    // ---- used by colliders, rigid bodies and character bodies ----
    void Add(Collider& c);
    void Remove(Collider& c);
    // Remove and add again: after a change of shape, kind or trigger flag.
    void Rebuild(Collider& c);
    // Moves a static or kinematic collider's body to its transform now.
    void SyncOne(Collider& c);
    // Lists a collider of some world as moved (from the transform watch).
    static void Moved(Collider& c);
    btDiscreteDynamicsWorld& bullet() { return *world_; }
    // The unscaled triangle mesh of a primitive, shared by every mesh collider of it.
    btBvhTriangleMeshShape* SharedMesh(const std::string& primitive);

private:
    struct Pair {
        Collider* a;
        Collider* b;
        bool trigger;
        bool operator<(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
        bool operator==(const Pair& o) const { return a == o.a && b == o.b; }
    };
    struct Event {
        enum Type { TriggerEnter, TriggerExit, CollisionEnter } type;
        GameObject* a;
        GameObject* b;
    };
    struct Bullet;

    void SyncBody(Collider& c);
    void WriteBack(Collider& c);
    void CollectPairs();
    void Deliver(GameObject& target, GameObject& other, Event::Type type);
    void FlushRebuilds();
    void SyncMoved();  // the listed colliders only

    std::unique_ptr<Bullet> bt_;
    btDiscreteDynamicsWorld* world_ = nullptr;
    std::vector<Collider*> colliders_;
    std::vector<Pair> pairs_;      // sorted touching pairs of the last step
    std::vector<Pair> scratch_;
    std::vector<Event> events_;
    std::vector<std::unique_ptr<btTriangleMesh>> meshInterfaces_;
    std::map<std::string, std::unique_ptr<btBvhTriangleMeshShape>> meshes_;
    std::vector<Collider*> rebuilds_;
    std::vector<Collider*> moved_;  // whose transforms changed since the last sync
    std::uint64_t syncCount_ = 0;
    bool delivering_ = false;
};

}  // namespace hush
