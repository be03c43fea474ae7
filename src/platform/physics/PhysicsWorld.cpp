/*
 * Runs a Bullet world in step with the engine's transforms and answers ray, sphere and overlap
 * queries on it. Each collider owns a body and a shape that Add builds and Remove takes down. A
 * fixed step pushes changed transforms into Bullet, steps it, writes dynamic poses back, then
 * turns the difference between two sorted pair lists into events. Rebuilding reorders colliders_,
 * so it is queued in rebuilds_ and done by FlushRebuilds after the loops. Queries sync first when
 * moved_ or rebuilds_ holds anything, and their callbacks share the filter in QueryMayHit.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <mutex>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <LinearMath/btAlignedAllocator.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/core/Log.h"
#include "platform/physics/BulletBridge.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PrimitiveGeometry.h"
#include "platform/physics/Rigidbody.h"

namespace hush {

namespace {

// A contact closer than this counts as touching (Bullet keeps points up to its breaking threshold apart).
constexpr btScalar kTouching = 0.001f;

// Static pairs are filtered by group; the parts of one rigid body never meet each other, nor do layers
// that the collision matrix keeps apart.
struct PairFilter : btOverlapFilterCallback {
    // Bullet asks this when two boxes start to overlap, before it makes the pair, so a false here
    // spares the narrow-phase work. The group test comes first because it needs no collider.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        Collider* a = ColliderOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        Collider* b = ColliderOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        // An object that carries no collider has no layer or rigid body to check, so the group
        // masks alone decide.
        if (!a || !b) return true;
        if (&a->gameObject() == &b->gameObject()) return false;
        if (!Layers::Collide(a->gameObject().layer, b->gameObject().layer)) return false;
        Rigidbody* ra = a->attachedRigidbody();
        // The null test matters: two colliders without a rigid body would otherwise compare equal
        // as null and never meet.
        return !ra || ra != b->attachedRigidbody();
    }
};

// An object without a collider is refused whatever the mask, since it has no layer to look up.
bool LayerAllowed(const btCollisionObject* o, LayerMask mask) {
    const Collider* c = ColliderOf(o);
    return c && mask.Contains(c->gameObject().layer);
}

// Other settings than Collide and UseGlobal give false. A query calls this once while building its
// callback, so one answer holds for the whole query.
bool HitsTriggers(QueryTriggers t) {
    return t == QueryTriggers::Collide || (t == QueryTriggers::UseGlobal && Physics::queriesHitTriggers);
}

// The layer mask and the trigger setting of a query, for every kind of query callback.
bool QueryMayHit(const btBroadphaseProxy* proxy, LayerMask mask, bool triggers) {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!triggers && IsTriggerObject(o)) return false;
    return LayerAllowed(o, mask);
}

class RayCallback : public btCollisionWorld::ClosestRayResultCallback {
public:
    RayCallback(const btVector3& from, const btVector3& to, LayerMask mask, bool triggers)
        : ClosestRayResultCallback(from, to), mask_(mask), triggers_(triggers), dir_(to - from) {
        // Makes Bullet drop the back faces of triangle meshes; the test in addSingleResult covers
        // the other shapes as well.
        m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
        // Queries take the group and mask of a moving body, so they pass Bullet's group filter
        // like one.
        m_collisionFilterGroup = kGroupMoving;
        m_collisionFilterMask = kMaskMoving;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // m_closestHitFraction shrinks as hits are accepted and is read afresh on each call, so
        // the last test is given only the part of the ray that can still yield a nearer hit.
        return QueryMayHit(proxy, mask_, triggers_) && ClosestRayResultCallback::needsCollision(proxy) &&
               MayMeetWithin(static_cast<const btCollisionObject*>(proxy->m_clientObject), m_rayFromWorld, m_rayToWorld,
                             CastSize{}, m_closestHitFraction);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // The normal arrives in world or object space, but dir_ is in world space, so it is turned
        // there before the dot product. Only the sign is used, so dir_ needs no normalizing.
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Back faces and shapes the ray starts in are not hits.
        if (n.dot(dir_) >= 0 || r.m_hitFraction <= 0) return m_closestHitFraction;
        // The base class records the hit and lowers m_closestHitFraction. The early return above
        // hands back the current fraction instead, so a rejected hit neither shortens the ray nor
        // hides what lies behind it.
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }

private:
    LayerMask mask_;
    bool triggers_;
    btVector3 dir_;
};

class CastCallback : public btCollisionWorld::ClosestConvexResultCallback {
public:
    CastCallback(const btVector3& from, const btVector3& to, LayerMask mask, bool triggers, btScalar radius)
        : ClosestConvexResultCallback(from, to), mask_(mask), triggers_(triggers) {
        // Rays pass an empty CastSize to MayMeetWithin; a swept sphere has to tell its radius.
        size_.radius = radius;
        m_collisionFilterGroup = kGroupMoving;
        m_collisionFilterMask = kMaskMoving;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return QueryMayHit(proxy, mask_, triggers_) && ClosestConvexResultCallback::needsCollision(proxy) &&
               MayMeetWithin(static_cast<const btCollisionObject*>(proxy->m_clientObject), m_convexFromWorld,
                             m_convexToWorld, size_, m_closestHitFraction);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // Returning the unchanged fraction lets the sweep go on, so a sphere that starts inside
        // one collider can still hit the next.
        if (r.m_hitFraction <= 0) return m_closestHitFraction;  // overlapping at the start
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }

private:
    LayerMask mask_;
    bool triggers_;
    CastSize size_;
};

class OverlapCallback : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCallback(std::vector<Collider*>& out, LayerMask mask, bool triggers) : out_(out), mask_(mask), triggers_(triggers) {
        m_collisionFilterGroup = kGroupMoving;
        m_collisionFilterMask = kMaskMoving;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return QueryMayHit(proxy, mask_, triggers_) && ContactResultCallback::needsCollision(proxy);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // Bullet also reports points of shapes that are near but apart: a point at distance 0.0005
        // counts, one at 0.01 does not.
        if (cp.getDistance() > kTouching) return 0;
        // The probe may come as either side, so the found collider is on whichever side is not the
        // probe.
        const btCollisionObject* other = a->getCollisionObject() == probe ? b->getCollisionObject() : a->getCollisionObject();
        Collider* c = ColliderOf(other);
        // One collider can yield several contact points, so the list is searched to keep it in
        // there once.
        if (c && std::find(out_.begin(), out_.end(), c) == out_.end()) out_.push_back(c);
        return 0;
    }
    // Set by OverlapSphere before the test; addSingleResult needs it to tell the two sides apart.
    const btCollisionObject* probe = nullptr;

private:
    std::vector<Collider*>& out_;
    LayerMask mask_;
    bool triggers_;
};

// Per-second linear drag as Bullet's damping factor for one 50 Hz step.
btScalar DampingOf(float drag) {
    if (drag <= 0) return 0;
    const float dt = 0.02f;
    // Bullet multiplies velocity by (1 - damping) to the power of the step time. One step should
    // keep 1 / (1 + drag * dt), so that factor is raised to 1 / dt = 50 to cancel Bullet's
    // exponent. With drag 1 a step keeps 1 / 1.02 = 0.980, which over 50 steps is about 0.37,
    // giving a damping of about 0.63.
    float keep = std::pow(1.0f / (1.0f + drag * dt), 1.0f / dt);
    return std::clamp(1.0f - keep, 0.0f, 1.0f);
}

btScalar MinAbs(Vector3 v) { return std::min({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }
btScalar MaxAbs(Vector3 v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

// Bullet's small blocks (broadphase tree nodes that a moving body's box leaves and takes again, pair-cache
// entries) come and go as bodies move. They go back to a free list of their size instead of the heap, so a
// steady frame allocates nothing; the lists hold at most what the busiest moment needed. Installed before
// Bullet's first allocation and never changed, so every block Bullet frees is one of ours.
class BulletBlocks {
public:
    // The static puts the hooks in once, however many worlds are made. A later swap would hand
    // Free blocks without the header it reads.
    static void Install() {
        static const bool installed = [] {
            btAlignedAllocSetCustom(&Allocate, &Free);
            return true;
        }();
        (void)installed;
    }

private:
    // Sizes are rounded up to multiples of kGrain, and each multiple is a class with its own list.
    // The header in front of a block stores its class; at 16 bytes it leaves the 16-byte alignment
    // of the address unchanged.
    static constexpr std::size_t kGrain = 16, kHeader = 16, kMaxPooled = 1024;
    // 1024 / 16 + 1 = 65, so pooled classes run from 0 to 64 and 65 is one past the end of the
    // lists.
    static constexpr std::size_t kLarge = kMaxPooled / kGrain + 1;  // the class of blocks not pooled
    struct Lists {
        std::mutex mutex;
        std::array<void*, kLarge> free{};  // each free block's first word links to the next
    };
    static Lists& Pool() {
        static Lists* lists = new Lists();  // never destroyed: Bullet objects may outlive static teardown
        return *lists;
    }
    static void* Allocate(std::size_t size) {
        // A request of 100 bytes gives (100 + 15) / 16 = 7, the class of blocks with 112 usable
        // bytes.
        const std::size_t cls = size <= kMaxPooled ? (size + kGrain - 1) / kGrain : kLarge;
        void* block = nullptr;
        if (cls < kLarge) {
            Lists& pool = Pool();
            std::lock_guard lock(pool.mutex);
            // Taking the head and moving on to its link happen under one lock; done apart, two
            // threads could take the same block.
            if ((block = pool.free[cls])) pool.free[cls] = *static_cast<void**>(block);
        }
        // Reached when the list is empty or the block is large. A pooled block gets the full size
        // of its class, not the size asked for, because a later request of that class may be
        // bigger.
        if (!block) block = std::malloc(kHeader + (cls < kLarge ? cls * kGrain : size));
        // A failed malloc returns before the header is written. The class is then written for
        // reused blocks too, because the free-list link lay in the same word.
        if (!block) return nullptr;
        *static_cast<std::size_t*>(block) = cls;
        return static_cast<char*>(block) + kHeader;
    }
    static void Free(void* memory) {
        if (!memory) return;
        void* block = static_cast<char*>(memory) - kHeader;
        // Has to be read before the link is stored below, as both use the first word of the block.
        const std::size_t cls = *static_cast<std::size_t*>(block);
        if (cls >= kLarge) return std::free(block);
        Lists& pool = Pool();
        std::lock_guard lock(pool.mutex);
        *static_cast<void**>(block) = pool.free[cls];
        pool.free[cls] = block;
    }
};

}  // namespace

// Members are built in order and destroyed in reverse. The world keeps pointers to the dispatcher,
// broadphase and solver, so it has to come after them and go before them.
struct PhysicsWorld::Bullet {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
    btSphereShape probeSphere{1};
    // Placed by OverlapSphere and handed to contactTest directly. It is never added to the world,
    // so nothing collides with it during a step.
    btCollisionObject probe;
};

bool Physics::queriesHitTriggers = true;

namespace {
// A watched transform changed: every collider on it and below it is listed as moved in its world.
void ListMoved(Transform& t) {
    // Two tests cut the walk short: components are searched only on a transform that is itself
    // watched, and a child is entered only when it reports something watched below.
    if (t.watchedHere() > 0)
        for (const auto& component : t.gameObject().components())
            if (auto* c = dynamic_cast<Collider*>(component.get())) PhysicsWorld::Moved(*c);
    for (Transform* child : t.children())
        if (child->watchedBelow() > 0) ListMoved(*child);
}
}  // namespace

// The comma expression puts BulletBlocks in place before the Bullet members are made, since their
// constructors already allocate.
PhysicsWorld::PhysicsWorld() : bt_((BulletBlocks::Install(), std::make_unique<Bullet>())) {
    // One static hook serves every world, because Moved finds the right one through the collider's
    // own world_.
    Transform::onWatchedMoved = &ListMoved;
    world_ = &bt_->world;
    world_->setGravity(btVector3(0, -9.81f, 0));
    // With this off, a step refreshes the boxes of active bodies only, so SyncBody has to update
    // the box of a body it moves.
    world_->setForceUpdateAllAabbs(false);
    world_->getPairCache()->setOverlapFilterCallback(&bt_->filter);
    bt_->probe.setCollisionShape(&bt_->probeSphere);
    colliders_.reserve(256);
    pairs_.reserve(256);
    scratch_.reserve(256);
    events_.reserve(64);
}

PhysicsWorld::~PhysicsWorld() {
    // Colliders still registered (an engine torn down without a scene unload) let go of the world.
    for (Collider* c : std::vector<Collider*>(colliders_)) Remove(*c);
}

Vector3 PhysicsWorld::gravity() const { return FromBt(world_->getGravity()); }
void PhysicsWorld::SetGravity(Vector3 g) {
    world_->setGravity(ToBt(g));
    // Bullet's own setGravity passes sleeping bodies by, so dynamic bodies that use gravity get
    // the value here and are woken to feel it.
    for (Collider* c : colliders_)
        if (c->kind_ == BodyKind::Dynamic && c->rigidbody_ && c->rigidbody_->useGravity) {
            c->body_->setGravity(ToBt(g));
            c->body_->activate(true);
        }
}

// Builds the triangle tree of a primitive on the first request and keeps it by name, unscaled, so
// differently scaled colliders can share it. An unknown name gives null. The shape stays owned by
// meshes_; callers must not delete it.
btBvhTriangleMeshShape* PhysicsWorld::SharedMesh(const std::string& primitive) {
    auto it = meshes_.find(primitive);
    if (it != meshes_.end()) return it->second.get();
    const TriangleMesh* m = PrimitiveMesh(primitive);
    if (!m) return nullptr;
    auto* mesh = new btTriangleMesh();
    // Three indices make a triangle and a remainder is dropped, so 7 indices give two triangles.
    for (size_t i = 0; i + 2 < m->indices.size(); i += 3)
        mesh->addTriangle(ToBt(m->vertices[static_cast<size_t>(m->indices[i])]),
                          ToBt(m->vertices[static_cast<size_t>(m->indices[i + 1])]),
                          ToBt(m->vertices[static_cast<size_t>(m->indices[i + 2])]));
    // The shape refers to the triangle data without owning it, so the world keeps it.
    // meshInterfaces_ is declared before meshes_ and is therefore destroyed after the shapes.
    meshInterfaces_.emplace_back(mesh);
    auto shape = std::make_unique<btBvhTriangleMeshShape>(mesh, true);
    btBvhTriangleMeshShape* raw = shape.get();
    meshes_[primitive] = std::move(shape);
    return raw;
}

// Builds shape and body from the current fields and transform, then records those values so that
// later syncs can tell what changed. A collider already in a world is left as it is, so applying a
// change takes Rebuild.
void PhysicsWorld::Add(Collider& c) {
    if (c.world_) return;
    GameObject& o = c.gameObject();
    const Vector3 scale = o.transform.lossyScale();
    const Vector3 position = o.transform.position();
    const Quaternion rotation = o.transform.rotation();

    // What kind of body: see Rigidbody.h for the rules.
    Rigidbody* rb = o.GetComponentInParent<Rigidbody>();
    // A rigid body that is disabled, inactive or has off_ set counts as absent, and its colliders
    // become static unless they are forced kinematic.
    if (rb && !(rb->enabled() && rb->gameObject().activeInHierarchy() && !rb->off_)) rb = nullptr;
    bool primary = false;
    // One collider carries the simulated body: the first in component order that is enabled and
    // not forced kinematic. With an enabled box and sphere on the rigid body's own object, in that
    // order, the box is primary and the sphere follows it as a kinematic rider.
    if (rb && &rb->gameObject() == &o) {
        for (const auto& comp : o.components())
            if (auto* first = dynamic_cast<Collider*>(comp.get()); first && !first->forceKinematic() && first->enabled()) {
                primary = first == &c;
                break;
            }
    }
    BodyKind kind = BodyKind::Static;
    if (c.forceKinematic()) kind = BodyKind::Kinematic;
    else if (primary) kind = rb->isKinematic() ? BodyKind::Kinematic : BodyKind::Dynamic;
    else if (rb) kind = BodyKind::Kinematic;

    // The shape, with the object's scale baked in.
    std::unique_ptr<btCollisionShape> shape;
    if (c.shape == ColliderShape::Sphere) {
        // A sphere cannot be stretched, so the largest scale factor counts: radius 0.5 at scale
        // (1, 2, -3) gives 1.5.
        shape = std::make_unique<btSphereShape>(std::max(1e-3f, c.radius * MaxAbs(scale)));
    } else if (c.shape == ColliderShape::Capsule) {
        int axis = std::clamp(c.direction, 0, 2);
        float along = std::fabs(scale[axis]);
        float across = std::max(std::fabs(scale[(axis + 1) % 3]), std::fabs(scale[(axis + 2) % 3]));
        float r = std::max(1e-3f, c.radius * across);
        // Bullet's capsule height leaves out the two caps. For height 2, radius 0.5, direction 1
        // and scale (1, 2, 3), along is 2 and across 3, so r is 1.5 and the cylinder 4 - 3 = 1. A
        // capsule shorter than its caps ends up as a sphere.
        float cylinder = std::max(0.0f, c.height * along - 2 * r);
        if (axis == 0) shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
        else if (axis == 2) shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
        else shape = std::make_unique<btCapsuleShape>(r, cylinder);
    } else if (c.shape == ColliderShape::Mesh && PrimitiveMesh(c.mesh)) {
        // Bullet's triangle tree shapes are not meant for dynamic bodies, so a dynamic collider
        // gets the convex hull of the points, which fills in hollows. The other kinds share the
        // tree and add only their scale.
        if (kind == BodyKind::Dynamic) {
            auto hull = std::make_unique<btConvexHullShape>();
            // Passing false puts off the box update, which recalcLocalAabb then does once for all
            // points.
            for (Vector3 v : PrimitiveMesh(c.mesh)->vertices) hull->addPoint(ToBt(Vector3::Scale(v, scale)), false);
            hull->recalcLocalAabb();
            shape = std::move(hull);
        } else {
            shape = std::make_unique<btScaledBvhTriangleMeshShape>(SharedMesh(c.mesh), ToBt(scale));
        }
    } else {
        // A mesh collider whose primitive is unknown also lands here and becomes a box of its
        // size.
        Vector3 half = Vector3::Scale(c.size, scale) * 0.5f;
        half = {std::max(std::fabs(half.x), 1e-3f), std::max(std::fabs(half.y), 1e-3f), std::max(std::fabs(half.z), 1e-3f)};
        auto box = std::make_unique<btBoxShape>(ToBt(half));
        // The margin must not swallow a thin box: a smallest half extent of 0.02 gives 0.01, while
        // 0.5 would give 0.25 and is held at 0.04.
        box->setMargin(std::min<btScalar>(0.04f, MinAbs(half) * 0.5f));
        shape = std::move(box);
    }

    // The body sits at the shape's center, not at the object's origin. This offset is added here
    // and in SyncBody and subtracted in WriteBack, so the three must agree.
    c.scaledCenter_ = Vector3::Scale(c.center, scale);
    // Mass 0 tells Bullet that forces do not move the body, which holds for static and kinematic
    // ones.
    btScalar mass = 0;
    btVector3 inertia(0, 0, 0);
    if (kind == BodyKind::Dynamic) {
        mass = std::max(rb->mass, 1e-4f);
        shape->calculateLocalInertia(mass, inertia);
    }
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
    const Quaternion bodyRotation = c.BodyRotation(rotation);
    info.m_startWorldTransform = Pose(position + bodyRotation * c.scaledCenter_, bodyRotation);
    info.m_friction = 0.6f;
    auto body = std::make_unique<btRigidBody>(info);
    body->setUserPointer(&c);
    int flags = body->getCollisionFlags();
    if (kind == BodyKind::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    // Such a body still gets contact points but pushes nothing, so CollectPairs finds trigger
    // pairs in the same way as solid ones.
    if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body->setCollisionFlags(flags);
    // If a kinematic body fell asleep, Bullet would stop looking for contacts between it and other
    // bodies at rest.
    if (kind == BodyKind::Kinematic) body->setActivationState(DISABLE_DEACTIVATION);
    if (kind == BodyKind::Dynamic) {
        body->setDamping(DampingOf(rb->drag), DampingOf(rb->angularDrag));
        if (rb->freezeRotation) body->setAngularFactor(0);
        // Must be set before addRigidBody, which otherwise gives the body the world's gravity.
        if (!rb->useGravity) body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        // Small, fast bodies (thrown things) are swept so they do not pass through thin walls.
        btVector3 lo, hi;
        shape->getAabb(btTransform::getIdentity(), lo, hi);
        btScalar extent = (hi - lo).minAxis() >= 0 ? std::min({hi.x() - lo.x(), hi.y() - lo.y(), hi.z() - lo.z()}) : 0;
        // Sweeping starts when one step moves the body more than half its thinnest extent. A cube
        // 0.2 wide is swept beyond 0.1 per step, with a sphere of radius 0.08 that fits inside it.
        body->setCcdMotionThreshold(extent * 0.5f);
        body->setCcdSweptSphereRadius(extent * 0.4f);
    }
    const bool isStatic = kind == BodyKind::Static;
    world_->addRigidBody(body.get(), isStatic ? kGroupStatic : kGroupMoving, isStatic ? kMaskStatic : kMaskMoving);
    if (kind == BodyKind::Dynamic) {
        if (!rb->useGravity) body->setGravity(btVector3(0, 0, 0));
        // Remove saves the velocity in pendingVelocity_, so a rebuilt body goes on with the linear
        // speed it had.
        body->setLinearVelocity(ToBt(rb->pendingVelocity_));
    }

    c.shape_ = std::move(shape);
    c.body_ = std::move(body);
    c.kind_ = kind;
    c.rigidbody_ = rb;
    c.primary_ = primary;
    c.world_ = this;
    c.syncedPosition_ = position;
    c.syncedRotation_ = rotation;
    c.syncedScale_ = scale;
    // Marks the transform as synced up to this stamp, so SyncBody returns early until something
    // moves.
    c.syncedStamp_ = Transform::CurrentStamp();
    c.builtShape_ = {c.shape, c.mesh, c.size, c.center, c.radius, c.height, c.direction, c.trigger};
    colliders_.push_back(&c);
    // Remove undoes this with Watch(-1), so the two must stay paired.
    c.transform().Watch(+1);
}

void PhysicsWorld::Remove(Collider& c) {
    // A collider of another world or of none is left alone, so a second call does nothing.
    if (c.world_ != this) return;
    if (c.kind_ == BodyKind::Dynamic && c.rigidbody_) c.rigidbody_->pendingVelocity_ = FromBt(c.body_->getLinearVelocity());
    world_->removeRigidBody(c.body_.get());
    // The body goes first, since it holds a plain pointer to the shape.
    c.body_.reset();
    c.shape_.reset();
    c.world_ = nullptr;
    c.rigidbody_ = nullptr;
    c.primary_ = false;
    std::erase(colliders_, &c);
    c.transform().Watch(-1);
    if (c.moved_) std::erase(moved_, &c);
    c.moved_ = false;
    // Erases every entry, so a collider queued twice by the shape check and the move check is
    // rebuilt once.
    std::erase(rebuilds_, &c);
    // Pairs hold plain pointers, so those naming this collider must go with it. They leave without
    // an exit event, and a rebuilt collider that still touches something starts its pairs anew.
    std::erase_if(pairs_, [&c](const Pair& p) { return p.a == &c || p.b == &c; });
}

void PhysicsWorld::Rebuild(Collider& c) {
    if (c.world_ != this) return;
    // Remove clears world_, without which Add would return at once. The collider ends up last in
    // colliders_, so this must not run inside a loop over that list.
    Remove(c);
    Add(c);
}

void PhysicsWorld::SyncOne(Collider& c) {
    if (c.world_ != this) return;
    SyncBody(c);
    // SyncBody only queues a rebuild, so it is carried out here, along with others already
    // waiting.
    FlushRebuilds();
}

void PhysicsWorld::FlushRebuilds() {
    while (!rebuilds_.empty()) {
        // Taken out before the call, because Rebuild itself erases from rebuilds_ and no iterator
        // into it would survive.
        Collider* c = rebuilds_.back();
        rebuilds_.pop_back();
        Rebuild(*c);
    }
}

void PhysicsWorld::SyncBody(Collider& c) {
    const Transform& t = c.transform();
    if (c.ShapeChanged()) {
        rebuilds_.push_back(&c);  // a new shape; done after the sweep over every collider
        return;
    }
    // Nothing on the way up to the root moved since the last sync: nothing to do.
    if (t.WorldStamp() <= c.syncedStamp_) return;
    // Scale is baked into the shape, so a new scale needs a new body and not just a new pose.
    if (t.lossyScale() != c.syncedScale_) {
        rebuilds_.push_back(&c);
        return;
    }
    const Vector3 p = t.position();
    const Quaternion r = t.rotation();
    // Stored before the poses are compared, so a change that ends in the same pose is not looked
    // at again.
    c.syncedStamp_ = Transform::CurrentStamp();
    if (p == c.syncedPosition_ && r == c.syncedRotation_) return;
    btRigidBody& body = *c.body_;
    const Quaternion br = c.BodyRotation(r);
    const btTransform pose = Pose(p + br * c.scaledCenter_, br);
    body.setWorldTransform(pose);
    // Kinematic bodies keep their previous interpolation pose: Bullet derives their velocity from it.
    if (c.kind_ != BodyKind::Kinematic) body.setInterpolationWorldTransform(pose);
    // A sleeping body put in mid-air would otherwise hang there.
    if (c.kind_ == BodyKind::Dynamic) body.activate(true);
    // A query can come before the next step, and a step does not refresh static bodies, so the
    // broadphase box is updated now.
    world_->updateSingleAabb(&body);
    c.syncedPosition_ = p;
    c.syncedRotation_ = r;
}

void PhysicsWorld::WriteBack(Collider& c) {
    btRigidBody& body = *c.body_;
    // A sleeping body is not moved by the step, so its transform needs no write.
    if (!body.isActive()) return;
    const btTransform& pose = body.getWorldTransform();
    Quaternion r = FromBt(pose.getRotation());
    Transform& t = c.transform();
    t.SetRotation(r);
    // Reverses the pose built in Add: with a scaled center of (0, 2, 0), no rotation and the body
    // at height 5, the object goes to height 3.
    t.SetPosition(FromBt(pose.getOrigin()) - r * c.scaledCenter_);
    // Read back from the transform, since these are the values SyncBody compares. With the stamp
    // they keep Bullet's own motion from being taken for a move made by a behaviour.
    c.syncedPosition_ = t.position();
    c.syncedRotation_ = t.rotation();
    c.syncedStamp_ = Transform::CurrentStamp();
}

void PhysicsWorld::Moved(Collider& c) {
    // The flag keeps a collider in the list once, however often it moves between syncs.
    if (c.moved_ || !c.world_) return;
    c.moved_ = true;
    c.world_->moved_.push_back(&c);
}

void PhysicsWorld::SyncTransforms() {
    // Shape fields are plain values that code may change at any time: looked at here, once a step.
    for (size_t i = 0; i < colliders_.size(); ++i)
        if (colliders_[i]->ShapeChanged()) rebuilds_.push_back(colliders_[i]);
    SyncMoved();
    ++syncCount_;
}

void PhysicsWorld::SyncMoved() {
    // A new round first: a collider moved by a sync (a rebuild) or after it is listed again.
    Transform::NextWatchRound();
    for (size_t i = 0; i < moved_.size(); ++i) {
        Collider& c = *moved_[i];
        c.moved_ = false;
        SyncBody(c);
    }
    // Emptied before the rebuilds, so a collider listed while they run is kept for the next sync.
    moved_.clear();
    FlushRebuilds();
}

void PhysicsWorld::FixedStep(float dt) {
    SyncTransforms();
    // Zero substeps makes Bullet advance by exactly dt at once, without its own time accumulator.
    world_->stepSimulation(dt, 0);
    for (size_t i = 0; i < colliders_.size(); ++i)
        if (colliders_[i]->kind_ == BodyKind::Dynamic) WriteBack(*colliders_[i]);
    // Riders of dynamic bodies follow them within the same step.
    for (size_t i = 0; i < colliders_.size(); ++i)
        if (colliders_[i]->kind_ == BodyKind::Kinematic && colliders_[i]->rigidbody_ && !colliders_[i]->primary_)
            SyncBody(*colliders_[i]);
    FlushRebuilds();
    CollectPairs();

    delivering_ = true;
    for (size_t i = 0; i < events_.size(); ++i) {
        // Events name objects and not colliders, so a behaviour that removes a collider leaves no
        // dangling collider pointer in the queue.
        const Event e = events_[i];
        Deliver(*e.a, *e.b, e.type);
        Deliver(*e.b, *e.a, e.type);
    }
    delivering_ = false;
    events_.clear();
}

void PhysicsWorld::CollectPairs() {
    scratch_.clear();
    btDispatcher& d = *world_->getDispatcher();
    for (int i = 0, n = d.getNumManifolds(); i < n; ++i) {
        btPersistentManifold* m = d.getManifoldByIndexInternal(i);
        bool touching = false;
        for (int j = 0; j < m->getNumContacts() && !touching; ++j) touching = m->getContactPoint(j).getDistance() <= kTouching;
        if (!touching) continue;
        Collider* a = ColliderOf(m->getBody0());
        Collider* b = ColliderOf(m->getBody1());
        if (!a || !b) continue;
        // The broadphase keeps pairs it made before an object changed layer or the matrix changed.
        if (!Layers::Collide(a->gameObject().layer, b->gameObject().layer)) continue;
        // Bullet may name the two bodies in either order. Sorting them by address makes (A, B) and
        // (B, A) the same entry, which unique and the merge with the last step rely on.
        if (b < a) std::swap(a, b);
        scratch_.push_back({a, b, a->trigger || b->trigger});
    }
    std::sort(scratch_.begin(), scratch_.end());
    scratch_.erase(std::unique(scratch_.begin(), scratch_.end()), scratch_.end());

    // Both lists are sorted: one merge finds the pairs that began and the ones that ended.
    size_t i = 0, j = 0;
    // If the last step had AB and CD and this one has AB and EF, sorted in that order, AB advances
    // both lists silently, CD is smaller than EF and has ended, and EF is left over and has begun.
    while (i < scratch_.size() || j < pairs_.size()) {
        if (j == pairs_.size() || (i < scratch_.size() && scratch_[i] < pairs_[j])) {
            const Pair& p = scratch_[i++];
            events_.push_back({p.trigger ? Event::TriggerEnter : Event::CollisionEnter, &p.a->gameObject(), &p.b->gameObject()});
        } else if (i == scratch_.size() || pairs_[j] < scratch_[i]) {
            const Pair& p = pairs_[j++];
            // Only trigger pairs report their end; a solid pair just drops out.
            if (p.trigger) events_.push_back({Event::TriggerExit, &p.a->gameObject(), &p.b->gameObject()});
        } else {
            ++i;
            ++j;
        }
    }
    // The new list becomes the last step's, and the old storage is reused by the next call, which
    // clears it first.
    std::swap(pairs_, scratch_);
}

void PhysicsWorld::Deliver(GameObject& target, GameObject& other, Event::Type type) {
    // Checked at each delivery, because a behaviour called earlier may have switched this object
    // off or destroyed it.
    if (!target.activeInHierarchy() || target.isDestroyed()) return;
    const auto& comps = target.components();
    // Goes by index, as a callback may add a component and an iterator would not survive the list
    // growing.
    for (size_t i = 0; i < comps.size(); ++i) {
        Behaviour* b = comps[i].get();
        if (!b->isActiveAndEnabled()) continue;
        switch (type) {
            case Event::TriggerEnter: b->OnTriggerEnter(other); break;
            case Event::TriggerExit: b->OnTriggerExit(other); break;
            case Event::CollisionEnter: b->OnCollisionEnter(other); break;
        }
    }
}

// ---- queries ----

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, LayerMask layerMask,
                           QueryTriggers triggers) {
    Vector3 dir = direction.normalized();
    // The negated comparison also refuses NaN. Every false return leaves hit untouched.
    if (dir == Vector3::zero() || !(maxDistance > 0)) return false;
    if (!moved_.empty() || !rebuilds_.empty()) SyncMoved();
    if (!std::isfinite(maxDistance)) {
        // An endless ray ends where the world does.
        btVector3 lo, hi;
        world_->getBroadphase()->getBroadphaseAabb(lo, hi);
        btScalar far = std::max((lo - ToBt(origin)).length(), (hi - ToBt(origin)).length());
        maxDistance = static_cast<float>(far) + 1.0f;
    }
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
    RayCallback cb(from, to, layerMask, HitsTriggers(triggers));
    world_->rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    hit.collider = ColliderOf(cb.m_collisionObject);
    hit.object = hit.collider ? &hit.collider->gameObject() : nullptr;
    hit.point = FromBt(cb.m_hitPointWorld);
    btVector3 n = cb.m_hitNormalWorld;
    // A zero normal is passed on as it is, because normalizing would divide by zero.
    hit.normal = FromBt(n.length2() > 0 ? n.normalized() : n);
    // The fraction is a share of the whole ray, so 0.25 with a maxDistance of 40 is a distance of
    // 10.
    hit.distance = static_cast<float>(cb.m_closestHitFraction) * maxDistance;
    return true;
}

bool PhysicsWorld::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                              LayerMask layerMask, QueryTriggers triggers) {
    Vector3 dir = direction.normalized();
    if (dir == Vector3::zero() || !(maxDistance > 0) || !(radius > 0)) return false;
    if (!moved_.empty() || !rebuilds_.empty()) SyncMoved();
    if (!std::isfinite(maxDistance)) {
        btVector3 lo, hi;
        world_->getBroadphase()->getBroadphaseAabb(lo, hi);
        maxDistance = static_cast<float>(std::max((lo - ToBt(origin)).length(), (hi - ToBt(origin)).length())) + radius + 1;
    }
    // SphereCast and OverlapSphere share this one sphere, so each sets the radius before use and
    // two such queries must not overlap in time.
    bt_->probeSphere.setUnscaledRadius(radius);
    btTransform from = Pose(origin, Quaternion::identity());
    btTransform to = Pose(origin + dir * maxDistance, Quaternion::identity());
    CastCallback cb(from.getOrigin(), to.getOrigin(), layerMask, HitsTriggers(triggers), radius);
    world_->convexSweepTest(&bt_->probeSphere, from, to, cb, 0);
    if (!cb.hasHit()) return false;
    hit.collider = ColliderOf(cb.m_hitCollisionObject);
    hit.object = hit.collider ? &hit.collider->gameObject() : nullptr;
    hit.point = FromBt(cb.m_hitPointWorld);
    btVector3 n = cb.m_hitNormalWorld;
    hit.normal = FromBt(n.length2() > 0 ? n.normalized() : n);
    // This is how far the sphere's center travels until contact, so hit.point can lie further from
    // the origin.
    hit.distance = static_cast<float>(cb.m_closestHitFraction) * maxDistance;
    return true;
}

int PhysicsWorld::OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& out, LayerMask layerMask,
                                QueryTriggers triggers) {
    // Earlier contents are dropped even when the radius is refused, so the returned count matches
    // the list.
    out.clear();
    if (!(radius > 0)) return 0;
    if (!moved_.empty() || !rebuilds_.empty()) SyncMoved();
    bt_->probeSphere.setUnscaledRadius(radius);
    bt_->probe.setWorldTransform(Pose(center, Quaternion::identity()));
    OverlapCallback cb(out, layerMask, HitsTriggers(triggers));
    cb.probe = &bt_->probe;
    world_->contactTest(&bt_->probe, cb);
    return static_cast<int>(out.size());
}

}  // namespace hush
