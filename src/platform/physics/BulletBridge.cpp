#include "platform/physics/BulletBridge.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/core/Layers.h"
#include "platform/physics/Collider.h"

namespace hush {

bool IsTriggerObject(const btCollisionObject* o) {
    return (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

bool LayersMeet(const btCollisionObject* a, const btCollisionObject* b) {
    const Collider* ca = ColliderOf(a);
    const Collider* cb = ColliderOf(b);
    return !ca || !cb || Layers::Collide(ca->gameObject().layer, cb->gameObject().layer);
}

namespace {

class SolidSweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SolidSweepCallback(const btVector3& from, const btVector3& to, const btCollisionObject* self)
        : ClosestConvexResultCallback(from, to), self_(self), motion_(to - from) {
        m_collisionFilterGroup = kGroupMoving;
        m_collisionFilterMask = kMaskMoving;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == self_ || IsTriggerObject(o) || !LayersMeet(o, self_)) return false;
        return ClosestConvexResultCallback::needsCollision(proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (n.dot(motion_) > 0) return btScalar(1);  // a surface we are leaving
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }

private:
    const btCollisionObject* self_;
    btVector3 motion_;
};

class SolidRayCallback : public btCollisionWorld::ClosestRayResultCallback {
public:
    SolidRayCallback(const btVector3& from, const btVector3& to, const btCollisionObject* self)
        : ClosestRayResultCallback(from, to), self_(self) {
        m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
        m_collisionFilterGroup = kGroupMoving;
        m_collisionFilterMask = kMaskMoving;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == self_ || IsTriggerObject(o) || !LayersMeet(o, self_)) return false;
        return ClosestRayResultCallback::needsCollision(proxy);
    }

private:
    const btCollisionObject* self_;
};

SweepHit MakeHit(btScalar fraction, const btVector3& point, btVector3 normal, const btCollisionObject* object) {
    SweepHit out;
    out.hit = true;
    out.fraction = static_cast<float>(fraction);
    out.point = FromBt(point);
    if (normal.length2() > 0) normal.normalize();
    out.normal = FromBt(normal);
    out.collider = ColliderOf(object);
    return out;
}

}  // namespace

SweepHit RaySolid(btCollisionWorld& world, Vector3 from, Vector3 to, const btCollisionObject* self) {
    SolidRayCallback cb(ToBt(from), ToBt(to), self);
    world.rayTest(ToBt(from), ToBt(to), cb);
    return cb.hasHit() ? MakeHit(cb.m_closestHitFraction, cb.m_hitPointWorld, cb.m_hitNormalWorld, cb.m_collisionObject)
                       : SweepHit{};
}

SweepHit SweepSolid(btCollisionWorld& world, const btConvexShape& shape, const btTransform& from,
                    const btTransform& to, const btCollisionObject* self) {
    SolidSweepCallback cb(from.getOrigin(), to.getOrigin(), self);
    world.convexSweepTest(&shape, from, to, cb, 0);
    return cb.hasHit() ? MakeHit(cb.m_closestHitFraction, cb.m_hitPointWorld, cb.m_hitNormalWorld, cb.m_hitCollisionObject)
                       : SweepHit{};
}

}  // namespace hush
