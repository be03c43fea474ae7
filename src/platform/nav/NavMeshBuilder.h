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

enum class NavArea : unsigned char {
    Obstacle = 0,  // rasterised as solid, never walked on
    Walkable = 1,  // walked on where flat enough, solid otherwise
};

// A closed volume (a box collider): Recast rasterises surfaces only, so without this the floor inside a
// large hollow block would be walkable.
struct NavSolid {
    std::vector<float> footprint;  // convex outline, x, y, z per corner (y unused)
    float minY = 0, maxY = 0;
};

struct NavGeometry {
    std::vector<float> vertices;  // x, y, z per vertex
    std::vector<int> triangles;   // three vertex indices per triangle
    std::vector<NavArea> areas;   // one per triangle
    std::vector<NavSolid> solids;

    void Add(const std::vector<float>& v, const std::vector<int>& t, NavArea area);
    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
};

// Detour tile data (dtCreateNavMeshData's output), or what went wrong. Empty geometry is an error.
Result<std::vector<unsigned char>> BuildNavMeshData(const NavGeometry& geometry, const NavBuildSettings& settings);

}  // namespace hush
