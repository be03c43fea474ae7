#pragma once
// Navigation for the running engine (one EngineSystem): at each scene load it builds the navmesh with
// Recast from the colliders marked by NavSurface (see NavSurface.h) and places the agents on it; in
// AfterUpdate it advances the DetourCrowd by the frame time (clamped) and moves the agents' objects.
// Build failures (no marked geometry, nothing walkable) are logged as warnings; agents then stay put.
// Areas marked by NavArea (see NavArea.h) are built as polygons of their own and switched open or closed at
// run time by flags alone; closed areas are off limits to agents and to every query below.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/nav/NavMeshBuilder.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtCrowd;

namespace hush {

class NavAgent;

class NavWorld : public EngineSystem {
public:
    NavWorld();
    ~NavWorld() override;

    void OnSceneLoaded(std::string_view sceneName) override;
    void AfterUpdate() override;

    // Recast settings for the next build.
    NavBuildSettings settings;
    // Where finished builds are kept between runs (one file per geometry and settings); empty keeps them
    // in memory only. The game points it into the data folder, so assets/ is never written.
    std::filesystem::path cacheFolder;
    // Longest frame time agents are moved by.
    float maxDeltaTime = 0.1f;
    static constexpr int kMaxAgents = 64;

    // Rebuilds from the scene as it is now (also done at every scene load). Builds of the same geometry
    // with the same settings are remembered, so reloading a scene (a restart) does not build again.
    bool Build();
    bool lastBuildWasCached() const { return lastCached_; }
    void ClearCache() { cache_.clear(); }
    // Builds from given data (e.g. a cached build).
    bool Load(std::vector<unsigned char> data);
    bool hasNavMesh() const { return navMesh_ != nullptr; }
    const std::vector<unsigned char>& data() const { return data_; }
    // The triangles the last build was made from, and the scene's areas (their names by id, from 1, and
    // whether each is open) when `areas` is given.
    static NavGeometry CollectGeometry(const Engine& engine, const NavBuildSettings& settings = {},
                                      std::vector<std::pair<std::string, bool>>* areas = nullptr);

    // The navmesh point nearest `position` within `maxDistance` (horizontally and vertically).
    bool SamplePosition(Vector3 position, float maxDistance, Vector3& hit) const;
    // Length of the shortest walk between two points, or a negative number when there is none.
    float PathLength(Vector3 from, Vector3 to) const;
    // The corners of the shortest walk from `from` to `to` (both snapped to the nearest open floor, up to
    // 2 m aside and 4 m up or down), first and last included. True when the walk reaches `to`; false when there is
    // no navmesh near either point, or when `to` cannot be reached, in which case `corners` ends at the
    // reachable point nearest it (empty without a navmesh near `from`). `corners` is reused, not appended to.
    bool FindPath(Vector3 from, Vector3 to, std::vector<Vector3>& corners) const;
    // Whether an agent at `from` can walk to `to` now.
    bool CanReach(Vector3 from, Vector3 to) const;

    // Opens or closes every area of that name (NavArea components included) at once; walking agents are
    // sent on a new path. False, with a warning, when the navmesh has no area of that name.
    bool SetAreaOpen(std::string_view name, bool open);
    // Whether the area of that name is open; an unknown name reads as open (nothing blocks there).
    bool IsAreaOpen(std::string_view name) const;
    // Names of the areas in the current navmesh.
    std::vector<std::string> areaNames() const;
    int agentCount() const { return static_cast<int>(agents_.size()); }

    // ---- used by NavAgent ----
    void Add(NavAgent& a);
    void Remove(NavAgent& a);
    bool Place(NavAgent& a, Vector3 position);
    bool SetTarget(NavAgent& a, Vector3 target);
    void Halt(NavAgent& a);
    void ClearTarget(NavAgent& a);
    void ApplyParams(NavAgent& a);
    Vector3 AgentVelocity(const NavAgent& a) const;
    float RemainingDistance(const NavAgent& a) const;
    // ---- used by NavArea ----
    bool SwitchArea(std::string_view name, bool open, bool warnIfUnknown);

private:
    // A build kept in cacheFolder, checked against its key and checksum; empty when there is none.
    std::vector<unsigned char> ReadCacheFile(std::uint64_t key) const;
    void WriteCacheFile(std::uint64_t key, const std::vector<unsigned char>& data) const;
    bool Nearest(Vector3 p, Vector3 extents, Vector3& out, unsigned int& ref) const;
    void Release();
    // Writes the areas' open state into the polygons' flags.
    void ApplyAreaFlags();
    // Polygons of the shortest walk into path_; false when `to` is not reached.
    bool PlanPath(Vector3 from, Vector3 to, Vector3& start, Vector3& end, int& count) const;

    struct AreaState {
        std::string name;
        unsigned char id;
        bool open;
    };
    std::vector<AreaState> areas_;  // from the last geometry collected; ids are 1-based indices

    dtNavMesh* navMesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtCrowd* crowd_ = nullptr;
    std::vector<unsigned char> data_;
    std::vector<std::pair<std::uint64_t, std::vector<unsigned char>>> cache_;  // newest last
    bool lastCached_ = false;
    std::vector<NavAgent*> agents_;
    mutable std::vector<float> straight_;  // scratch for path lengths
    mutable std::vector<unsigned int> path_;  // scratch for path polygons
};

}  // namespace hush
