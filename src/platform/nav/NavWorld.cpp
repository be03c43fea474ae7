/*
 * Builds and owns the navmesh of the loaded scene, answers path queries on it and moves the agents
 * across it. Loading a scene runs Build: CollectGeometry gathers triangles and areas, the tile
 * comes from memory, a cache file or Recast, and Load sets up mesh, query and crowd around data_.
 * From then on AfterUpdate carries outside moves into the crowd, steps it and writes positions
 * back to the transforms. Queries and agents share one filter, so a closed area stops both alike.
 * An agent is tied to the crowd by slot_, which is -1 while it has no place there.
 */
#include "platform/nav/NavWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "platform/app/AtomicFile.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavArea.h"
#include "platform/nav/NavSurface.h"
#include "platform/physics/CharacterBody.h"
#include "platform/physics/Collider.h"

namespace hush {

namespace {

// The most corners and polygons a path query returns; they also size the buffers straight_ and
// path_. A way across more than 256 polygons is cut off and so counts as not reached.
constexpr int kMaxStraight = 64;
constexpr int kMaxPath = 256;
// Half sizes, as Detour takes them: the box searched is 4 m wide and 8 m tall.
const float kSnapExtents[3] = {2.0f, 4.0f, 2.0f};  // how far targets are looked for around a point

constexpr size_t kCachedBuilds = 4;

// FNV-1a over the build's input: the same geometry and settings give the same navmesh.
std::uint64_t HashOf(const NavGeometry& geo, const NavBuildSettings& s) {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
    };
    mix(geo.vertices.data(), geo.vertices.size() * sizeof(float));
    mix(geo.triangles.data(), geo.triangles.size() * sizeof(int));
    mix(geo.areas.data(), geo.areas.size());
    for (const NavSolid& v : geo.solids) {
        mix(v.footprint.data(), v.footprint.size() * sizeof(float));
        mix(&v.minY, sizeof v.minY);
        mix(&v.maxY, sizeof v.maxY);
    }
    // The id is hashed but the open state is not: it is put on after loading, so a door left open
    // or shut finds the same cached mesh.
    for (const NavAreaVolume& v : geo.areaVolumes) {
        mix(v.footprint.data(), v.footprint.size() * sizeof(float));
        mix(&v.minY, sizeof v.minY);
        mix(&v.maxY, sizeof v.maxY);
        mix(&v.id, sizeof v.id);
    }
    // Hashing the raw struct works because it holds nothing but floats. A member that brings
    // padding or a pointer would give equal settings different keys.
    mix(&s, sizeof s);
    return h;
}

// A box (centre and size in `t`'s space) as a solid: the convex outline of its corners seen from above,
// grown by `margin` metres along x and z, and its height range.
NavSolid SolidOf(const Transform& t, Vector3 center, Vector3 size, float margin = 0) {
    NavSolid out;
    std::vector<Vector3> corners;
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i pick the side on x, y and z: i = 5 is +x, -y, +z.
        Vector3 local = center + Vector3::Scale(size * 0.5f, {i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f});
        Vector3 p = t.TransformPoint(local);
        if (margin <= 0) {
            corners.push_back(p);
            continue;
        }
        // A square of side 2 * margin around a corner, given by its own four corners; the outline
        // of the resulting 32 points is the box's outline grown on x and z.
        for (int k = 0; k < 4; ++k) corners.push_back(p + Vector3{k & 1 ? margin : -margin, 0, k & 2 ? margin : -margin});
    }
    out.minY = out.maxY = corners[0].y;
    for (Vector3 p : corners) {
        out.minY = std::min(out.minY, p.y);
        out.maxY = std::max(out.maxY, p.y);
    }
    // Monotone chain over (x, z).
    std::sort(corners.begin(), corners.end(), [](Vector3 a, Vector3 b) { return a.x != b.x ? a.x < b.x : a.z < b.z; });
    // Positive for a left turn at `a` in the (x, z) plane. The loops below drop a point on <= 0,
    // which removes points on a straight line and doubles too: an upright, axis-aligned box has
    // its top and bottom corners on the same spots and ends with 4 points out of 8.
    auto cross = [](Vector3 o, Vector3 a, Vector3 b) { return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x); };
    std::vector<Vector3> hull(2 * corners.size() + 1);
    size_t k = 0;
    for (size_t i = 0; i < corners.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], corners[i]) <= 0) --k;
        hull[k++] = corners[i];
    }
    // The way back along the other side, starting at the last point but one. `lower` keeps it from
    // taking away points of the first pass.
    for (size_t i = corners.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], corners[i]) <= 0) --k;
        hull[k++] = corners[i];
    }
    // The last hull point repeats the first and is left out. A box seen edge-on leaves two points,
    // 6 floats, which is why callers ask for at least 9.
    for (size_t i = 0; i + 1 < k; ++i) out.footprint.insert(out.footprint.end(), {hull[i].x, 0.0f, hull[i].z});
    return out;
}

// Detour takes a point as three floats in a row, so Vector3 has to keep x, y and z side by side
// and in this order.
const float* F(const Vector3& v) { return &v.x; }
Vector3 V(const float* f) { return {f[0], f[1], f[2]}; }

}  // namespace

NavWorld::NavWorld() {
    // Scratch space that the path queries share, the const ones included: read a result before the
    // next query, and do not run queries from two threads at once.
    straight_.resize(kMaxStraight * 3);
    path_.resize(kMaxPath);
}

NavWorld::~NavWorld() {
    // An agent can outlive the world; with its link cut, its OnDisable does not call into a
    // destroyed object.
    for (NavAgent* a : agents_) {
        a->world_ = nullptr;
        a->slot_ = -1;
    }
    Release();
}

void NavWorld::Release() {
    // A slot is an index into the crowd freed below. The agents stay listed and keep world_, so
    // that Load can place them in the next crowd.
    for (NavAgent* a : agents_) a->slot_ = -1;
    // Crowd and query point into the mesh, so the mesh goes last.
    dtFreeCrowd(crowd_);
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(navMesh_);
    crowd_ = nullptr;
    query_ = nullptr;
    navMesh_ = nullptr;
}

// One pass over the active objects. An enabled NavArea above an object takes precedence over a
// NavSurface: its colliders become area volumes and add no triangles. What is left goes in by its
// NavSurface mark, and unmarked objects are skipped. `areasOut` gets the area names and states in
// id order.
NavGeometry NavWorld::CollectGeometry(const Engine& engine, const NavBuildSettings& settings,
                                      std::vector<std::pair<std::string, bool>>* areasOut) {
    NavGeometry geo;
    std::vector<std::pair<std::string, bool>> areas;
    std::vector<float> verts;
    std::vector<int> tris;
    // The floor under a door stands a step below its frame; the volume reaches down to it.
    const float below = std::max(settings.agentMaxClimb, 2 * settings.cellHeight);
    // Grown by an agent's radius, so that a thin door leaf covers whole cells and an agent held back by a
    // closed area stands just clear of the door, where its body would touch it.
    const float margin = std::max(settings.agentRadius, settings.cellSize);
    // Ids count from 1 in the order names are met, and 0 means none. A name seen before returns
    // its id and keeps the state of the first area met, so areas sharing a name act as one.
    auto idOf = [&](const NavArea& area) -> unsigned char {
        for (size_t i = 0; i < areas.size(); ++i)
            if (areas[i].first == area.areaName()) return static_cast<unsigned char>(i + 1);
        // Ids have to stay below 63, the area of ordinary floor.
        if (areas.size() == kMaxNavAreaIds) {
            Log::Warning(Str("navArea \"", area.areaName(), "\" on '", area.gameObject().name, "': more than ", kMaxNavAreaIds,
                             " area names in one scene; this one is always open"));
            return 0;
        }
        areas.emplace_back(area.areaName(), area.isOpen());
        return static_cast<unsigned char>(areas.size());
    };
    // `seen` holds the areas met and `marked` those that gave a volume; the difference is warned
    // about at the end.
    std::vector<const NavArea*> seen, marked;
    auto addVolume = [&](const NavArea& area, unsigned char id, const Transform& t, Vector3 center, Vector3 size) {
        NavSolid box = SolidOf(t, center, size, margin);
        // Fewer than three corners enclose no floor. With id 0 the floor stays ordinary and so
        // remains open.
        if (id == 0 || box.footprint.size() < 9) return;
        geo.areaVolumes.push_back({std::move(box.footprint), box.minY - below, box.maxY, id});
        marked.push_back(&area);
    };
    for (const auto& o : engine.objects()) {
        if (!o->activeInHierarchy() || o->isDestroyed()) continue;
        const NavArea* area = o->GetComponentInParent<NavArea>();
        if (area && !area->enabled()) area = nullptr;
        if (area) {
            // The area stands for its colliders: they are left out, their boxes mark the area's floor.
            const unsigned char id = idOf(*area);
            if (std::find(seen.begin(), seen.end(), area) == seen.end()) seen.push_back(area);
            if (area->size != Vector3::zero()) {
                // A size describes one box in the area's own space, so it is added at the area's
                // object and not again for its children.
                if (&area->gameObject() == o.get()) addVolume(*area, id, o->transform, area->center, area->size);
                continue;
            }
            for (Collider* c : o->GetComponents<Collider>()) {
                // Unlike for surfaces further down, a Rigidbody does not rule a collider out here:
                // the box serves as a marker, so a swinging door still marks its floor.
                if (!c->enabled() || c->isTrigger() || dynamic_cast<CharacterBody*>(c)) continue;
                if (c->shape == ColliderShape::Box) addVolume(*area, id, c->transform(), c->center, c->size);
                else
                    Log::Warning(Str("navArea \"", area->areaName(), "\": the ", EnumName(c->shape), " collider of '", o->name,
                                     "' marks nothing (only boxes do; give the area a size)"));
            }
            continue;
        }
        const NavSurface* mark = o->GetComponentInParent<NavSurface>();
        if (!mark || mark->area == "ignore") continue;
        for (Collider* c : o->GetComponents<Collider>()) {
            // Bodies that can move are no fixed floor; this also keeps out the capsule that
            // NavAgent::Awake adds.
            if (!c->enabled() || c->isTrigger() || dynamic_cast<CharacterBody*>(c) || c->attachedRigidbody()) continue;
            verts.clear();
            tris.clear();
            c->AppendWorldTriangles(verts, tris);
            geo.Add(verts, tris, mark->area == "walkable" ? NavSurfaceArea::Walkable : NavSurfaceArea::Obstacle);
            // A box goes in twice: its triangles give the surfaces, the solid closes the inside.
            if (c->shape == ColliderShape::Box) {
                NavSolid solid = SolidOf(c->transform(), c->center, c->size);
                if (solid.footprint.size() >= 9) geo.solids.push_back(std::move(solid));
            }
        }
    }
    for (const NavArea* area : seen)
        if (std::find(marked.begin(), marked.end(), area) == marked.end())
            Log::Warning(Str("navArea \"", area->areaName(), "\" on '", area->gameObject().name,
                             "' has no box collider and no size: it marks nothing"));
    if (areasOut) *areasOut = std::move(areas);
    return geo;
}

void NavWorld::OnSceneLoaded(std::string_view) { Build(); }

// Tries the sources from cheap to dear: builds kept in memory, the cache file, then Recast.
// Returns false when the scene has no marked geometry or no mesh could be set up, and agents are
// then off the navmesh.
bool NavWorld::Build() {
    std::vector<std::pair<std::string, bool>> areas;
    NavGeometry geo = CollectGeometry(Engine::Current(), settings, &areas);
    // Index + 1 repeats the numbering of idOf. The list has to be filled before Load, whose
    // ApplyAreaFlags looks the states up by id.
    areas_.clear();
    for (size_t i = 0; i < areas.size(); ++i)
        areas_.push_back({std::move(areas[i].first), static_cast<unsigned char>(i + 1), areas[i].second});
    if (geo.triangleCount() == 0) {
        Release();
        data_.clear();
        return false;  // a scene without navigation
    }
    const std::uint64_t key = HashOf(geo, settings);
    for (auto it = cache_.begin(); it != cache_.end(); ++it)
        if (it->first == key) {
            // Load gets a copy because Detour writes links and flags into the tile it is given;
            // the cached bytes stay as built.
            std::vector<unsigned char> copy = it->second;
            // Moves the hit to the back, so that the front is the build unused for longest and the
            // one erased when the cache is full: a hit on B turns A B C D into A C D B.
            std::rotate(it, it + 1, cache_.end());
            lastCached_ = true;
            return Load(std::move(copy));
        }
    // Stored bytes that Detour turns down fall through to a new build.
    if (std::vector<unsigned char> stored = ReadCacheFile(key); !stored.empty()) {
        if (cache_.size() == kCachedBuilds) cache_.erase(cache_.begin());
        cache_.emplace_back(key, stored);
        lastCached_ = true;
        if (Load(std::move(stored))) return true;
    }
    lastCached_ = false;
    Result<std::vector<unsigned char>> built = BuildNavMeshData(geo, settings);
    if (built) {
        if (cache_.size() == kCachedBuilds) cache_.erase(cache_.begin());
        cache_.emplace_back(key, built.value());
        WriteCacheFile(key, built.value());
    }
    // The mesh is dropped here too, so that agents do not walk on the floor of the scene before.
    if (!built) {
        Log::Warning(Str("scene \"", Engine::Current().activeSceneName(), "\": ", built.error()));
        Release();
        data_.clear();
        return false;
    }
    return Load(std::move(built.value()));
}

namespace {

// The key covers geometry and settings but not the build steps. When those steps or the file
// layout change, this mark has to change too, or old files would still match.
constexpr char kCacheMagic[8] = {'H', 'U', 'S', 'H', 'N', 'A', 'V', '1'};

std::uint64_t Checksum(const unsigned char* p, size_t n) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

// The key as 16 hex digits, zeros in front: 255 gives 00000000000000ff.navmesh. With the ending
// and the final zero that takes 25 of the 32 characters.
std::filesystem::path CacheFile(const std::filesystem::path& folder, std::uint64_t key) {
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.navmesh", static_cast<unsigned long long>(key));
    return folder / name;
}

}  // namespace

std::vector<unsigned char> NavWorld::ReadCacheFile(std::uint64_t key) const {
    // An empty folder turns the disk cache off, here and in WriteCacheFile.
    if (cacheFolder.empty()) return {};
    std::filesystem::path file = CacheFile(cacheFolder, key);
    std::error_code ec;
    // With an error code the test does not throw, and a missing file is an ordinary miss without a
    // warning.
    if (!std::filesystem::is_regular_file(file, ec)) return {};
    Result<std::string> text = Assets::ReadText(file);
    // Layout: magic, key, payload checksum, payload.
    const size_t header = sizeof kCacheMagic + 2 * sizeof(std::uint64_t);
    // The size is tested first, since the reads below need the 24 header bytes and a payload of at
    // least one.
    if (text && text.value().size() > header && std::memcmp(text.value().data(), kCacheMagic, sizeof kCacheMagic) == 0) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(text.value().data());
        std::uint64_t storedKey = 0, storedSum = 0;
        // Copied out because the text buffer holds characters, not 64-bit integers that could be
        // read through a cast.
        std::memcpy(&storedKey, bytes + sizeof kCacheMagic, sizeof storedKey);
        std::memcpy(&storedSum, bytes + sizeof kCacheMagic + sizeof storedKey, sizeof storedSum);
        size_t size = text.value().size() - header;
        // The stored key catches a file that was renamed, the checksum one that was cut short or
        // altered.
        if (storedKey == key && storedSum == Checksum(bytes + header, size))
            return std::vector<unsigned char>(bytes + header, bytes + header + size);
    }
    Log::Warning(Str("navmesh cache ", file.string(), " is damaged; building again"));
    return {};
}

void NavWorld::WriteCacheFile(std::uint64_t key, const std::vector<unsigned char>& data) const {
    if (cacheFolder.empty()) return;
    std::string out(kCacheMagic, sizeof kCacheMagic);
    std::uint64_t sum = Checksum(data.data(), data.size());
    // Key and checksum go out in the machine's own byte order, which is how ReadCacheFile takes
    // them back.
    out.append(reinterpret_cast<const char*>(&key), sizeof key);
    out.append(reinterpret_cast<const char*>(&sum), sizeof sum);
    out.append(reinterpret_cast<const char*>(data.data()), data.size());
    // A failed write costs a rebuild next time; the mesh in memory is used all the same.
    Result<void> written = WriteFileAtomically(CacheFile(cacheFolder, key), out);
    if (!written) Log::Warning("navmesh cache not written: " + written.error());
}

bool NavWorld::Load(std::vector<unsigned char> data) {
    // The old mesh still reads data_, so it has to go before data_ is replaced.
    Release();
    data_ = std::move(data);
    navMesh_ = dtAllocNavMesh();
    // The mesh reads the tile in place; data_ owns it.
    if (!navMesh_ || dtStatusFailed(navMesh_->init(data_.data(), static_cast<int>(data_.size()), 0))) {
        Log::Warning("navmesh: the data is not a Detour tile");
        Release();
        return false;
    }
    query_ = dtAllocNavMeshQuery();
    crowd_ = dtAllocCrowd();
    // 2048 is the number of nodes a search may open; when they run out, findPath gives the best
    // partial path, which PlanPath reports as not reached. The crowd is set up for radii up to
    // twice the larger of agentRadius and 1 m: 2 m with the default 0.3.
    if (!query_ || dtStatusFailed(query_->init(navMesh_, 2048)) || !crowd_ ||
        !crowd_->init(kMaxAgents, std::max(settings.agentRadius, 1.0f) * 2, navMesh_)) {
        Log::Warning("navmesh: Detour could not set up queries");
        Release();
        return false;
    }
    // Filter 0 serves the agents, which Place leaves on filter type 0, and the world's own
    // queries.
    crowd_->getEditableFilter(0)->setIncludeFlags(kNavFlagWalk);
    crowd_->getEditableFilter(0)->setExcludeFlags(kNavFlagClosed);
    // Tiles come from the build or cache with their areas open, so the closed flags go on before
    // agents look for floor to stand on.
    ApplyAreaFlags();
    dtObstacleAvoidanceParams avoid = *crowd_->getObstacleAvoidanceParams(0);
    avoid.velBias = 0.5f;
    avoid.adaptiveDivs = 7;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 3;
    crowd_->setObstacleAvoidanceParams(0, &avoid);
    // The agents' paths went with the old crowd. They start without one and are snapped to the new
    // mesh where they stand; one with no floor near it stays off until it is placed again.
    for (NavAgent* a : std::vector<NavAgent*>(agents_)) {
        a->hasPath_ = false;
        Place(*a, a->transform().position());
    }
    return true;
}

// Nearest polygon the filter lets through within a box around `p`. Testing query_ covers crowd_ as
// well, since Load leaves both set or neither.
bool NavWorld::Nearest(Vector3 p, Vector3 extents, Vector3& out, unsigned int& ref) const {
    if (!query_) return false;
    dtPolyRef r = 0;
    float nearest[3];
    // Detour reports success with a zero reference when the box holds no polygon, so both are
    // tested.
    if (dtStatusFailed(query_->findNearestPoly(F(p), F(extents), crowd_->getFilter(0), &r, nearest)) || !r) return false;
    out = V(nearest);
    ref = r;
    return true;
}

bool NavWorld::SamplePosition(Vector3 position, float maxDistance, Vector3& hit) const {
    unsigned int ref = 0;
    Vector3 found;
    if (!Nearest(position, {maxDistance, maxDistance, maxDistance}, found, ref)) return false;
    // The search covers a box, the promise is a distance: with maxDistance 1, a point 0.8 m off on
    // both x and z lies in the box but is 1.13 m away and is refused.
    if (Vector3::Distance(found, position) > maxDistance) return false;
    hit = found;
    return true;
}

// Leaves the polygons in path_ with their number in `count`, and the snapped ends in `start` and
// `end`. False with a count above 0 means a partial way: `end` is then the place where it stops,
// not the target.
bool NavWorld::PlanPath(Vector3 from, Vector3 to, Vector3& start, Vector3& end, int& count) const {
    count = 0;
    if (!query_) return false;
    // Both ends go to the nearest open floor: a point just behind a shut door lands behind it (and is
    // out of reach), one pressed against its front lands in front (and is reachable).
    const Vector3 ext{kSnapExtents[0], kSnapExtents[1], kSnapExtents[2]};
    const dtQueryFilter* filter = crowd_->getFilter(0);
    dtPolyRef ra = 0, rb = 0;
    if (dtStatusFailed(query_->findNearestPoly(F(from), F(ext), filter, &ra, &start.x)) || !ra) return false;
    // With no floor near the target the way is the starting polygon alone and ends where it began.
    if (dtStatusFailed(query_->findNearestPoly(F(to), F(ext), filter, &rb, &end.x)) || !rb) {
        path_[0] = ra;
        count = 1;
        end = start;
        return false;
    }
    // When the goal is cut off, Detour returns the way to the polygon it found nearest to it, so
    // the last polygon tells whether the goal was reached.
    query_->findPath(ra, rb, F(start), F(end), filter, path_.data(), &count, kMaxPath);
    if (count == 0) return false;
    const bool reached = path_[static_cast<size_t>(count - 1)] == rb;
    if (!reached) {
        // Moves the end onto the last polygon, so that the corners stop on floor that can be
        // walked to.
        Vector3 nearest;
        query_->closestPointOnPoly(path_[static_cast<size_t>(count - 1)], F(end), &nearest.x, nullptr);
        end = nearest;
    }
    return reached;
}

// Metres along the way, or -1 when `to` is out of reach, which keeps that apart from 0 for a
// target underfoot. Corners at (0, 0, 0), (3, 0, 0) and (3, 0, 4) give 3 + 4 = 7.
float NavWorld::PathLength(Vector3 from, Vector3 to) const {
    Vector3 a, b;
    int n = 0;
    if (!PlanPath(from, to, a, b, n)) return -1;
    int count = 0;
    query_->findStraightPath(F(a), F(b), path_.data(), n, straight_.data(), nullptr, nullptr, &count, kMaxStraight);
    float length = 0;
    for (int i = 1; i < count; ++i) length += dtVdist(&straight_[static_cast<size_t>(i - 1) * 3], &straight_[static_cast<size_t>(i) * 3]);
    return length;
}

// False can still come with corners: they lead as near to `to` as the search got. They are empty
// when no floor is near `from` or there is no mesh.
bool NavWorld::FindPath(Vector3 from, Vector3 to, std::vector<Vector3>& corners) const {
    corners.clear();
    Vector3 a, b;
    int n = 0;
    const bool reached = PlanPath(from, to, a, b, n);
    if (n == 0) return false;
    int count = 0;
    query_->findStraightPath(F(a), F(b), path_.data(), n, straight_.data(), nullptr, nullptr, &count, kMaxStraight);
    for (int i = 0; i < count; ++i) corners.push_back(V(&straight_[static_cast<size_t>(i) * 3]));
    return reached;
}

bool NavWorld::CanReach(Vector3 from, Vector3 to) const {
    Vector3 a, b;
    int n = 0;
    return PlanPath(from, to, a, b, n);
}

// Writes the states in areas_ into the polygon flags, which the filter reads. Needed after a load
// and after a change of state.
void NavWorld::ApplyAreaFlags() {
    if (!navMesh_) return;
    const dtNavMesh& mesh = *navMesh_;
    const dtMeshTile* tile = mesh.getTile(0);
    if (!tile || !tile->header) return;
    // A polygon's reference is the tile's base with the polygon's index in the low bits.
    const dtPolyRef base = navMesh_->getPolyRefBase(tile);
    for (int i = 0; i < tile->header->polyCount; ++i) {
        const unsigned char area = tile->polys[i].getArea();
        // With three areas, ids 1 to 3 are switched; 63, the ordinary floor, is passed over.
        if (area == 0 || area > areas_.size()) continue;
        const bool open = areas_[area - 1u].open;
        navMesh_->setPolyFlags(base | static_cast<dtPolyRef>(i), open ? kNavFlagWalk : kNavFlagWalk | kNavFlagClosed);
    }
}

// Sets the state in the components, in areas_ and in the polygon flags, then sends walkers on a
// new path. It writes open_ directly, because SetOpen would call back into this method. A name the
// mesh does not know changes nothing and returns false.
bool NavWorld::SwitchArea(std::string_view name, bool open, bool warnIfUnknown) {
    auto it = std::find_if(areas_.begin(), areas_.end(), [&](const AreaState& a) { return a.name == name; });
    if (it == areas_.end()) {
        if (warnIfUnknown) Log::Warning(Str("navmesh has no area \"", name, "\""));
        return false;
    }
    // Every component of that name follows, so that a later build keeps the state.
    if (Engine::HasCurrent())
        for (const auto& o : Engine::Current().objects())
            for (NavArea* area : o->GetComponents<NavArea>())
                if (area->areaName() == name) area->open_ = open;
    // Comes after the components, which may differ from the mesh even when the mesh needs no
    // change.
    if (it->open == open) return true;
    it->open = open;
    ApplyAreaFlags();
    // Runs after the flags, which the new paths depend on. The target is asked for again
    // unsnapped: with a door shut it may have snapped in front, and once open it can snap behind.
    // Stopped agents are left alone, since a new target would set them walking.
    for (NavAgent* a : agents_)
        if (a->slot_ >= 0 && a->hasPath_ && !a->stopped_) SetTarget(*a, a->requested_);
    return true;
}

bool NavWorld::SetAreaOpen(std::string_view name, bool open) { return SwitchArea(name, open, true); }

// A name without an area counts as open, as nothing bars that floor.
bool NavWorld::IsAreaOpen(std::string_view name) const {
    for (const AreaState& a : areas_)
        if (a.name == name) return a.open;
    return true;
}

std::vector<std::string> NavWorld::areaNames() const {
    std::vector<std::string> names;
    for (const AreaState& a : areas_) names.push_back(a.name);
    return names;
}

// Joining twice does nothing. Without a crowd the agent is just listed, and the next Load places
// it.
void NavWorld::Add(NavAgent& a) {
    if (a.world_ == this) return;
    a.world_ = this;
    agents_.push_back(&a);
    if (crowd_) Place(a, a.transform().position());
}

void NavWorld::Remove(NavAgent& a) {
    if (a.world_ != this) return;
    if (crowd_ && a.slot_ >= 0) crowd_->removeAgent(a.slot_);
    a.slot_ = -1;
    a.world_ = nullptr;
    std::erase(agents_, &a);
}

// Starts from the crowd's current values, so that the flags and ranges set by Place are kept.
void NavWorld::ApplyParams(NavAgent& a) {
    if (!crowd_ || a.slot_ < 0) return;
    dtCrowdAgentParams p = crowd_->getAgent(a.slot_)->params;
    p.radius = a.radius;
    p.height = a.height;
    p.maxAcceleration = a.acceleration;
    // Scene values are checked on reading but SetSpeed is not, so a negative speed counts as 0
    // here.
    p.maxSpeed = std::max(0.0f, a.speed);
    crowd_->updateAgentParameters(a.slot_, &p);
}

// Puts the agent on the nearest open floor and moves its transform there. With no floor near, it
// leaves the crowd and the transform stays put.
bool NavWorld::Place(NavAgent& a, Vector3 position) {
    if (!crowd_) return false;
    Vector3 at;
    unsigned int ref = 0;
    if (!Nearest(position, {kSnapExtents[0], kSnapExtents[1], kSnapExtents[2]}, at, ref)) {
        if (a.slot_ >= 0) crowd_->removeAgent(a.slot_);
        a.slot_ = -1;
        Log::Warning(Str("NavAgent '", a.gameObject().name, "': no navmesh near ", position.x, " ", position.y, " ", position.z));
        return false;
    }
    // Being placed means leaving the crowd and joining afresh, so the old target and velocity are
    // lost; callers clear hasPath_ or ask for the target again.
    if (a.slot_ >= 0) crowd_->removeAgent(a.slot_);
    dtCrowdAgentParams p;
    std::memset(&p, 0, sizeof p);
    p.radius = a.radius;
    p.height = a.height;
    p.maxAcceleration = a.acceleration;
    p.maxSpeed = std::max(0.0f, a.speed);
    // Ranges grow with the agent: a radius of 0.5 looks 6 m around for others and walls and
    // shortens its path up to 15 m ahead.
    p.collisionQueryRange = a.radius * 12;
    p.pathOptimizationRange = a.radius * 30;
    p.separationWeight = 2;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = 0;
    a.slot_ = crowd_->addAgent(F(at), &p);
    // addAgent returns -1 when the crowd is full.
    if (a.slot_ < 0) {
        Log::Warning(Str("NavAgent '", a.gameObject().name, "': more than ", kMaxAgents, " agents"));
        return false;
    }
    a.transform().SetPosition(at);
    // Read back instead of copied from `at`, so that rounding in the transform does not look like
    // an outside move to AfterUpdate.
    a.written_ = a.transform().position();
    return true;
}

// Snaps the target and hands it to the crowd; both positions are stored once it is accepted.
// hasPath_ and stopped_ are left to the callers.
bool NavWorld::SetTarget(NavAgent& a, Vector3 target) {
    Vector3 at;
    unsigned int ref = 0;
    if (!crowd_ || a.slot_ < 0 || !Nearest(target, {kSnapExtents[0], kSnapExtents[1], kSnapExtents[2]}, at, ref))
        return false;
    if (!crowd_->requestMoveTarget(a.slot_, ref, F(at))) return false;
    a.destination_ = at;
    a.requested_ = target;
    return true;
}

// A wish for zero velocity takes the place of the target, so the agent brakes by its own
// acceleration and needs SetTarget to walk on.
void NavWorld::Halt(NavAgent& a) {
    const float zero[3] = {0, 0, 0};
    if (crowd_ && a.slot_ >= 0) crowd_->requestMoveVelocity(a.slot_, zero);
}

void NavWorld::ClearTarget(NavAgent& a) {
    if (crowd_ && a.slot_ >= 0) crowd_->resetMoveTarget(a.slot_);
}

Vector3 NavWorld::AgentVelocity(const NavAgent& a) const {
    return crowd_ && a.slot_ >= 0 ? V(crowd_->getAgent(a.slot_)->vel) : Vector3{};
}

float NavWorld::RemainingDistance(const NavAgent& a) const {
    if (!crowd_ || a.slot_ < 0) return 0;
    const dtCrowdAgent* ag = crowd_->getAgent(a.slot_);
    const dtPathCorridor& corridor = ag->corridor;
    // Without a corridor there is nothing to follow, so the straight line stands in.
    if (corridor.getPathCount() == 0) return Vector3::Distance(V(ag->npos), a.destination_);
    int count = 0;
    query_->findStraightPath(ag->npos, corridor.getTarget(), corridor.getPath(), corridor.getPathCount(), straight_.data(),
                             nullptr, nullptr, &count, kMaxStraight);
    float length = 0;
    const float* prev = ag->npos;
    // The first corner is the agent's own position and adds 0; corners 3 m and then another 4 m on
    // give 7.
    for (int i = 0; i < count; ++i) {
        const float* p = &straight_[static_cast<size_t>(i) * 3];
        length += dtVdist(prev, p);
        prev = p;
    }
    // A corridor that does not reach the destination yet (still being planned) is measured straight on.
    return length + dtVdist(prev, F(a.destination_));
}

// Three steps whose order matters: outside moves go into the crowd, the crowd is stepped, and its
// positions go out to the transforms. Stepping first would overwrite what game code had just set.
void NavWorld::AfterUpdate() {
    if (!crowd_ || agents_.empty()) return;
    const float dt = std::min(Time::deltaTime(), maxDeltaTime);
    // With time standing still nobody moves; an outside move is picked up in the first frame that
    // has time in it.
    if (dt <= 0) return;
    // Objects moved by game code since the last frame are warped there.
    for (size_t i = 0; i < agents_.size(); ++i) {
        NavAgent& a = *agents_[i];
        // A millimetre of slack, so that float noise does not warp an agent.
        if (a.slot_ >= 0 && Vector3::Distance(a.transform().position(), a.written_) > 1e-3f) {
            bool had = a.hasPath_ && !a.stopped_;
            Vector3 goal = a.destination_;
            // Place leaves the agent without a target, so a walk under way is asked for again from
            // the new spot.
            if (Place(a, a.transform().position()) && had) SetTarget(a, goal);
        }
    }
    crowd_->update(dt, nullptr);
    for (size_t i = 0; i < agents_.size(); ++i) {
        NavAgent& a = *agents_[i];
        if (a.slot_ < 0) continue;
        const dtCrowdAgent* ag = crowd_->getAgent(a.slot_);
        Transform& t = a.transform();
        t.SetPosition(V(ag->npos));
        // Remembered for the comparison at the start of the next frame; without it the agent's own
        // step would count as an outside move.
        a.written_ = t.position();
        // Height is left out so that the agent stays upright on slopes.
        Vector3 v{ag->vel[0], 0, ag->vel[2]};
        // 0.01 is the square of 0.1 m/s: slower than that, the direction says little and the
        // facing is kept. At 120 degrees per second a frame of 0.05 s turns it by up to 6 degrees.
        if (a.updateRotation && v.sqrMagnitude() > 0.01f) {
            Quaternion goal = Quaternion::LookRotation(v.normalized());
            t.SetRotation(Quaternion::RotateTowards(t.rotation(), goal, a.angularSpeed * dt));
        }
        // A stoppingDistance of 0 leaves the arrival to Detour. The target state has to be valid
        // so that a path still being planned is not judged by its straight line; after Halt it is
        // no longer valid, so this runs once per walk.
        if (a.hasPath_ && !a.stopped_ && a.stoppingDistance > 0 && ag->targetState == DT_CROWDAGENT_TARGET_VALID &&
            RemainingDistance(a) <= a.stoppingDistance)
            Halt(a);  // close enough: stand, keeping the path
    }
}

}  // namespace hush
