/*
 * Answers closest-hit ray and shape casts against the solid objects of a Bullet world. Each cast
 * passes Bullet a callback whose needsCollision turns away the caster itself, triggers and layers
 * that do not collide, then uses MayMeetWithin as a cheap box test before the exact one. As hits
 * come in, the closest fraction shrinks and the box test rejects more of the remaining objects.
 * The winning hit is converted to a SweepHit; a miss gives a default one.
 */
#include "platform/physics/BulletBridge.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>

#include "platform/core/Layers.h"
#include "platform/physics/Collider.h"

namespace hush {

bool IsTriggerObject(const btCollisionObject* o) {
    return (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

// An object without a Collider has no layer to compare, so it meets everything.
bool LayersMeet(const btCollisionObject* a, const btCollisionObject* b) {
    const Collider* ca = ColliderOf(a);
    const Collider* cb = ColliderOf(b);
    return !ca || !cb || Layers::Collide(ca->gameObject().layer, cb->gameObject().layer);
}

// Reduces a shape to a size that encloses it about its origin. A capsule keeps its world-space
// axis, half the length between its cap centres and its radius, which is tighter than a sphere;
// the axis is that of the given pose.
CastSize CastSizeOf(const btConvexShape& shape, const btTransform& pose) {
    CastSize size;
    if (shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        size.axis = pose.getBasis().getColumn(capsule.getUpAxis());
        size.halfHeight = capsule.getHalfHeight();
        size.radius = capsule.getRadius();
    } else {
        btVector3 centre;
        shape.getBoundingSphere(centre, size.radius);
        // The sphere may sit off the origin, so the offset is added: radius 0.5 with its centre
        // 0.2 away becomes 0.7.
        size.radius += centre.length();
    }
    return size;
}

bool MayMeetWithin(const btCollisionObject* o, const btVector3& from, const btVector3& to, const CastSize& cast,
                   btScalar maxFraction) {
    constexpr btScalar kSlack = 0.01f;  // rounding; anything nearer goes to the exact test
    const btTransform& pose = o->getWorldTransform();
    btVector3 lo, hi;
    // Taken with the identity pose, so a rotated object does not get a looser box.
    o->getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 p0 = pose.invXform(from);
    const btVector3 d = pose.invXform(to) - p0;
    btScalar enter = 0, leave = 1;
    for (int i = 0; i < 3; ++i) {
        // How far the moving shape reaches along this axis of o's frame.
        const btScalar grow = btFabs(pose.getBasis().getColumn(i).dot(cast.axis)) * cast.halfHeight + cast.radius + kSlack;
        const btScalar a = lo[i] - grow, b = hi[i] + grow;
        // No movement along this axis: dividing would blow up, and the path is either outside the
        // slab throughout or not limited by it.
        if (btFabs(d[i]) < btScalar(1e-9)) {
            if (p0[i] < a || p0[i] > b) return false;
            continue;
        }
        btScalar t0 = (a - p0[i]) / d[i], t1 = (b - p0[i]) / d[i];
        // Travel towards the negative side meets the far face first.
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    // A path that starts inside the grown box has enter at 0 and so passes.
    return enter <= maxFraction;
}

namespace {

class SolidSweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SolidSweepCallback(const btVector3& from, const btVector3& to, const btCollisionObject* self, const CastSize& size)
        : ClosestConvexResultCallback(from, to), self_(self), motion_(to - from), size_(size) {
        m_collisionFilterGroup = kGroupMoving;
        m_collisionFilterMask = kMaskMoving;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // These tests come first because they are cheaper than the box test below.
        if (o == self_ || IsTriggerObject(o) || !LayersMeet(o, self_)) return false;
        return ClosestConvexResultCallback::needsCollision(proxy) &&
               MayMeetWithin(o, m_convexFromWorld, m_convexToWorld, size_, m_closestHitFraction);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Leaves the closest fraction untouched, so a shape resting on a floor can rise: motion
        // (0,1,0) against normal (0,1,0) gives 1 and is ignored. Sliding along a surface gives 0
        // and still counts.
        if (n.dot(motion_) > 0) return btScalar(1);  // a surface we are leaving
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }

private:
    const btCollisionObject* self_;
    btVector3 motion_;
    CastSize size_;
};

class SolidRayCallback : public btCollisionWorld::ClosestRayResultCallback {
public:
    SolidRayCallback(const btVector3& from, const btVector3& to, const btCollisionObject* self)
        : ClosestRayResultCallback(from, to), self_(self) {
        // Triangles hit from behind are skipped, so a ray can leave a mesh surface from its back.
        m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
        m_collisionFilterGroup = kGroupMoving;
        m_collisionFilterMask = kMaskMoving;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == self_ || IsTriggerObject(o) || !LayersMeet(o, self_)) return false;
        return ClosestRayResultCallback::needsCollision(proxy) &&
               MayMeetWithin(o, m_rayFromWorld, m_rayToWorld, CastSize{}, m_closestHitFraction);
    }

private:
    const btCollisionObject* self_;
};

SweepHit MakeHit(btScalar fraction, const btVector3& point, btVector3 normal, const btCollisionObject* object) {
    SweepHit out;
    out.hit = true;
    out.fraction = static_cast<float>(fraction);
    out.point = FromBt(point);
    // A zero normal stays zero, as normalizing it would divide by zero.
    if (normal.length2() > 0) normal.normalize();
    out.normal = FromBt(normal);
    out.collider = ColliderOf(object);
    return out;
}

}  // namespace

// The fraction is measured along from-to: 0.25 on a 10 m ray is a hit 2.5 m out.
SweepHit RaySolid(btCollisionWorld& world, Vector3 from, Vector3 to, const btCollisionObject* self) {
    SolidRayCallback cb(ToBt(from), ToBt(to), self);
    world.rayTest(ToBt(from), ToBt(to), cb);
    return cb.hasHit() ? MakeHit(cb.m_closestHitFraction, cb.m_hitPointWorld, cb.m_hitNormalWorld, cb.m_collisionObject)
                       : SweepHit{};
}

SweepHit SweepSolid(btCollisionWorld& world, const btConvexShape& shape, const btTransform& from,
                    const btTransform& to, const btCollisionObject* self) {
    // The early box test follows the path between the two pose origins, which is why CastSizeOf
    // measures the shape about its origin.
    SolidSweepCallback cb(from.getOrigin(), to.getOrigin(), self, CastSizeOf(shape, from));
    world.convexSweepTest(&shape, from, to, cb, 0);
    return cb.hasHit() ? MakeHit(cb.m_closestHitFraction, cb.m_hitPointWorld, cb.m_hitNormalWorld, cb.m_hitCollisionObject)
                       : SweepHit{};
}

}  // namespace hush
