/*
 * Builds a directed graph of places where the player's capsule fits, then judges the level by
 * searching that graph. CheckLevel reads the capsule from the scene and hands it to a Walk, whose
 * Run gathers the things to reach, alters the world's colliders and then expands places breadth
 * first from the spawn. NodeAt, Expand and Link share the node and edge lists, and a place is
 * known by its index there. Once the walk ends, a forward search finds what was reached and a
 * backward one what can return; the graph is cut down to reached places before the reports and the
 * target tests read it.
 */
#include "LevelCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <limits>
#include <set>
#include <string_view>
#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/CharacterBody.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "player/ClickPickup.h"
#include "player/IcoDown.h"
#include "player/ladder.h"
#include "state/GameLoad.h"

namespace hush {

namespace {

// Classes whose objects open, break away or let the player in once the chain reaches them.
constexpr std::string_view kPassableClasses[] = {
    "Door", "DoorV2", "DoorSafe", "DoorReshetka", "DoorCode", "DoorPistol", "DoorGame2",
    "WallBreak", "ActionBochka", "ActionBox", "CameraHide"};
// Objects that screws or a tool move out of the way (the side doors, the cover over the crowbar).
constexpr std::string_view kPassableNames[] = {"Dver", "Dver2", "Krishka"};
// Objects hidden at the start that the chain shows, and which the player then walks on.
constexpr std::string_view kLaidByChain[] = {"set_wood", "ladderLong811u82"};
// Items that rest out of the world until the chain brings them in: the knife cuts the meat off "meatbig"
// (itself a thing to reach), and a meal over puts the meat back in its store.
constexpr std::string_view kBroughtByChain[] = {"gm_meat"};
// Tags that mark bodies rather than places.
constexpr std::string_view kBodyTags[] = {"Untagged", "Player", "PlayerHead", "MainCamera", "Bot", "bullet"};
// Used for each target that has no ClickPickup to give its own reach.
constexpr float kDefaultReach = 3.0f;
// How close to a marker on a surface the sight line may end on that surface.
constexpr float kSightTolerance = 0.25f;
// Cells a falling body may carry on over before it lands.
constexpr int kFallCarry = 4;

template <class List>
bool Contains(const List& list, std::string_view value) {
    return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

std::string Where(Vector3 p) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
    return buf;
}

// A class with an empty section counts as the game's own. CollectTargets relies on this so that a
// trigger or an action makes a target only when a game class stands behind it. A behaviour without
// class info is not one.
bool IsGameClass(const Behaviour& b) {
    const ClassInfo* cls = b.classInfo();
    return cls && cls->section.empty();
}

template <class List>
bool HasClassIn(const GameObject& o, const List& names) {
    for (const auto& c : o.components())
        if (const ClassInfo* cls = c->classInfo(); cls && Contains(names, cls->name)) return true;
    return false;
}

// An object counts as under itself. A null root matches nothing, because the climb compares real
// objects only.
bool IsUnder(const GameObject& o, const GameObject* root) {
    for (const Transform* t = &o.transform; t; t = t->parent())
        if (&t->gameObject() == root) return true;
    return false;
}

// Climbs the parents too, so an element is recognised even when only an object above it carries
// the canvas or rect component.
bool OnCanvas(const GameObject& o) {
    for (const Transform* t = &o.transform; t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (const ClassInfo* cls = c->classInfo(); cls && (cls->section == "canvas" || cls->section == "rect"))
                return true;
    return false;
}

// Goes through the whole subtree, since the collider that blocks the way may sit on a child of the
// door or body that is named. Triggers are switched off as well, so trigger bounds have to be read
// before this runs.
void DisableColliders(GameObject& o) {
    for (Collider* c : o.GetComponents<Collider>()) c->SetEnabled(false);
    for (Transform* child : o.transform.children()) DisableColliders(child->gameObject());
}

struct Target {
    std::string name;
    const GameObject* object = nullptr;
    Vector3 position{};
    Vector3 min{}, max{};  // volumes: the trigger's bounds
    float reach = kDefaultReach;
    bool volume = false;
};

// One place of the walk: the centre of a grid column at the height of one floor. Storeys above
// each other give separate nodes in the same column.
struct Node {
    Vector3 floor{};
    // False means the body fits here only crouched; a standing place is also tried crouched when
    // reach is tested.
    bool standing = false;
};

class Walk {
public:
    Walk(Engine& engine, const PlayerCapsule& capsule, const LevelCheckOptions& options)
        : engine_(engine), cap_(capsule), opt_(options) {
        // The least upward part of a floor's normal that can still be walked on. A limit of 45
        // degrees gives about 0.707, less 0.001 so that a slope exactly at the limit is not lost
        // to rounding.
        minNormalY_ = std::cos(capsule.slopeLimit * 3.14159265f / 180.0f) - 1e-3f;
        // A capsule cannot be shorter than its two end spheres: with a radius of 0.5, a crouch of
        // 0.8 becomes 1.0. CrouchesAt needs this to keep its sphere from dipping below the floor.
        crouchHeight_ = std::max(capsule.crouchHeight, 2 * capsule.radius);
    }

    void Run(LevelCheckReport& report);

private:
    // Packs column and height into 64 bits: 21 bits for ix, 21 for iz and 22 for the height in
    // centimetres. The added offsets make negative values positive, so the fields stay apart as
    // long as cells lie within about a million either way and heights within about 20 km. Heights
    // that round to the same centimetre share a key: 1.234 and 1.229 both give 123.
    static std::uint64_t Key(int ix, int iz, float y) {
        auto yq = static_cast<std::int64_t>(std::lround(y * 100.0f));
        return (static_cast<std::uint64_t>(ix + (1 << 20)) << 43) | (static_cast<std::uint64_t>(iz + (1 << 20)) << 22) |
               static_cast<std::uint64_t>(yq + (1 << 21));
    }
    float CellCentre(int i) const { return (static_cast<float>(i) + 0.5f) * opt_.cell; }
    int CellOf(float v) const { return static_cast<int>(std::floor(v / opt_.cell)); }

    // Spheres of the body's radius stacked from `lo` to `hi` (centres) at x, z: all clear.
    bool Clear(float x, float z, float lo, float hi) const {
        float r = cap_.radius;
        // Neighbouring centres are at most half a radius apart, so nothing of note slips between
        // two spheres. With r = 0.5, lo = 0.8 and hi = 1.5, the gap of 0.7 over 0.25 rounds up to
        // 3, and 4 spheres are tested. With lo equal to hi a single sphere at hi is left, which
        // also keeps the division below from being by zero.
        int n = std::max(1, static_cast<int>(std::ceil((hi - lo) / (0.5f * r))) + 1);
        for (int i = 0; i < n; ++i) {
            float y = n == 1 ? hi : lo + (hi - lo) * static_cast<float>(i) / static_cast<float>(n - 1);
            if (Physics::CheckSphere({x, y, z}, r, Physics::AllLayers, QueryTriggers::Ignore)) return false;
        }
        return true;
    }
    // Standing on a floor at y, the body is lifted by its step offset so its foot may hang over a riser.
    bool StandsAt(float x, float y, float z) const {
        float bottom = y + cap_.skinWidth;
        float lo = bottom + cap_.stepOffset + cap_.radius, hi = bottom + cap_.height - cap_.radius;
        // A large step offset can lift the lowest centre above the highest one; the min then
        // leaves just the top sphere.
        return Clear(x, z, std::min(lo, hi), hi);
    }
    // Tests one sphere at the top of the crouched body, without the lift that StandsAt gives. When
    // the crouch height is exactly two radii, that sphere is the whole body and rests one skin
    // width above the floor.
    bool CrouchesAt(float x, float y, float z) const {
        float hi = y + cap_.skinWidth + crouchHeight_ - cap_.radius;
        return Clear(x, z, hi, hi);
    }
    // The height of the player object's origin, from which reach is measured, as opposed to the
    // capsule's centre. It sinks with the crouch, so the same place can be within reach in one
    // posture and out of it in the other.
    Vector3 Origin(const Node& n, bool standing) const {
        float h = standing ? cap_.height : crouchHeight_;
        return n.floor + Vector3{0, cap_.skinWidth + h / 2 - cap_.centerY, 0};
    }
    Vector3 Eye(const Node& n, bool standing) const {
        float h = standing ? cap_.height : crouchHeight_;
        return n.floor + Vector3{0, cap_.skinWidth + h - cap_.eyeBelowTop, 0};
    }

    // The node for a floor at (ix, iz, y), made on first sight; -1 where the body fits in neither posture.
    int NodeAt(int ix, int iz, float y);
    // Finds the first solid surface under fromY. The ray runs down to bottom_, so PrepareWorld
    // must have set that first; a miss means there is no solid collider below at this point.
    bool FloorBelow(float x, float z, float fromY, RaycastHit& hit) const {
        return Physics::Raycast({x, fromY, z}, {0, -1, 0}, hit, fromY - bottom_, Physics::AllLayers,
                                QueryTriggers::Ignore);
    }
    // Adds the ways out of one place: to its four neighbours, down over edges and up any ladder it
    // can use. Each link goes one way; a way back exists only if the other place finds it when its
    // own turn comes.
    void Expand(int from, std::deque<int>& queue);
    // A way from one place to another; the place is queued for its own expansion the first time.
    void Link(int from, int to, std::deque<int>& queue) {
        if (from == to) return;
        edges_.emplace_back(from, to);
        // The mark is set on queueing, not on expansion, so a place found from several sides
        // enters the queue once while each way into it is still kept as an edge.
        if (!queued_[static_cast<size_t>(to)]) {
            queued_[static_cast<size_t>(to)] = 1;
            queue.push_back(to);
        }
    }

    void CollectTargets();
    void PrepareWorld();
    bool Sees(Vector3 eye, const Target& t) const;
    int Reaches(const Target& t) const;  // a node that reaches it, or -1
    std::vector<std::string> Route(int start, int to) const;
    void ReportPits(LevelCheckReport& report, const std::vector<char>& back) const;
    void ReportVoids(LevelCheckReport& report) const;

    Engine& engine_;
    PlayerCapsule cap_;
    LevelCheckOptions opt_;
    float minNormalY_ = 0;
    float crouchHeight_ = 0;
    float bottom_ = 0;
    GameObject* player_ = nullptr;
    std::vector<Node> nodes_;
    // Runs parallel to nodes_, as queued_ does; NodeAt grows all three together.
    std::vector<std::pair<int, int>> nodeCells_;
    std::unordered_map<std::uint64_t, int> index_;  // -1: no fit there
    std::vector<std::pair<int, int>> edges_;
    std::vector<char> queued_;
    // Columns already noted as void, whatever the height, so an edge met from several places is
    // recorded once.
    std::set<std::pair<int, int>> voidCells_;
    std::vector<Vector3> voidPlaces_;
    std::vector<Target> targets_;
    struct LadderLink {
        Target ladder;  // tapped like anything else: within reach and in sight
        // The node at 'tp_ladder', shared by all ladders; while it is -1 the ladder leads nowhere
        // and Expand passes over it.
        int top = -1;
    };
    std::vector<LadderLink> ladders_;
    bool overflow_ = false;
};

int Walk::NodeAt(int ix, int iz, float y) {
    std::uint64_t key = Key(ix, iz, y);
    // Failed fits are remembered as -1 too, which spares the sphere checks when the same spot is
    // asked for from another side.
    if (auto it = index_.find(key); it != index_.end()) return it->second;
    float x = CellCentre(ix), z = CellCentre(iz);
    int id = -1;
    bool standing = StandsAt(x, y, z);
    if (standing || CrouchesAt(x, y, z)) {
        id = static_cast<int>(nodes_.size());
        nodes_.push_back({{x, y, z}, standing});
        nodeCells_.emplace_back(ix, iz);
        queued_.push_back(0);
    }
    index_.emplace(key, id);
    return id;
}

void Walk::Expand(int from, std::deque<int>& queue) {
    // Copied, because NodeAt may grow nodes_ below and a reference into it would then dangle.
    const Node here = nodes_[static_cast<size_t>(from)];
    auto [ix, iz] = nodeCells_[static_cast<size_t>(from)];
    const float y = here.floor.y;
    constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& d : kSteps) {
        int nx = ix + d[0], nz = iz + d[1];
        float x = CellCentre(nx), z = CellCentre(nz);
        RaycastHit hit;
        // The ray starts just over the highest step the body can take, so a surface above that is
        // not taken for the next floor.
        bool found = FloorBelow(x, z, y + cap_.stepOffset + cap_.skinWidth, hit);
        // Tests the body at the height it walks at now, before any fall. It captures x and z by
        // reference, so in the drop loop below it follows the column as that moves on.
        auto fitsOver = [&] { return StandsAt(x, y, z) || CrouchesAt(x, y, z); };
        if (!found) {
            // The floor ends and the body would carry on over nothing.
            if (fitsOver() && voidCells_.emplace(nx, nz).second) voidPlaces_.push_back({x, y, z});
            continue;
        }
        if (hit.normal.y < minNormalY_) continue;
        float ny = hit.point.y;
        // Covers level ground, steps up and steps down alike. With a step offset of 0.3 and this
        // floor at 0, a floor at -0.3 is still a step, while one at -0.5 is a drop.
        if (ny >= y - cap_.stepOffset) {
            int to = NodeAt(nx, nz, ny);
            if (to >= 0) Link(from, to, queue);
            continue;
        }
        // A drop: the body carries on over the edge and lands where it first fits (beside a wall it slides
        // down to a place a little further on).
        for (int k = 0; k < kFallCarry && fitsOver(); ++k) {
            int to = NodeAt(nx, nz, ny);
            if (to >= 0) {
                Link(from, to, queue);
                break;
            }
            nx += d[0];
            nz += d[1];
            x = CellCentre(nx);
            z = CellCentre(nz);
            if (!FloorBelow(x, z, y + cap_.stepOffset + cap_.skinWidth, hit) || hit.normal.y < minNormalY_ ||
                hit.point.y >= y - cap_.stepOffset)
                break;
            ny = hit.point.y;
        }
    }
    for (LadderLink& l : ladders_) {
        if (l.top < 0) continue;
        // Standing is tried first, then crouching, which lowers both origin and eye and may bring
        // the body under the upper floor's height or within reach. One posture that works is
        // enough for the link.
        for (bool standing : {true, false}) {
            if (standing && !here.standing) continue;
            Vector3 o = Origin(here, standing);
            if (o.y < ladder::kUpperFloorY && (o - l.ladder.position).magnitude() <= l.ladder.reach &&
                Sees(Eye(here, standing), l.ladder)) {
                Link(from, l.top, queue);
                break;
            }
        }
    }
}

// Must run before PrepareWorld. That switches off colliders, which would hide enabled triggers
// from the test here, and shows the laid objects, which would then be looked at as targets
// themselves.
void Walk::CollectTargets() {
    std::set<std::string_view> spawned;
    for (const GameLoad::SpawnRow& row : GameLoad::Spawns()) spawned.insert(row.item);
    for (const auto& owned : engine_.objects()) {
        const GameObject& o = *owned;
        if (!o.activeInHierarchy() || IsUnder(o, player_) || OnCanvas(o)) continue;
        if (spawned.count(o.name)) continue;  // the level start moves it onto a marker; the markers count
        if (Contains(kBroughtByChain, o.name)) continue;
        if (o.CompareTag("Bot") || o.GetComponent<NavAgent>()) continue;  // the hunters come to the player
        Target t{o.name, &o, o.transform.position(), {}, {}, kDefaultReach, false};
        bool wanted = false;
        for (const Collider* c : o.GetComponents<Collider>())
            if (c->isTrigger() && c->enabled()) {
                // A trigger is a volume to walk into only if the object also carries a game class;
                // a bare trigger does not make a target by itself.
                bool gameVolume = std::any_of(o.components().begin(), o.components().end(),
                                              [](const auto& b) { return IsGameClass(*b); });
                if (gameVolume) {
                    c->GetWorldBounds(t.min, t.max);
                    t.volume = wanted = true;
                }
            }
        if (!wanted) {
            bool solid = false;
            // Only a collider that is not a trigger makes an object with actions something to
            // reach, unless one of the other rules here picks it.
            for (const Collider* c : o.GetComponents<Collider>()) solid = solid || !c->isTrigger();
            for (const auto& b : o.components()) {
                if (!IsGameClass(*b)) continue;
                if (const auto* pickup = dynamic_cast<const ClickPickup*>(b.get())) {
                    t.reach = pickup->reach();
                    wanted = true;
                } else if (HasClassIn(o, kPassableClasses) || (solid && !b->classInfo()->actions.empty())) {
                    wanted = true;
                }
            }
        }
        // A tag outside the body list is enough on its own, with or without colliders or
        // components; this is how plain markers become targets.
        if (!Contains(kBodyTags, o.tag)) wanted = true;
        if (o.name.rfind("place_", 0) == 0 || o.name == "tp_ladder") wanted = true;
        if (wanted) targets_.push_back(std::move(t));
    }
}

void Walk::PrepareWorld() {
    // The laid objects are shown first, so that the passes below see them as active and their
    // colliders count towards the world's lowest point.
    for (std::string_view name : kLaidByChain)
        if (GameObject* o = engine_.FindIncludingInactive(name)) o->SetActive(true);
    std::vector<GameObject*> out;
    for (const auto& owned : engine_.objects()) {
        GameObject& o = *owned;
        if (!o.activeInHierarchy()) continue;
        bool moves = o.GetComponent<Rigidbody>() || o.GetComponent<NavAgent>() || o.GetComponent<CharacterBody>();
        if (moves || HasClassIn(o, kPassableClasses) || Contains(kPassableNames, o.name)) out.push_back(&o);
        // Ladders are kept apart from the targets because Expand needs them during the walk, each
        // with the reach its own component gives.
        if (const auto* climb = o.GetComponent<ladder>())
            ladders_.push_back({Target{o.name, &o, o.transform.position(), {}, {}, climb->reach(), false}});
    }
    for (GameObject* o : out) DisableColliders(*o);
    if (player_) DisableColliders(*player_);

    // Measured after the moving and opening things are gone, over the solid colliders that remain.
    // The extra metre makes sure that a ray from FloorBelow passes the lowest surface rather than
    // ending on it.
    bottom_ = std::numeric_limits<float>::max();
    for (const auto& owned : engine_.objects())
        for (const Collider* c : owned->GetComponents<Collider>())
            if (c->enabled() && owned->activeInHierarchy() && !c->isTrigger()) {
                Vector3 mn, mx;
                c->GetWorldBounds(mn, mx);
                bottom_ = std::min(bottom_, mn.y);
            }
    bottom_ -= 1.0f;
}

bool Walk::Sees(Vector3 eye, const Target& t) const {
    RaycastHit hit;
    if (!Physics::Linecast(eye, t.position, hit, Physics::AllLayers, QueryTriggers::Ignore)) return true;
    // Hitting the target itself, a part of it or something it belongs to does not block the view,
    // so a handle is seen through its own door.
    if (hit.object && (IsUnder(*hit.object, t.object) || IsUnder(*t.object, hit.object))) return true;
    // A marker lying on a floor or wall often has that surface just in front of it. With the
    // marker 2.0 away, a hit at 1.8 still counts as seen (at least 1.75), and one at 1.5 is
    // blocked.
    return hit.distance >= (t.position - eye).magnitude() - kSightTolerance;
}

// Returns the first fitting place in the order the walk made them, not the one nearest to the
// target. Run calls it after dropping unreached places, so whatever it finds can really be walked
// to.
int Walk::Reaches(const Target& t) const {
    for (size_t i = 0; i < nodes_.size(); ++i) {
        const Node& n = nodes_[i];
        for (bool standing : {true, false}) {
            if (standing && !n.standing) continue;
            if (t.volume) {
                float h = standing ? cap_.height : crouchHeight_;
                // For a volume it is enough that the box around the body overlaps the trigger's
                // bounds; neither reach nor sight matters. Touching faces count as overlap.
                Vector3 lo = n.floor + Vector3{-cap_.radius, cap_.skinWidth, -cap_.radius};
                Vector3 hi = n.floor + Vector3{cap_.radius, cap_.skinWidth + h, cap_.radius};
                if (lo.x <= t.max.x && hi.x >= t.min.x && lo.y <= t.max.y && hi.y >= t.min.y && lo.z <= t.max.z &&
                    hi.z >= t.min.z)
                    return static_cast<int>(i);
                continue;
            }
            if ((Origin(n, standing) - t.position).magnitude() > t.reach + 1e-3f) continue;
            if (Sees(Eye(n, standing), t)) return static_cast<int>(i);
        }
    }
    return -1;
}

// The walk's shortest way from `start` to `to`, as the places where it turns, climbs or drops.
std::vector<std::string> Walk::Route(int start, int to) const {
    std::vector<std::vector<int>> out(nodes_.size());
    for (auto [a, b] : edges_) out[static_cast<size_t>(a)].push_back(b);
    // -2 marks a place not yet found and -1 the start, so the walk back along the parents below
    // stops at the start by itself.
    std::vector<int> parent(nodes_.size(), -2);
    std::deque<int> queue{start};
    parent[static_cast<size_t>(start)] = -1;
    while (!queue.empty() && parent[static_cast<size_t>(to)] == -2) {
        int n = queue.front();
        queue.pop_front();
        for (int m : out[static_cast<size_t>(n)])
            if (parent[static_cast<size_t>(m)] == -2) {
                parent[static_cast<size_t>(m)] = n;
                queue.push_back(m);
            }
    }
    std::vector<int> path;
    for (int n = to; n >= 0; n = parent[static_cast<size_t>(n)]) path.push_back(n);
    std::reverse(path.begin(), path.end());
    std::vector<std::string> lines;
    for (size_t i = 0; i < path.size(); ++i) {
        const Node& n = nodes_[static_cast<size_t>(path[i])];
        bool keep = i == 0 || i + 1 == path.size();
        if (!keep) {
            const Node& a = nodes_[static_cast<size_t>(path[i - 1])];
            const Node& b = nodes_[static_cast<size_t>(path[i + 1])];
            Vector3 d1 = n.floor - a.floor, d2 = b.floor - n.floor;
            // A place is left out when the steps into and out of it are the same in x and z and
            // neither rises or falls by more than a step. Two moves of 0.25 along x drop the place
            // between them; a move along x followed by one along z differs by 0.25 and keeps it.
            keep = std::abs(d1.y) > cap_.stepOffset || std::abs(d2.y) > cap_.stepOffset ||
                   std::abs(d1.x - d2.x) > 1e-3f || std::abs(d1.z - d2.z) > 1e-3f ||
                   (d1 - d2).magnitude() > opt_.cell * 2;
        }
        if (keep) lines.push_back(Where(n.floor) + (n.standing ? "" : " crouching"));
    }
    return lines;
}

// Groups places by the walk's own links (either way) and reports each group once, by its extent.
void Walk::ReportPits(LevelCheckReport& report, const std::vector<char>& back) const {
    std::vector<std::vector<int>> around(nodes_.size());
    for (auto [a, b] : edges_)
        if (!back[static_cast<size_t>(a)] && !back[static_cast<size_t>(b)]) {
            around[static_cast<size_t>(a)].push_back(b);
            around[static_cast<size_t>(b)].push_back(a);
        }
    std::vector<char> seen(nodes_.size(), 0);
    for (size_t i = 0; i < nodes_.size(); ++i) {
        if (back[i] || seen[i]) continue;
        std::vector<int> stack{static_cast<int>(i)};
        seen[i] = 1;
        Vector3 lo = nodes_[i].floor, hi = lo;
        int count = 0;
        while (!stack.empty()) {
            int n = stack.back();
            stack.pop_back();
            ++count;
            Vector3 p = nodes_[static_cast<size_t>(n)].floor;
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
            for (int m : around[static_cast<size_t>(n)])
                if (!seen[static_cast<size_t>(m)]) {
                    seen[static_cast<size_t>(m)] = 1;
                    stack.push_back(m);
                }
        }
        report.failures.push_back("pit without a way back to 'SpawnPoint': " + std::to_string(count) +
                                  " places from " + Where(lo) + " to " + Where(hi));
    }
}

void Walk::ReportVoids(LevelCheckReport& report) const {
    std::vector<char> seen(voidPlaces_.size(), 0);
    for (size_t i = 0; i < voidPlaces_.size(); ++i) {
        if (seen[i]) continue;
        seen[i] = 1;
        std::vector<size_t> stack{i};
        Vector3 lo = voidPlaces_[i], hi = lo;
        int count = 0;
        while (!stack.empty()) {
            size_t n = stack.back();
            stack.pop_back();
            ++count;
            Vector3 p = voidPlaces_[n];
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
            for (size_t m = 0; m < voidPlaces_.size(); ++m) {
                if (seen[m]) continue;
                Vector3 q = voidPlaces_[m];
                // One and a half cells joins the eight surrounding columns and no others. With
                // cells of 0.25 the limit is 0.375, so a neighbour at 0.25 joins and one at 0.5
                // does not. Height is ignored, so edges on different storeys can share a group.
                if (std::abs(q.x - p.x) <= opt_.cell * 1.5f && std::abs(q.z - p.z) <= opt_.cell * 1.5f) {
                    seen[m] = 1;
                    stack.push_back(m);
                }
            }
        }
        report.failures.push_back("walkable edge over the void, out of the level: " + std::to_string(count) +
                                  " places from " + Where(lo) + " to " + Where(hi));
    }
}

void Walk::Run(LevelCheckReport& report) {
    player_ = engine_.FindIncludingInactive("FPSController");
    GameObject* spawn = engine_.Find("SpawnPoint");
    if (!spawn) {
        report.failures.push_back("no 'SpawnPoint' in the scene");
        return;
    }
    CollectTargets();
    PrepareWorld();

    RaycastHit hit;
    Vector3 s = spawn->transform.position();
    // Starts slightly above the marker, so that one placed exactly on the floor still finds it.
    if (!FloorBelow(s.x, s.z, s.y + 0.1f, hit)) {
        report.failures.push_back("no floor under 'SpawnPoint' at " + Where(s));
        return;
    }
    // The floor's height is taken under the marker itself, but the body is tested at the centre of
    // the marker's cell.
    int start = NodeAt(CellOf(s.x), CellOf(s.z), hit.point.y);
    if (start < 0) {
        report.failures.push_back("the player's capsule does not fit at 'SpawnPoint' " + Where(s));
        return;
    }
    // The top is made before the walk so that Expand can link to it. It is not queued here: it is
    // expanded only if some place really reaches a ladder.
    if (GameObject* top = engine_.Find("tp_ladder"); top && !ladders_.empty()) {
        Vector3 t = top->transform.position();
        RaycastHit under;
        int topNode = FloorBelow(t.x, t.z, t.y + 0.1f, under) ? NodeAt(CellOf(t.x), CellOf(t.z), under.point.y) : -1;
        if (topNode < 0) report.failures.push_back("no room for the player at 'tp_ladder' " + Where(t));
        for (LadderLink& l : ladders_) l.top = topNode;
    }

    // Each place is expanded once, when the first link reaches it.
    std::deque<int> queue{start};
    queued_[static_cast<size_t>(start)] = 1;
    while (!queue.empty()) {
        // Checked before each expansion, so the count may end slightly over the limit. The reports
        // below still run, on the part walked so far.
        if (static_cast<int>(nodes_.size()) > opt_.maxNodes) {
            overflow_ = true;
            break;
        }
        int n = queue.front();
        queue.pop_front();
        Expand(n, queue);
    }
    if (overflow_) report.failures.push_back("the walk grew beyond " + std::to_string(opt_.maxNodes) + " places");

    // Only what the walk actually reached counts (the ladder's top may have been made but never reached).
    std::vector<char> reached(nodes_.size(), 0);
    {
        std::vector<std::vector<int>> out(nodes_.size());
        for (auto [a, b] : edges_) out[static_cast<size_t>(a)].push_back(b);
        std::vector<int> stack{start};
        reached[static_cast<size_t>(start)] = 1;
        while (!stack.empty()) {
            int n = stack.back();
            stack.pop_back();
            for (int m : out[static_cast<size_t>(n)])
                if (!reached[static_cast<size_t>(m)]) {
                    reached[static_cast<size_t>(m)] = 1;
                    stack.push_back(m);
                }
        }
    }
    std::vector<char> back(nodes_.size(), 1);
    {
        // Follows the edges backwards from the start, which finds each place with a way back in
        // one search instead of one search per place.
        std::vector<std::vector<int>> in(nodes_.size());
        for (auto [a, b] : edges_) in[static_cast<size_t>(b)].push_back(a);
        std::vector<char> seen(nodes_.size(), 0);
        std::vector<int> stack{start};
        seen[static_cast<size_t>(start)] = 1;
        while (!stack.empty()) {
            int n = stack.back();
            stack.pop_back();
            for (int m : in[static_cast<size_t>(n)])
                if (!seen[static_cast<size_t>(m)]) {
                    seen[static_cast<size_t>(m)] = 1;
                    stack.push_back(m);
                }
        }
        // Unreached places are marked as having a way back, so they can never be taken for a pit.
        for (size_t i = 0; i < nodes_.size(); ++i) back[i] = !reached[i] || seen[i];
    }
    // Drop what was never reached so that reach is judged on the real walk.
    std::vector<Node> kept;
    // Maps old indices to new ones; -1 marks a dropped place. The start is always reached, so its
    // entry is valid when Route uses it.
    std::vector<int> remap(nodes_.size(), -1);
    for (size_t i = 0; i < nodes_.size(); ++i)
        if (reached[i]) {
            remap[i] = static_cast<int>(kept.size());
            kept.push_back(nodes_[i]);
        }
    std::vector<char> keptBack;
    for (size_t i = 0; i < nodes_.size(); ++i)
        if (reached[i]) keptBack.push_back(back[i]);
    std::vector<std::pair<int, int>> keptEdges;
    for (auto [a, b] : edges_)
        if (reached[static_cast<size_t>(a)] && reached[static_cast<size_t>(b)])
            keptEdges.emplace_back(remap[static_cast<size_t>(a)], remap[static_cast<size_t>(b)]);
    // From here on nodes_ and edges_ use the new numbering, while nodeCells_, queued_, index_ and
    // the ladder tops still hold the old one. NodeAt, Link and Expand must not be called after
    // this point.
    nodes_ = std::move(kept);
    edges_ = std::move(keptEdges);
    report.nodes = static_cast<int>(nodes_.size());

    ReportVoids(report);
    ReportPits(report, keptBack);
    report.targets = static_cast<int>(targets_.size());
    // Each target without a place to reach it from is a failure of its own. If several reached
    // targets share the name to explain, the route of the last one stays in the report.
    for (const Target& t : targets_) {
        int at = Reaches(t);
        if (at < 0)
            report.failures.push_back("unreachable from 'SpawnPoint': '" + t.name + "' at " + Where(t.position));
        else if (t.name == opt_.explain)
            report.route = Route(remap[static_cast<size_t>(start)], at);
    }
}

}  // namespace

// Without a character body there are no measurements to walk with, so the check ends with that
// single failure and the world is left alone.
LevelCheckReport CheckLevel(Engine& engine, const LevelCheckOptions& options) {
    LevelCheckReport report;
    GameObject* player = engine.FindIncludingInactive("FPSController");
    CharacterBody* body = player ? player->GetComponent<CharacterBody>() : nullptr;
    if (!body) {
        report.failures.push_back("no 'FPSController' with a character body: the player's capsule is unknown");
        return report;
    }
    PlayerCapsule capsule;
    capsule.radius = body->Radius();
    capsule.height = std::max(body->Height(), 2 * body->Radius());
    capsule.crouchHeight = IcoDown::kCrouchHeight;
    capsule.stepOffset = body->stepOffset;
    capsule.slopeLimit = body->slopeLimit;
    capsule.skinWidth = body->skinWidth;
    capsule.centerY = body->center.y;
    const Transform* eyes = player->transform.Find("FirstPersonCharacter");
    // Without the eye object the eye is taken to be half the body's height above the origin.
    float eyeOverOrigin = eyes ? eyes->localPosition().y : capsule.height / 2;
    // Turns the eye's height over the origin into a distance from the top, which Walk::Eye applies
    // to both postures. With a height of 1.8, a centre at 0 and the eye at 0.8, it is 0.9 + 0 -
    // 0.8 = 0.1.
    capsule.eyeBelowTop = capsule.height / 2 + body->center.y - eyeOverOrigin;
    Walk(engine, capsule, options).Run(report);
    return report;
}

}  // namespace hush
