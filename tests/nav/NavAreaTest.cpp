#include <gtest/gtest.h>

#include "nav/NavFixture.h"
#include "platform/nav/NavArea.h"

using namespace hush;
using test::Box;

namespace {

class NavAreas : public test::NavFixture {
protected:
    // A 20 × 20 floor cut in two by a wall along z = 0 made of `wall` pieces; the hunter starts at z = -6.
    void LoadLevel(const std::string& wall) {
        LoadScene(R"({"objects": [
          {"name": "Level", "navSurface": {"area": "walkable"}, "children": [)" +
                  Box("Floor", {0, -0.5f, 0}, {20, 1, 20}) + "," + wall + R"(]},
          {"name": "Hunter", "position": [0, 0, -6], "navAgent": {"speed": 3, "acceleration": 20, "radius": 0.3, "height": 1.8}}
        ]})");
        ASSERT_TRUE(nav().hasNavMesh());
        ASSERT_TRUE(Agent("Hunter").isOnNavMesh());
    }
    // The wall with a 1.4 m doorway at x = 0 and a door in it.
    static std::string WallWithDoor(const std::string& doorArea) {
        return Box("WallL", {-5.35f, 1.5f, 0}, {9.3f, 3, 0.3f}) + "," + Box("WallR", {5.35f, 1.5f, 0}, {9.3f, 3, 0.3f}) +
               "," + Box("Door", {0, 1, 0}, {1.4f, 2, 0.1f}, R"("navArea": )" + doorArea);
    }
    Vector3 HunterAt() { return Get("Hunter").transform.position(); }
    static constexpr Vector3 kStart{0, 0, -6};
    static constexpr Vector3 kGoal{0, 0, 6};
};

}  // namespace

TEST_F(NavAreas, ALockedDoorwayKeepsTheHunterOutUntilItOpens) {
    LoadLevel(WallWithDoor(R"({"name": "CellarDoor", "open": false})"));
    EXPECT_EQ(nav().areaNames(), std::vector<std::string>{"CellarDoor"});
    EXPECT_FALSE(nav().IsAreaOpen("CellarDoor"));
    EXPECT_FALSE(nav().CanReach(kStart, kGoal));
    EXPECT_FALSE(Agent("Hunter").CanReach(kGoal));
    EXPECT_LT(nav().PathLength(kStart, kGoal), 0);
    // A point just behind the shut door is not taken for the floor in front of it, and one pressed
    // against its front is not taken for the floor behind.
    EXPECT_FALSE(nav().CanReach(kStart, {0, 0, 0.6f}));
    EXPECT_FALSE(nav().CanReach(kStart, {0, 0, 0.1f}));
    EXPECT_TRUE(nav().CanReach(kStart, {0, 0, -0.1f}));
    std::vector<Vector3> corners;
    EXPECT_FALSE(nav().FindPath(kStart, kGoal, corners));
    ASSERT_FALSE(corners.empty());
    EXPECT_LT(corners.back().z, 0);  // as far as the door
    EXPECT_GT(corners.back().z, -1.2f);

    // The hunter walks up to the door and waits there.
    ASSERT_TRUE(Agent("Hunter").SetDestination(kGoal));
    RunSeconds(6);
    EXPECT_LT(HunterAt().z, 0);
    EXPECT_GT(HunterAt().z, -1.5f);

    // Unlocked: the waiting hunter goes on through, without being told again.
    ASSERT_TRUE(nav().SetAreaOpen("CellarDoor", true));
    EXPECT_TRUE(Get("Door").GetComponent<NavArea>()->isOpen());
    EXPECT_TRUE(nav().CanReach(kStart, kGoal));
    EXPECT_TRUE(Agent("Hunter").CanReach(kGoal));
    EXPECT_TRUE(RunUntil([&] { return Vector3::Distance(HunterAt(), kGoal) < 0.3f; }, 8))
        << HunterAt().x << " " << HunterAt().z;

    // Locked again through the door's own component: the way back is shut.
    Get("Door").GetComponent<NavArea>()->Close();
    EXPECT_FALSE(nav().IsAreaOpen("CellarDoor"));
    EXPECT_FALSE(nav().CanReach(kGoal, kStart));
    Agent("Hunter").SetDestination(kStart);
    RunSeconds(6);
    EXPECT_GT(HunterAt().z, 0);

    EXPECT_FALSE(nav().SetAreaOpen("Attic", true));
    EXPECT_TRUE(test::ExpectLog(LogLevel::Warning, "no area \"Attic\""));
    EXPECT_TRUE(nav().IsAreaOpen("Attic"));
}

TEST_F(NavAreas, AnOpenDoorsLeafDoesNotBlockTheNavmesh) {
    LoadLevel(WallWithDoor("{}"));
    EXPECT_EQ(nav().areaNames(), std::vector<std::string>{"Door"});  // named after its object
    float length = nav().PathLength(kStart, kGoal);
    EXPECT_GT(length, 11.9f);
    EXPECT_LT(length, 12.2f);
}

TEST_F(NavAreas, ABrokenWallOpensAWayThatStaysOpenThroughARebuild) {
    LoadLevel(Box("WallL", {-5.5f, 1.5f, 0}, {9, 3, 0.3f}) + "," + Box("WallR", {5.5f, 1.5f, 0}, {9, 3, 0.3f}) + "," +
              Box("WeakWall", {0, 1.5f, 0}, {2, 3, 0.3f}, R"("navArea": {"open": false})"));
    EXPECT_FALSE(nav().CanReach(kStart, kGoal));
    Get("WeakWall").GetComponent<NavArea>()->Open();  // broken down
    EXPECT_TRUE(nav().CanReach(kStart, kGoal));
    EXPECT_NEAR(nav().PathLength(kStart, kGoal), 12, 0.2f);
    // A rebuild of the same level (the mesh comes from the cache) keeps the wall broken.
    ASSERT_TRUE(nav().Build());
    EXPECT_TRUE(nav().lastBuildWasCached());
    EXPECT_TRUE(nav().CanReach(kStart, kGoal));
    ASSERT_TRUE(Agent("Hunter").SetDestination(kGoal));
    EXPECT_TRUE(RunUntil([&] { return Vector3::Distance(HunterAt(), kGoal) < 0.3f; }, 8));
}

TEST_F(NavAreas, PathCornersGoRoundAWallsEnd) {
    LoadLevel(Box("Wall", {0, 1, 0}, {12, 2, 0.4f}));
    std::vector<Vector3> corners;
    ASSERT_TRUE(nav().FindPath(kStart, kGoal, corners));
    ASSERT_GE(corners.size(), 3u);
    EXPECT_LT(Vector3::Distance(corners.front(), kStart), 0.2f);
    EXPECT_LT(Vector3::Distance(corners.back(), kGoal), 0.2f);
    // Every corner between the ends lies beyond the wall's end, near its line; they add up to the length.
    float length = 0;
    for (size_t i = 1; i < corners.size(); ++i) length += Vector3::Distance(corners[i - 1], corners[i]);
    for (size_t i = 1; i + 1 < corners.size(); ++i) {
        EXPECT_GT(std::fabs(corners[i].x), 6.0f);
        EXPECT_LT(std::fabs(corners[i].z), 1.0f);
    }
    EXPECT_NEAR(length, nav().PathLength(kStart, kGoal), 1e-3f);

    struct Case {
        const char* what;
        Vector3 from, to;
        size_t corners;
    };
    const Case offMesh[] = {
        {"to a point far off the mesh: only the start", kStart, {100, 0, 100}, 1},
        {"from a point far off the mesh: nothing", {100, 0, 100}, kGoal, 0},
    };
    for (const Case& c : offMesh) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(nav().FindPath(c.from, c.to, corners));
        EXPECT_EQ(corners.size(), c.corners);
        EXPECT_FALSE(nav().CanReach(c.from, c.to));
    }
}

TEST_F(NavAreas, AnAreaCanBeMarkedByASizeAndOneThatMarksNothingIsAWarning) {
    // A gap in the wall guarded by an area with no collider of its own, and an area with nothing to mark.
    LoadLevel(Box("WallL", {-5.5f, 1.5f, 0}, {9, 3, 0.3f}) + "," + Box("WallR", {5.5f, 1.5f, 0}, {9, 3, 0.3f}) +
              R"(, {"name": "Gap", "position": [0, 1.5, 0], "navArea": {"size": [2, 3, 0.3], "open": false}},
                 {"name": "Nothing", "navArea": {}})");
    EXPECT_TRUE(test::ExpectLog(LogLevel::Warning, "navArea \"Nothing\" on 'Nothing' has no box collider and no size"));
    EXPECT_FALSE(nav().CanReach(kStart, kGoal));
    nav().SetAreaOpen("Gap", true);
    EXPECT_NEAR(nav().PathLength(kStart, kGoal), 12, 0.2f);
}
