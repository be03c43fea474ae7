#pragma once
// Builds Detour navmesh data with Recast from a triangle soup (world space, +Y up). Pure: no engine
// state, so the build can be benchmarked and cached.
#include <string>
#include <vector>

#include "platform/core/Result.h"

namespace hush {

struct NavBuildSettings {
    float cellSize = 0.2f;      // horizontal voxel size, metres
    float cellHeight = 0.1f;    // vertical voxel size
    float agentHeight = 1.8f;   // clearance an agent needs
    float agentRadius = 0.3f;   // the mesh keeps this far from walls
    float agentMaxClimb = 0.4f; // steps up to this height are walkable
    float agentMaxSlope = 45;   // degrees
    float regionMinSize = 8;    // cells² below which isolated islands are dropped
    float regionMergeSize = 20;
    float edgeMaxLength = 12;   // metres
    float edgeMaxError = 1.3f;  // cells
    float detailSampleDistance = 6;  // cells
    float detailSampleMaxError = 1;  // cells
};

enum class NavSurfaceArea : unsigned char {
    Obstacle = 0,  // rasterised as solid, never walked on
    Walkable = 1,  // walked on where flat enough, solid otherwise
};

// A closed volume (a box collider): Recast rasterises surfaces only, so without this the floor inside a
// large hollow block would be walkable.
struct NavSolid {
    std::vector<float> footprint;  // convex outline, x, y, z per corner (y unused)
    float minY = 0, maxY = 0;
};

// A volume whose walkable floor becomes polygons of their own, tagged `id` (1..kMaxNavAreaIds), so that
// their flags can be switched at run time (a doorway, a breakable wall).
struct NavAreaVolume {
    std::vector<float> footprint;  // convex outline, x, y, z per corner (y unused)
    float minY = 0, maxY = 0;
    unsigned char id = 0;
};
constexpr int kMaxNavAreaIds = 62;

// Detour polygon flags: every polygon is walkable; a closed area's polygons carry kNavFlagClosed too and
// queries exclude them.
constexpr unsigned short kNavFlagWalk = 1;
constexpr unsigned short kNavFlagClosed = 2;

struct NavGeometry {
    std::vector<float> vertices;  // x, y, z per vertex
    std::vector<int> triangles;   // three vertex indices per triangle
    std::vector<NavSurfaceArea> areas;   // one per triangle
    std::vector<NavSolid> solids;
    std::vector<NavAreaVolume> areaVolumes;

    void Add(const std::vector<float>& v, const std::vector<int>& t, NavSurfaceArea area);
    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
};

// Detour tile data (dtCreateNavMeshData's output), or what went wrong. Empty geometry is an error.
// Polygons inside an area volume get the volume's id as their Detour area; all others get area 63.
Result<std::vector<unsigned char>> BuildNavMeshData(const NavGeometry& geometry, const NavBuildSettings& settings);

}  // namespace hush
