#pragma once
// Queries against the physics world of the running engine, for game behaviours. Layer masks are bit sets
// of GameObject::layer. A ray or cast that starts inside a collider does not report that collider, and
// triangle meshes are hit from their front only. Without a PhysicsWorld every query finds nothing.
#include <limits>
#include <vector>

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
    static constexpr int AllLayers = ~0;
    static constexpr int IgnoreRaycastLayer = 2;
    static constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // Whether queries report trigger volumes (engine setting; default true).
    static bool queriesHitTriggers;

    // The first collider along the ray within maxDistance (infinite allowed).
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = AllLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Infinity, int layerMask = AllLayers,
                        QueryTriggers triggers = QueryTriggers::UseGlobal);
    // Whether anything lies on the segment from `start` to `end`.
    static bool Linecast(Vector3 start, Vector3 end, RaycastHit& hit, int layerMask = AllLayers,
                         QueryTriggers triggers = QueryTriggers::UseGlobal);
    // A sphere of `radius` swept along the ray: the first collider it touches.
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                           float maxDistance = Infinity, int layerMask = AllLayers,
                           QueryTriggers triggers = QueryTriggers::UseGlobal);
    // Colliders overlapping the sphere. The second form fills `out` (cleared first) and allocates nothing
    // once `out` has grown.
    static std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask = AllLayers,
                                                QueryTriggers triggers = QueryTriggers::UseGlobal);
    static int OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& out, int layerMask = AllLayers,
                             QueryTriggers triggers = QueryTriggers::UseGlobal);
    static bool CheckSphere(Vector3 center, float radius, int layerMask = AllLayers,
                            QueryTriggers triggers = QueryTriggers::UseGlobal);
    static Vector3 gravity();
    static void SetGravity(Vector3 g);
};

}  // namespace hush
