/*
 * Turns triangles, solid boxes and tagged volumes into one packed Detour tile. BuildNavMeshData
 * converts the settings from metres to cells and refuses input that Recast's grid could not hold.
 * It then runs Recast's chain from height field through regions and contours to polygons, with
 * later stages reading what earlier ones made. The order of the area marking within that chain
 * decides what ends up walkable. A failed step returns an Error with Recast's last message, and
 * the intermediate meshes free themselves on the way out.
 */
#include "platform/nav/NavMeshBuilder.h"

#include <cmath>
#include <cstring>
#include <memory>

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include "platform/core/Log.h"

namespace hush {

// Indices in `t` count from the start of `v`, so they are shifted by the vertices already stored:
// after a first box of 8 vertices, index 2 of the next becomes 10. One area is added per triangle,
// which keeps `areas` as long as triangleCount().
void NavGeometry::Add(const std::vector<float>& v, const std::vector<int>& t, NavSurfaceArea area) {
    int base = static_cast<int>(vertices.size() / 3);
    vertices.insert(vertices.end(), v.begin(), v.end());
    for (int i : t) triangles.push_back(base + i);
    areas.insert(areas.end(), t.size() / 3, area);
}

namespace {

// Recast's objects come from its own allocator and have to go back through the matching free
// functions, also when a step returns early.
struct HeightfieldDeleter { void operator()(rcHeightfield* p) const { rcFreeHeightField(p); } };
struct CompactDeleter { void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); } };
struct ContourDeleter { void operator()(rcContourSet* p) const { rcFreeContourSet(p); } };
struct PolyMeshDeleter { void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); } };
struct DetailDeleter { void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); } };

// Recast's log, kept for the error message of a failed build.
class BuildContext : public rcContext {
public:
    BuildContext() : rcContext(true) {}
    std::string lastError;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR) lastError.assign(msg, static_cast<size_t>(len));
    }
};

}  // namespace

Result<std::vector<unsigned char>> BuildNavMeshData(const NavGeometry& geo, const NavBuildSettings& s) {
    const int nverts = static_cast<int>(geo.vertices.size() / 3);
    const int ntris = geo.triangleCount();
    if (ntris == 0) return Error{"navmesh: no walkable geometry (mark floors with a NavSurface)"};
    BuildContext ctx;
    auto fail = [&](const char* step) {
        return Error{std::string("navmesh: ") + step + " failed" + (ctx.lastError.empty() ? "" : ": " + ctx.lastError)};
    };

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and the climb rounds down, so rounding does not promise an agent
    // more room than it has. With the defaults 1.8 / 0.1 gives 18 cells of clearance, 0.4 / 0.1
    // gives 4 of climb, and 0.3 / 0.2 = 1.5 becomes 2 of radius.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / cfg.cs);
    cfg.maxSimplificationError = s.edgeMaxError;
    // The settings are taken as the side of a square: 8 becomes 64 cells, 20 becomes 400.
    cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
    cfg.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
    cfg.maxVertsPerPoly = 6;
    // Zero turns height sampling off; the default 6 puts samples 1.2 m apart.
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : cfg.cs * s.detailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
    // Recast's bounds skip a NaN (its min and max compare), and its rasteriser then walks off its grid; so
    // does it on a grid with no cells across, and far from the origin a float has no room for 0.2 m cells.
    constexpr float kMaxCoordinate = 1e6f;
    for (float v : geo.vertices)
        if (!std::isfinite(v) || std::fabs(v) > kMaxCoordinate)
            return Error{Str("navmesh: a walkable triangle has a corner ", std::isfinite(v) ? "farther than " : "that is not ",
                             std::isfinite(v) ? Str(kMaxCoordinate / 1000, " km from the origin") : std::string("a finite number"))};
    rcCalcBounds(geo.vertices.data(), nverts, cfg.bmin, cfg.bmax);
    // The height field holds a column per cell: geometry thrown far away (or scaled up enormously) would
    // ask for terabytes, and a non-finite bound for a grid size that is no number at all.
    constexpr double kMaxCellsPerSide = 4096, kMaxCells = 4096.0 * 2048.0;
    // Counted in double before rcCalcGridSize makes ints of it. At 0.2 m cells the limits are
    // 819.2 m a side and about 0.34 km2 in total, so 800 x 800 m, 16 million cells, is refused
    // although both sides fit.
    const double cellsX = (static_cast<double>(cfg.bmax[0]) - cfg.bmin[0]) / cfg.cs;
    const double cellsZ = (static_cast<double>(cfg.bmax[2]) - cfg.bmin[2]) / cfg.cs;
    const bool finite = std::isfinite(cellsX) && std::isfinite(cellsZ) && std::isfinite(cfg.bmin[1]) && std::isfinite(cfg.bmax[1]);
    if (!finite || cellsX > kMaxCellsPerSide || cellsZ > kMaxCellsPerSide || cellsX * cellsZ > kMaxCells)
        return Error{Str("navmesh: the walkable geometry spans ", finite ? cellsX * cfg.cs : INFINITY, " x ",
                         finite ? cellsZ * cfg.cs : INFINITY, " m, more than the ", kMaxCellsPerSide * cfg.cs,
                         " m a side (", kMaxCells * cfg.cs * cfg.cs / 1e6, " km2) a navmesh can cover; is an object far away or hugely scaled?")};
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Grid sizes are rounded to the nearest cell, so a strip narrower than half a cell, say 0.08 m
    // of 0.2, comes out as 0.
    if (cfg.width < 1 || cfg.height < 1)
        return Error{Str("navmesh: the walkable geometry has no extent across (", cellsX * cfg.cs, " x ", cellsZ * cfg.cs, " m)")};

    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return fail("creating the height field");

    // Walkable surfaces flat enough to stand on; everything else is solid only.
    std::vector<unsigned char> areas(static_cast<size_t>(ntris), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, geo.vertices.data(), nverts, geo.triangles.data(), ntris,
                            areas.data());
    // The marking above looks at slope alone, so flat obstacle tops are taken back here; their
    // triangles are still rasterised and block.
    for (int i = 0; i < ntris; ++i)
        if (geo.areas[static_cast<size_t>(i)] == NavSurfaceArea::Obstacle) areas[static_cast<size_t>(i)] = RC_NULL_AREA;
    if (!rcRasterizeTriangles(&ctx, geo.vertices.data(), nverts, geo.triangles.data(), areas.data(), ntris, *solid,
                              cfg.walkableClimb))
        return fail("rasterising");

    // This filter makes low steps walkable again and would undo the ledge filter if it ran after
    // it.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return fail("compacting");
    // The compact field holds what the later steps need, so the height field's memory is given
    // back early.
    solid.reset();
    // Inside a solid, up to a cell below its top, nothing stands.
    for (const NavSolid& v : geo.solids)
        rcMarkConvexPolyArea(&ctx, v.footprint.data(), static_cast<int>(v.footprint.size() / 3), v.minY,
                             v.maxY - cfg.ch, RC_NULL_AREA, *chf);
    // Runs after the solids are cut out, so that the mesh keeps the agent's radius from them as
    // well.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail("eroding");
    // After erosion, so that only cells an agent can stand on are tagged; regions never cross area ids,
    // so each tagged volume ends up as polygons of its own.
    for (const NavAreaVolume& v : geo.areaVolumes)
        rcMarkConvexPolyArea(&ctx, v.footprint.data(), static_cast<int>(v.footprint.size() / 3), v.minY, v.maxY, v.id,
                             *chf);
    if (!rcBuildDistanceField(&ctx, *chf)) return fail("the distance field");
    // No border cells: the mesh is a single tile with no neighbours to join.
    if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return fail("building regions");

    std::unique_ptr<rcContourSet, ContourDeleter> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
        return fail("tracing contours");
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return fail("building polygons");
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return fail("building the detail mesh");
    if (pmesh->npolys == 0) return Error{"navmesh: no walkable area is left (floors too small or too steep?)"};

    // Detour's filters pass polygons by flag, so one with flags 0 could not be walked on. Area
    // volumes start out open here; NavWorld::ApplyAreaFlags sets their state after loading.
    for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] != RC_NULL_AREA ? kNavFlagWalk : 0;

    dtNavMeshCreateParams params;
    // The zeros also stand for a tile at grid place 0, 0 without off-mesh links.
    std::memset(&params, 0, sizeof params);
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size))
        return Error{"navmesh: Detour could not pack the mesh (too many vertices for one tile?)"};
    // Copied out so that the caller gets an ordinary vector and Detour's buffer goes back through
    // dtFree.
    std::vector<unsigned char> out(data, data + size);
    dtFree(data);
    return out;
}

}  // namespace hush
