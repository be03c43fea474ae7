/*
 * Forwards static queries to the PhysicsWorld of the current engine, looked up anew on each call.
 * The shorter overloads build on the fuller ones, so the lookup and the fallback for a missing
 * world stay in a few places.
 */
#include "platform/physics/Physics.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace hush {

namespace {
PhysicsWorld* World() { return Engine::HasCurrent() ? Engine::Current().GetSystem<PhysicsWorld>() : nullptr; }
}  // namespace

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, LayerMask layerMask,
                      QueryTriggers triggers) {
    PhysicsWorld* w = World();
    // Without a world the result is false and `hit` is left untouched.
    return w && w->Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask layerMask, QueryTriggers triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Linecast(Vector3 start, Vector3 end, RaycastHit& hit, LayerMask layerMask, QueryTriggers triggers) {
    Vector3 d = end - start;
    float length = d.magnitude();
    // Points that coincide return false before the division. From (0,0,0) to (0,3,4) the ray has
    // direction (0, 0.6, 0.8) and maximum distance 5.
    return length > 0 && Raycast(start, d / length, hit, length, layerMask, triggers);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                         LayerMask layerMask, QueryTriggers triggers) {
    PhysicsWorld* w = World();
    return w && w->SphereCast(origin, radius, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, LayerMask layerMask, QueryTriggers triggers) {
    std::vector<Collider*> out;
    OverlapSphere(center, radius, out, layerMask, triggers);
    return out;
}

int Physics::OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& out, LayerMask layerMask,
                           QueryTriggers triggers) {
    // Cleared before the world is looked up, so old results do not survive when there is none.
    out.clear();
    PhysicsWorld* w = World();
    return w ? w->OverlapSphere(center, radius, out, layerMask, triggers) : 0;
}

bool Physics::CheckSphere(Vector3 center, float radius, LayerMask layerMask, QueryTriggers triggers) {
    // Kept per thread so that repeated checks reuse its capacity; the contents are not read after
    // the call.
    thread_local std::vector<Collider*> found;
    return OverlapSphere(center, radius, found, layerMask, triggers) > 0;
}

Vector3 Physics::gravity() {
    PhysicsWorld* w = World();
    // Falls back to ordinary earth gravity when there is no world.
    return w ? w->gravity() : Vector3{0, -9.81f, 0};
}

void Physics::SetGravity(Vector3 g) {
    // Without a world the value is dropped, not remembered for later.
    if (PhysicsWorld* w = World()) w->SetGravity(g);
}

}  // namespace hush
