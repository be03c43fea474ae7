#pragma once
// Internal to the physics module: conversions between engine and Bullet values, collision groups and the
// sweep the character body moves by. Positions and quaternions pass through unchanged.
#include <btBulletDynamicsCommon.h>

#include "platform/math/Quaternion.h"

namespace hush {

class Collider;

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform Pose(Vector3 p, Quaternion q) { return btTransform(ToBt(q), ToBt(p)); }

// Broadphase groups: static colliders never pair with each other.
inline constexpr int kGroupStatic = 1;
inline constexpr int kGroupMoving = 2;
inline constexpr int kMaskStatic = kGroupMoving;
inline constexpr int kMaskMoving = kGroupStatic | kGroupMoving;

inline Collider* ColliderOf(const btCollisionObject* o) { return o ? static_cast<Collider*>(o->getUserPointer()) : nullptr; }
bool IsTriggerObject(const btCollisionObject* o);
// Whether the collision matrix lets the two colliders' layers meet (true when either has no collider).
bool LayersMeet(const btCollisionObject* a, const btCollisionObject* b);

// The size of what a query moves, for the early out below: a capsule of `halfHeight` along `axis` (world
// space) and `radius`; a sphere has no half height, a ray neither.
struct CastSize {
    btVector3 axis{0, 1, 0};
    btScalar halfHeight = 0;
    btScalar radius = 0;
};
CastSize CastSizeOf(const btConvexShape& shape, const btTransform& pose);

// A cheap, conservative test before Bullet's exact one: false only when `cast` moving from `from` to `to`
// cannot meet `o` within the first `maxFraction` of the way (the closest hit so far), seen against the
// bounds of o's shape in o's own frame. Skipping such objects changes no query's result.
bool MayMeetWithin(const btCollisionObject* o, const btVector3& from, const btVector3& to, const CastSize& cast,
                   btScalar maxFraction);

struct SweepHit {
    bool hit = false;
    float fraction = 1;
    Vector3 point{};
    Vector3 normal{};
    Collider* collider = nullptr;
};

// The first solid, non-trigger collider met by `shape` moving from `from` to `to`, other than `self`
// and other than colliders whose layer does not meet self's.
// Surfaces it is moving away from are not hits.
SweepHit SweepSolid(btCollisionWorld& world, const btConvexShape& shape, const btTransform& from,
                    const btTransform& to, const btCollisionObject* self);

// The first solid, non-trigger collider on the segment that meets `self`; back faces are skipped.
SweepHit RaySolid(btCollisionWorld& world, Vector3 from, Vector3 to, const btCollisionObject* self);

}  // namespace hush
