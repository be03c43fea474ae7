#pragma once
// Navigation for the running engine (one EngineSystem): at each scene load it builds the navmesh with
// Recast from the colliders marked by NavSurface (see NavSurface.h) and places the agents on it; in
// AfterUpdate it advances the DetourCrowd by the frame time (clamped) and moves the agents' objects.
// Build failures (no marked geometry, nothing walkable) are logged as warnings; agents then stay put.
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
    // The triangles the last build was made from.
    static NavGeometry CollectGeometry(const Engine& engine);

    // The navmesh point nearest `position` within `maxDistance` (horizontally and vertically).
    bool SamplePosition(Vector3 position, float maxDistance, Vector3& hit) const;
    // Length of the shortest walk between two points, or a negative number when there is none.
    float PathLength(Vector3 from, Vector3 to) const;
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

private:
    // A build kept in cacheFolder, checked against its key and checksum; empty when there is none.
    std::vector<unsigned char> ReadCacheFile(std::uint64_t key) const;
    void WriteCacheFile(std::uint64_t key, const std::vector<unsigned char>& data) const;
    bool Nearest(Vector3 p, Vector3 extents, Vector3& out, unsigned int& ref) const;
    void Release();

    dtNavMesh* navMesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtCrowd* crowd_ = nullptr;
    std::vector<unsigned char> data_;
    std::vector<std::pair<std::uint64_t, std::vector<unsigned char>>> cache_;  // newest last
    bool lastCached_ = false;
    std::vector<NavAgent*> agents_;
    mutable std::vector<float> straight_;  // scratch for path lengths
};

}  // namespace hush
