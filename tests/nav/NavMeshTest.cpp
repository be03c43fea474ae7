/*
 * Checks how marked scene geometry turns into a navmesh, when a finished build is reused, and how
 * unusable input is reported. The scene tests load JSON, which builds the mesh as part of the
 * load, and then question it with SamplePosition and PathLength. The raw geometry test hands
 * triangles straight to BuildNavMeshData and reads the error text from its result. Geometry that
 * gives no mesh leaves the scene loaded and logs a warning if it was marked, whereas a bad field
 * value makes the load itself fail.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "nav/NavFixture.h"

using namespace hush;
using test::Box;

namespace {
class NavMeshes : public test::NavFixture {};
}  // namespace

TEST_F(NavMeshes, StairsJoinTheFloorsAndUnmarkedOrIgnoredThingsDoNotBlock) {
    // Ground floor, an upper floor at 2 m over z > 4, stairs of 0.2 m steps between them, a crate that
    // is not marked and a cupboard marked as an obstacle (too low inside for anyone to stand in).
    std::string stairs;
    // Each step is a solid block standing on the ground. Step 0 starts at z = 1.0 with its top at
    // 0.2; step 9 ends at z = 4.0 with its top at 2.0, exactly where the upper floor begins, whose
    // top is 1.5 + 0.5 = 2.
    for (int i = 0; i < 10; ++i) {
        float top = 0.2f * static_cast<float>(i + 1);
        stairs += "," + Box("Step" + std::to_string(i), {0, top / 2, 0.3f * static_cast<float>(i) + 1.15f}, {2, top, 0.3f});
    }
    LoadScene(R"({"objects": [
      {"name": "House", "navSurface": {}, "children": [)" +
              Box("Ground", {0, -0.5f, 0}, {20, 1, 20}) + "," + Box("Upper", {0, 1.5f, 7}, {20, 1, 6}) + stairs + "," +
              Box("Cupboard", {6, 0.75f, -5}, {2, 1.5f, 2}, R"("navSurface": {"area": "obstacle"})") + R"(]},)" +
              Box("Crate", {-6, 0.5f, -5}, {2, 1, 2}) + R"(]})");
    ASSERT_TRUE(nav().hasNavMesh());
    struct Case {
        const char* what;
        Vector3 point;
        bool onMesh;
        float y;
    };
    // The crate's row expects a hit at y = 0 because the ground runs on beneath it as if it were
    // not there. At z = 2.5 two steps meet, with tops at 1.0 and 1.2, and the height tolerance of
    // 0.25 used below covers either.
    const Case cases[] = {
        {"ground", {-3, 0, -3}, true, 0},
        {"upper floor", {3, 2, 8}, true, 2},
        {"half way up the stairs", {0, 1, 2.5f}, true, 1.0f},
        {"on the unmarked crate's place", {-6, 0, -5}, true, 0},
        {"on the cupboard", {6, 1.5f, -5}, false, 0},
        {"under the cupboard", {6, 0, -5}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Vector3 hit;
        // The small reach of 0.3 keeps a query from finding a neighbouring surface, such as the
        // ground 1.5 m below the cupboard's top.
        bool found = nav().SamplePosition(c.point, 0.3f, hit);
        EXPECT_EQ(found, c.onMesh) << hit.x << " " << hit.y << " " << hit.z;
        // The height means something only for a hit that was also expected; in the cupboard rows y
        // is a filler.
        if (found && c.onMesh) {
            EXPECT_NEAR(hit.y, c.y, 0.25f);
        }
    }
    // From the ground to the upper floor the way leads up the stairs.
    float length = nav().PathLength({0, 0, -2}, {0, 2, 8});
    // About 3 m of ground, a climb of 2 m over a 3 m run (3.6 m) and 4 m of upper floor make 10.6
    // m.
    EXPECT_GT(length, 9.5f);
    EXPECT_LT(length, 12.0f);
}

TEST_F(NavMeshes, ReloadingTheSameSceneReusesTheBuildAndAChangedOneIsBuiltAgain) {
    // The text stops inside the children array, so more boxes can be added before the closing
    // brackets.
    const std::string floor = R"({"objects": [{"name": "Level", "navSurface": {}, "children": [)" +
                              Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    LoadScene(floor + "]}]}");
    EXPECT_FALSE(nav().lastBuildWasCached());
    LoadScene(floor + "]}]}");
    EXPECT_TRUE(nav().lastBuildWasCached());
    // This spot is bare floor now; the same query is repeated once the block stands on it.
    Vector3 hit;
    EXPECT_TRUE(nav().SamplePosition({5, 0, 5}, 0.3f, hit));
    // A block more: a new build, in which the block's place is off the mesh (its top, 2.5 m up, is on it).
    LoadScene(floor + "," + Box("Block", {5, 1.25f, 5}, {4, 2.5f, 4}, R"("rotation": [0, 30, 0])") + "]}]}");
    EXPECT_FALSE(nav().lastBuildWasCached());
    // The block's top is 2.5 m higher, well out of the 0.3 reach, so it cannot stand in for the
    // lost floor.
    EXPECT_FALSE(nav().SamplePosition({5, 0, 5}, 0.3f, hit));
    EXPECT_TRUE(nav().SamplePosition({5, 2.5f, 5}, 0.3f, hit));
}

TEST_F(NavMeshes, ASceneWithoutMarkedGeometryHasNone) {
    LoadScene(R"({"objects": [)" + Box("Ground", {0, -0.5f, 0}, {20, 1, 20}) + "]}");
    EXPECT_FALSE(nav().hasNavMesh());
    Vector3 hit;
    EXPECT_FALSE(nav().SamplePosition({0, 0, 0}, 1, hit));
    // A negative length is the answer for "no way", and it is also given when there is no mesh at
    // all.
    EXPECT_LT(nav().PathLength({0, 0, 0}, {1, 0, 1}), 0);
}

TEST_F(NavMeshes, AMarkedFloorTooSmallToStandOnIsAWarning) {
    // This box is marked, so ending up without a mesh is worth a warning; its top is only 0.3 m
    // square.
    LoadScene(R"({"objects": [)" + Box("Stool", {0, 0.5f, 0}, {0.3f, 1, 0.3f}, R"("navSurface": {})") + "]}");
    EXPECT_FALSE(nav().hasNavMesh());
    EXPECT_TRUE(test::ExpectLog(LogLevel::Warning, "navmesh"));
}

TEST_F(NavMeshes, BadValuesAreLoadErrors) {
    struct Case {
        const char* object;
        const char* message;
    };
    const Case cases[] = {
        {R"("navSurface": {"area": "lava"})", "field \"area\": \"lava\" is not one of"},
        {R"("navAgent": {"speed": -1})", "speed must not be negative"},
        {R"("navAgent": {"radius": 0})", "radius and height must be greater than 0"},
        {R"("navArea": {"size": [-1, 2, 1]})", "size must not be negative"},
        {R"("navArea": {"open": "no"})", "field \"open\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        WriteScene("bad", std::string(R"({"objects": [{"name": "Thing", )") + c.object + "}]}");
        Result<void> r = engine().LoadSceneNow("bad");
        ASSERT_FALSE(r.ok());
        EXPECT_NE(r.error().find("bad.json:1:"), std::string::npos) << r.error();
        EXPECT_NE(r.error().find(c.message), std::string::npos) << r.error();
    }
}

TEST(NavBuild, RawGeometryBuildsOrSaysWhyNot) {
    NavGeometry empty;
    auto r = BuildNavMeshData(empty, {});
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().find("no walkable geometry"), std::string::npos);

    NavGeometry quad;
    // The winding decides which way a triangle faces. Going from (-5, -5) to (-5, 5) to (5, 5) in
    // x and z gives a normal along +y, so this quad can be walked on; the one further down takes
    // its corners the other way round.
    quad.Add({-5, 0, -5, -5, 0, 5, 5, 0, 5, 5, 0, -5}, {0, 1, 2, 0, 2, 3}, NavSurfaceArea::Walkable);
    auto ok = BuildNavMeshData(quad, {});
    ASSERT_TRUE(ok.ok()) << ok.error();
    EXPECT_GT(ok.value().size(), 100u);

    // The same quad facing down (or marked as an obstacle) has nothing to walk on.
    NavGeometry down;
    down.Add({-5, 0, -5, 5, 0, -5, 5, 0, 5, -5, 0, 5}, {0, 1, 2, 0, 2, 3}, NavSurfaceArea::Walkable);
    EXPECT_FALSE(BuildNavMeshData(down, {}).ok());

    // Geometry Recast cannot grid is refused before it runs: spread too far for a height field, corners
    // that are no number or too far out for 0.2 m cells, or no extent across (a wall on its own).
    struct Case {
        std::vector<float> triangle;
        const char* message;
    };
    // The first triangle lies about 900 m from the quad and trips the limit on span. The second,
    // at 10,000 km, would break that limit as well, but has to be reported for its distance.
    const Case kCases[] = {
        {{900, 0, 900, 900, 0, 901, 901, 0, 900}, "the walkable geometry spans"},
        {{1e7f, 0, 1e7f, 1e7f, 0, 1e7f + 1, 1e7f + 1, 0, 1e7f}, "farther than 1000 km"},
        {{INFINITY, 0, 0, 1, 0, 1, 1, 0, 0}, "not a finite number"},
        {{0, NAN, 0, 1, 0, 1, 1, 0, 0}, "not a finite number"},
    };
    for (const Case& c : kCases) {
        // Starting from a copy of the good quad means that the one added triangle alone can cause
        // the refusal.
        NavGeometry spread = quad;
        spread.Add(c.triangle, {0, 1, 2}, NavSurfaceArea::Walkable);
        auto refused = BuildNavMeshData(spread, {});
        ASSERT_FALSE(refused.ok()) << c.message;
        EXPECT_NE(refused.error().find(c.message), std::string::npos) << refused.error();
    }
    NavGeometry wall;
    // All four corners share x = 200 km, so the width is zero, while the distance is still within
    // the 1000 km limit.
    wall.Add({2e5f, 0, -5, 2e5f, 3, -5, 2e5f, 3, 5, 2e5f, 0, 5}, {0, 1, 2, 0, 2, 3}, NavSurfaceArea::Walkable);
    auto flat = BuildNavMeshData(wall, {});
    ASSERT_FALSE(flat.ok());
    EXPECT_NE(flat.error().find("no extent across"), std::string::npos) << flat.error();
}

TEST_F(NavMeshes, AFloorTooLargeToCoverIsAWarningAndTheSceneStillRuns) {
    // The floor's ends lie 500 km out, inside the limit on distance, so it is the span that gets
    // refused.
    LoadScene(R"({"objects": [)" + Box("Ground", {0, -0.5f, 0}, {1e6f, 1, 20}, R"("navSurface": {})") + "]}");
    EXPECT_FALSE(nav().hasNavMesh());
    EXPECT_TRUE(test::ExpectLog(LogLevel::Warning, "the walkable geometry spans"));
    // The missing mesh must not upset the frames that follow.
    RunFrames(2);
}

TEST_F(NavMeshes, BuildsAreKeptInTheCacheFolderBetweenRunsAndADamagedFileIsBuiltAgain) {
    std::filesystem::path folder = assetsRoot() / "navcache";
    // Set before the first load, so that the first build is already written there.
    nav().cacheFolder = folder;
    const std::string scene = R"({"objects": [{"name": "Level", "navSurface": {}, "children": [)" +
                              Box("Ground", {0, -0.5f, 0}, {20, 1, 20}) + "]}]}";
    LoadScene(scene);
    EXPECT_FALSE(nav().lastBuildWasCached());
    ASSERT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
    std::filesystem::path file = std::filesystem::directory_iterator(folder)->path();

    nav().ClearCache();  // as a new run would start
    LoadScene(scene);
    // With the copy in memory cleared, a cached build can only have come from the file.
    EXPECT_TRUE(nav().lastBuildWasCached());
    Vector3 hit;
    EXPECT_TRUE(nav().SamplePosition({5, 0, 5}, 0.3f, hit));

    // The first text opens with HUSHNAV1 and then breaks off, the second lacks that opening, so
    // the two need not be caught by the same check.
    for (const char* damage : {"HUSHNAV1 but short", "not a cache at all, just some text of some length"}) {
        // The temporary stream replaces the old content and closes at the end of this statement,
        // so the damage is on disk before the load.
        std::ofstream(file, std::ios::binary) << damage;
        // Without this the build in memory would answer and the damaged file would never be read.
        nav().ClearCache();
        LoadScene(scene);
        EXPECT_TRUE(test::ExpectLog(LogLevel::Warning, "damaged"));
        EXPECT_FALSE(nav().lastBuildWasCached());
        EXPECT_TRUE(nav().SamplePosition({5, 0, 5}, 0.3f, hit));  // built again, and the file mended
    }
    nav().ClearCache();
    LoadScene(scene);
    // The last round left a repaired file behind, since this load finds it usable.
    EXPECT_TRUE(nav().lastBuildWasCached());
}
