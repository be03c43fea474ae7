/*
 * Moves an upright capsule through the Bullet world by sweeping it, without forces. A move first
 * pushes the capsule out of what it already overlaps, then tries the displacement in three phases:
 * up, sideways and down. The trial works on a local position and leaves the body and transform
 * alone, so it can be repeated without the step when it ended on ground too steep. Afterwards the
 * result goes to the transform, the Bullet body, the sync record and the grounded state, which the
 * next move reads to decide on stepping and snapping.
 */
#include "platform/physics/CharacterBody.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/physics/BulletBridge.h"
#include "platform/physics/PhysicsWorld.h"

namespace hush {

namespace {

constexpr int kMaxSlides = 4;
constexpr int kMaxReportedHits = 8;

// Deepest push out of each solid contact, per axis, so that several points of one face count once.
class PenetrationCallback : public btCollisionWorld::ContactResultCallback {
public:
    explicit PenetrationCallback(const btCollisionObject* self) : self_(self) {
        m_collisionFilterGroup = kGroupMoving;
        m_collisionFilterMask = kMaskMoving;
    }
    // Triggers and colliders on layers that do not meet this body's never push it out.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return !IsTriggerObject(o) && LayersMeet(o, self_) && ContactResultCallback::needsCollision(proxy);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        btScalar depth = -cp.getDistance();
        // Bullet also reports points that are close but not yet touching; their distance is zero
        // or positive and they need no push.
        if (depth <= 0) return 0;
        // The normal on B points towards A.
        btVector3 push = cp.m_normalWorldOnB * (a->getCollisionObject() == self_ ? depth : -depth);
        for (int i = 0; i < 3; ++i) {
            most[i] = std::max(most[i], push[i]);
            least[i] = std::min(least[i], push[i]);
        }
        touched = true;
        return 0;
    }
    btVector3 most{0, 0, 0}, least{0, 0, 0};
    bool touched = false;

private:
    const btCollisionObject* self_;
};

}  // namespace

// Result of one trial move. Hits go into a fixed array, so a move allocates nothing for them;
// contacts beyond the eighth are not reported but still block.
struct CharacterBody::Outcome {
    Vector3 centre;
    int flags = CollisionNone;
    bool grounded = false;
    bool steppedOntoSteep = false;
    std::array<ControllerHit, kMaxReportedHits> hits{};
    int hitCount = 0;
};

CharacterBody::CharacterBody() {
    shape = ColliderShape::Capsule;
    height = 1.8f;
    radius = 0.4f;
    center = {0, 0.9f, 0};
    direction = 1;
}

void CharacterBody::Awake() { awake_ = true; }

// Keeps the heading and drops pitch and roll, so a tilted object still has a vertical capsule.
Quaternion CharacterBody::BodyRotation(Quaternion objectRotation) const {
    return Quaternion::Euler(0, objectRotation.eulerAngles().y, 0);
}

std::string CharacterBody::ValidateSceneValues() const {
    // Written as a negation so that NaN, which fails every comparison, is rejected too.
    if (!(radius > 0)) return "radius must be greater than 0";
    if (height < 0) return "height must not be negative";
    if (stepOffset < 0) return "stepOffset must not be negative";
    if (slopeLimit < 0 || slopeLimit > 90) return "slopeLimit must be between 0 and 90 degrees";
    if (!(skinWidth > 0)) return "skinWidth must be greater than 0";
    return {};
}

// Shifts the centre by half the change in effective height, which is never below the diameter.
// With radius 0.4, going from 1.8 to 0.2 counts as 1.8 to 0.8, so a centre at 0.9 drops to 0.4 and
// the bottom stays at 0.
void CharacterBody::SetHeight(float newHeight) {
    newHeight = std::max(0.0f, newHeight);
    if (awake_) {
        float before = std::max(height, 2 * radius), after = std::max(newHeight, 2 * radius);
        center.y += (after - before) * 0.5f;
    }
    height = newHeight;
    if (awake_) Refresh();
}

void CharacterBody::SetRadius(float newRadius) {
    newRadius = std::max(1e-3f, newRadius);
    if (awake_) {
        float before = std::max(height, 2 * radius), after = std::max(height, 2 * newRadius);
        center.y += (after - before) * 0.5f;
    }
    radius = newRadius;
    if (awake_) Refresh();
}

// Repeats because leaving one surface can press the capsule into another, and gives up after four
// rounds. The body has to be placed at the trial position first, since the contact test reads its
// transform.
Vector3 CharacterBody::Depenetrate(Vector3 centre, Quaternion rotation) {
    btRigidBody& b = *body();
    for (int i = 0; i < 4; ++i) {
        b.setWorldTransform(Pose(centre, rotation));
        PenetrationCallback cb(&b);
        world_->bullet().contactTest(&b, cb);
        if (!cb.touched) break;
        // Opposite pushes cancel, while points on one face count once: floor depths of 0.03 and
        // 0.05 lift by 0.05, not 0.08. Squeezed equally from both sides, the sum is near zero and
        // the loop ends.
        btVector3 push = cb.most + cb.least;
        if (push.length2() < 1e-10f) break;
        centre += FromBt(push) + FromBt(push.normalized()) * skinWidth * 0.5f;
    }
    return centre;
}

// Reads `grounded_` from the previous move but changes no member, so a second call from the same
// centre starts under the same conditions.
CharacterBody::Outcome CharacterBody::Attempt(Vector3 centre, Vector3 delta, bool allowStep, Quaternion rotation) {
    Outcome out;
    const btConvexShape& capsule = *static_cast<const btConvexShape*>(body()->getCollisionShape());
    btCollisionWorld& world = world_->bullet();
    const btCollisionObject* self = body();
    const float skin = skinWidth;
    const float cosSlope = std::cos(slopeLimit * Mathf::Deg2Rad);
    auto sweep = [&](Vector3 from, Vector3 to) {
        return SweepSolid(world, capsule, Pose(from, rotation), Pose(to, rotation), self);
    };
    auto report = [&](const SweepHit& h, Vector3 dir, float length) {
        if (out.hitCount < kMaxReportedHits && h.collider)
            out.hits[static_cast<size_t>(out.hitCount++)] = {h.collider, &h.collider->gameObject(), h.point, h.normal, dir, length};
    };

    const auto& shape = static_cast<const btCapsuleShape&>(capsule);
    const float bottom = centre.y - static_cast<float>(shape.getHalfHeight() + shape.getRadius());
    Vector3 pos = centre;
    const Vector3 horizontal{delta.x, 0, delta.z};
    const float rise = std::max(0.0f, delta.y), fall = std::max(0.0f, -delta.y);
    const bool moving = horizontal.sqrMagnitude() > 1e-12f;

    // 1. Up: the step height (when walking on the ground) plus any upward motion.
    float step = allowStep && grounded_ && moving ? stepOffset : 0.0f;
    float stepUsed = 0;
    if (step + rise > 0) {
        float want = step + rise;
        SweepHit h = sweep(pos, pos + Vector3::up() * want);
        // Stops a skin short of the ceiling: wanting 0.3 with a hit at fraction 0.5 and a skin of
        // 0.02 rises 0.13.
        float travel = h.hit ? std::max(0.0f, want * h.fraction - skin) : want;
        pos.y += travel;
        // The step is counted before the real rise. With step 0.3, rise 0.1 and room for 0.25, all
        // 0.25 is step height and the down phase takes it back.
        stepUsed = std::min(step, travel);
        if (h.hit && rise > 0) {
            out.flags |= CollisionAbove;
            report(h, Vector3::up(), want);
        }
    }

    // 2. Sideways: slide along what is hit; two walls meeting stop the move instead of juddering.
    Vector3 remaining = horizontal;
    Vector3 firstWall{};
    for (int i = 0; i < kMaxSlides && remaining.sqrMagnitude() > 1e-10f; ++i) {
        float length = remaining.magnitude();
        Vector3 dir = remaining / length;
        // Swept a skin further than the move, so that the gap to what is ahead never closes.
        SweepHit h = sweep(pos, pos + dir * (length + skin));
        // Distance free before the skin gap is reached: length 0.1, skin 0.02 and fraction 0.5
        // give 0.04. It turns negative when the gap is already too small, hence the clamps below.
        float reach = (length + skin) * h.fraction - skin;
        if (!h.hit || reach >= length) {
            pos += remaining;
            break;
        }
        pos += dir * std::max(0.0f, reach);
        report(h, dir, length);
        Vector3 left = dir * (length - std::max(0.0f, reach));
        Vector3 n = h.normal;
        if (n.y >= cosSlope) {
            // A walkable slope or a step's edge: follow its surface.
            remaining = left - n * Vector3::Dot(left, n);
        } else {
            out.flags |= n.y < -0.5f ? CollisionAbove : CollisionSides;
            // Flattened so that a steep face deflects the move sideways and never lifts the
            // capsule. A normal with no horizontal part gives no direction to slide in.
            Vector3 wall = Vector3{n.x, 0, n.z}.normalized();
            if (wall == Vector3::zero()) break;
            if (firstWall != Vector3::zero() && Vector3::Dot(firstWall, wall) < 0.999f) {
                // Both wall normals are horizontal, so their crease is vertical and clearing y
                // leaves nothing: the move ends in the corner. Normals within about 2.6 degrees
                // count as the same wall.
                Vector3 crease = Vector3::Cross(firstWall, wall).normalized();
                remaining = crease * Vector3::Dot(left, crease);
                remaining.y = 0;
            } else {
                remaining = left - wall * Vector3::Dot(left, wall);
            }
            if (firstWall == Vector3::zero()) firstWall = wall;
        }
        // Ends the slide once it is used up or would carry the body back against the requested
        // direction.
        if (Vector3::Dot(remaining, horizontal) <= 0) break;
    }

    // 3. Down: back by the step, plus any fall, plus a little to keep to the ground over small drops.
    const float down = stepUsed + fall;
    // Not while rising, or a jump would be pulled straight back to the floor. With the defaults
    // and a full step taken, the probe is 0.3 + 0.32 + 0.02 = 0.64 long.
    const float snap = grounded_ && rise <= 0 ? stepOffset + skin : 0.0f;
    const float probe = down + snap + skin;
    SweepHit h = sweep(pos, pos - Vector3::up() * probe);
    if (h.hit && h.normal.y > 0.05f) {
        float distance = probe * h.fraction;
        bool walkable = h.normal.y >= cosSlope;
        if (!walkable) {
            // Resting on an edge gives the rounded bottom a slanted normal: the surface under the contact
            // decides, seen a hair outwards from the capsule's axis.
            Vector3 outwards = Vector3{h.point.x - pos.x, 0, h.point.z - pos.z}.normalized();
            // The ray runs from 0.05 above the contact to 0.05 below it.
            Vector3 from = h.point + outwards * 0.01f + Vector3::up() * 0.05f;
            SweepHit ground = RaySolid(world, from, from + Vector3::down() * 0.1f, self);
            walkable = ground.hit && ground.normal.y >= cosSlope;
        }
        float landed = pos.y - std::max(0.0f, distance - skin);
        if (walkable) {
            // A step is only taken onto a surface no higher than the step offset.
            if (stepUsed > 0 && h.point.y - bottom > stepOffset + skin) out.steppedOntoSteep = true;
            // Ground found anywhere along the probe is accepted, even beyond `down`; this is what
            // holds the body to descending slopes and stairs.
            pos.y = landed;
            out.grounded = true;
            out.flags |= CollisionBelow;
            if (fall > 0) report(h, Vector3::down(), fall);
        } else if (distance <= down + skin) {
            pos.y = landed;
            out.flags |= CollisionSides;
            out.steppedOntoSteep = stepUsed > 0;
            // Too steep to stand on: what is left of the fall slides down along it.
            float leftDown = down - std::max(0.0f, distance - skin);
            Vector3 slide = Vector3::down() * leftDown;
            // Removes the part pointing into the slope. With 0.15 left and a normal of (0.8, 0.6,
            // 0), the slide is (0.072, -0.096, 0), 0.12 long.
            slide -= h.normal * Vector3::Dot(slide, h.normal);
            if (slide.sqrMagnitude() > 1e-10f) {
                float length = slide.magnitude();
                SweepHit s = sweep(pos, pos + slide / length * (length + skin));
                pos += slide / length * (s.hit ? std::max(0.0f, (length + skin) * s.fraction - skin) : length);
            }
        } else {
            pos.y -= down;
        }
    } else {
        // Nothing to land on: the step is given back and the fall applied, but the snap distance
        // is not, so walking off a high ledge does not jerk the body down.
        pos.y -= down;
    }
    out.centre = pos;
    return out;
}

int CharacterBody::Move(Vector3 delta) {
    if (!inWorld() || !body()) return CollisionNone;
    // A move below the threshold is skipped whole: flags, grounded state and velocity keep their
    // last values. A threshold of 0 turns this off.
    if (minMoveDistance > 0 && delta.magnitude() < minMoveDistance) return flags_;
    Transform& t = transform();
    const Vector3 origin = t.position();
    const Quaternion objectRotation = t.rotation();
    const Quaternion rotation = BodyRotation(objectRotation);
    Vector3 centre = Depenetrate(origin + rotation * scaledCenter_, rotation);

    Outcome o = Attempt(centre, delta, true, rotation);
    // A step that lands on a slope too steep to stand on is not taken: walk without it.
    if (o.steppedOntoSteep) o = Attempt(centre, delta, false, rotation);

    const Vector3 next = o.centre - rotation * scaledCenter_;
    t.SetPosition(next);
    body()->setWorldTransform(Pose(o.centre, rotation));
    // Setting the transform does not refresh the broadphase box; without this, later queries could
    // look for the body at its old place.
    world_->bullet().updateSingleAabb(body());
    syncedPosition_ = t.position();
    syncedRotation_ = objectRotation;
    // Taken after SetPosition, so that the stamp covers this move's own write to the transform.
    syncedStamp_ = Transform::CurrentStamp();
    grounded_ = o.grounded;
    flags_ = o.flags;
    float dt = Engine::HasCurrent() ? Time::deltaTime() : 0.0f;
    // Measured from the transform's old position, so a push out of an overlap counts as well. Zero
    // when no time passes.
    velocity_ = dt > 0 ? (next - origin) / dt : Vector3{};
    // Runs last, so a handler that asks for the position, velocity or grounded state sees the
    // finished move.
    if (onHit)
        for (int i = 0; i < o.hitCount; ++i) onHit(o.hits[static_cast<size_t>(i)]);
    return flags_;
}

}  // namespace hush
