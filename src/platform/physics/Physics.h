#pragma once
// Queries against the physics world of the running engine, for game behaviours. Masks are built from
// layer names (Layers.h); without one, a query sees every layer but "Ignore Raycast", "Player" and
// "Trigger". A ray or cast that starts inside a collider does not report that collider, and
// triangle meshes are hit from their front only. Without a PhysicsWorld every query finds nothing.
#include <limits>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/math/Vector.h"

namespace hush {

class Collider;
class GameObject;

struct RaycastHit {
    GameObject* object = nullptr;
    Collider* collider = nullptr;
    Vector3 point{};
    Vector3 normal{};
    float distance = 0;
};

enum class QueryTriggers { UseGlobal, Ignore, Collide };

struct Physics {
    static constexpr LayerMask AllLayers = LayerMask::All();
    static constexpr LayerMask DefaultRaycastLayers = LayerMask::DefaultRaycast();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // Whether queries report trigger volumes (engine setting; default true).
    static bool queriesHitTriggers;

    // The first collider along the ray within maxDistance (infinite allowed).
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Infinity,
                        LayerMask layerMask = DefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Infinity, LayerMask layerMask = DefaultRaycastLayers,
                        QueryTriggers triggers = QueryTriggers::UseGlobal);
    // Whether anything lies on the segment from `start` to `end`.
    static bool Linecast(Vector3 start, Vector3 end, RaycastHit& hit, LayerMask layerMask = DefaultRaycastLayers,
                         QueryTriggers triggers = QueryTriggers::UseGlobal);
    // A sphere of `radius` swept along the ray: the first collider it touches.
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                           float maxDistance = Infinity, LayerMask layerMask = DefaultRaycastLayers,
                           QueryTriggers triggers = QueryTriggers::UseGlobal);
    // Colliders overlapping the sphere. The second form fills `out` (cleared first) and allocates nothing
    // once `out` has grown.
    static std::vector<Collider*> OverlapSphere(Vector3 center, float radius, LayerMask layerMask = DefaultRaycastLayers,
                                                QueryTriggers triggers = QueryTriggers::UseGlobal);
    static int OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& out, LayerMask layerMask = DefaultRaycastLayers,
                             QueryTriggers triggers = QueryTriggers::UseGlobal);
    static bool CheckSphere(Vector3 center, float radius, LayerMask layerMask = DefaultRaycastLayers,
                            QueryTriggers triggers = QueryTriggers::UseGlobal);
    static Vector3 gravity();
    static void SetGravity(Vector3 g);
};

}  // namespace hush
