/*
 * Drives one navigation agent, the Hunter, through small scenes written as JSON and checks where
 * it ends up. A test loads its scene, orders the agent to walk, stop or warp, runs frames, and
 * then reads back its position, velocity, remaining distance or recorded events. Walking happens
 * only while frames run, so an order and the check of its effect need simulated time between them.
 * The time limits are generous next to the configured speed of 3.
 */
#include <gtest/gtest.h>

#include "nav/NavFixture.h"

using namespace hush;
using test::Box;

namespace {

class Agents : public test::NavFixture {
protected:
    // A 20 × 20 floor, walls marked through the root "Level"; the hunter starts at (0, 0, -6).
    void LoadLevel(const std::string& pieces, const std::string& hunterExtra = "") {
        // Both arguments are spliced in as raw JSON after an existing element, so a non-empty one
        // has to begin with its own comma. The floor box is centred at y = -0.5 and 1 high, which
        // puts its walkable top at y = 0.
        LoadScene(R"({"objects": [
          {"name": "Level", "navSurface": {"area": "walkable"}, "children": [)" +
                  Box("Floor", {0, -0.5f, 0}, {20, 1, 20}) + pieces + R"(]},
          {"name": "Hunter", "position": [0, 0, -6], "navAgent": {"speed": 3, "acceleration": 20, "radius": 0.3, "height": 1.8})" +
                  hunterExtra + R"(}
        ]})");
        // A failed ASSERT returns from this helper only, so the calling test carries on after it.
        ASSERT_TRUE(nav().hasNavMesh());
        ASSERT_TRUE(Agent("Hunter").isOnNavMesh());
    }
    Vector3 HunterAt() { return Get("Hunter").transform.position(); }
    // Height is dropped before measuring, so only the distance across the floor counts.
    bool Near(Vector3 goal, float tolerance = 0.3f) {
        Vector3 d = HunterAt() - goal;
        d.y = 0;
        return d.magnitude() < tolerance;
    }
};

}  // namespace

TEST_F(Agents, WalkAroundAnObstacleToTheirGoal) {
    // The wall covers x from -6 to 6 on a floor reaching from -10 to 10, which leaves a gap of 4 m
    // at either end.
    LoadLevel("," + Box("Wall", {0, 1, 0}, {12, 2, 0.4f}));
    const Vector3 goal{0, 0, 6};
    ASSERT_TRUE(Agent("Hunter").SetDestination(goal));
    EXPECT_TRUE(Agent("Hunter").hasPath());
    // Round the end at (6, 0), the way is about 8.5 m twice, or 17 m; two frames use up very
    // little of that.
    RunFrames(2);
    // The walk goes round the wall's end, so it is longer than the straight 12 m.
    EXPECT_GT(Agent("Hunter").remainingDistance(), 14.0f);
    float widest = 0;
    bool arrived = RunUntil([&] {
        // Only samples within half a metre of the wall's line count, so this is how far sideways
        // the agent was while crossing it.
        if (std::fabs(HunterAt().z) < 0.5f) widest = std::max(widest, std::fabs(HunterAt().x));
        return Near(goal);
    }, 15);
    EXPECT_TRUE(arrived) << HunterAt().x << " " << HunterAt().z;
    EXPECT_GT(widest, 6.0f);  // it passed beyond the wall's end, not through it
    EXPECT_LT(Agent("Hunter").remainingDistance(), 0.3f);
    EXPECT_NEAR(HunterAt().y, 0, 0.15f);
}

TEST_F(Agents, WalkThroughADoorwayTouchingTheDoorAndEnteringItsTrigger) {
    // A wall across the floor with a 1.4 m opening at x = 0; in it a closed door that the navmesh ignores,
    // and a trigger volume just before it.
    LoadLevel("," + Box("WallL", {-5.35f, 1.5f, 0}, {9.3f, 3, 0.3f}) + "," + Box("WallR", {5.35f, 1.5f, 0}, {9.3f, 3, 0.3f}) +
              "," + Box("Door", {0, 1, 0}, {1.4f, 2, 0.1f}, R"("navSurface": {"area": "ignore"}, "components": [{"type": "Probe"}])") +
              R"(, {"name": "Porch", "position": [0, 1, -1.2], "collider": {"size": [1.4, 2, 1], "trigger": true},
                   "components": [{"type": "Probe"}]})",
              R"(, "components": [{"type": "Probe"}])");
    const Vector3 goal{0, 0, 6};
    ASSERT_TRUE(Agent("Hunter").SetDestination(goal));
    EXPECT_TRUE(RunUntil([&] { return Near(goal); }, 10)) << HunterAt().x << " " << HunterAt().z;
    EXPECT_LT(Agent("Hunter").remainingDistance(), 7.0f);
    // Its kinematic capsule met both on the way.
    const auto& door = EventsOf("Door");
    // The count must be exactly one: touching the door over several frames may not repeat the
    // event.
    EXPECT_EQ(std::count(door.begin(), door.end(), "hit Hunter"), 1);
    // The whole list is compared here, so a second entry or a missing exit would fail; the
    // Hunter's own list is only searched, since it holds events from more than one object.
    EXPECT_EQ(EventsOf("Porch"), (std::vector<std::string>{"enter Hunter", "exit Hunter"}));
    const auto& hunter = EventsOf("Hunter");
    EXPECT_NE(std::find(hunter.begin(), hunter.end(), "enter Porch"), hunter.end());
    EXPECT_NE(std::find(hunter.begin(), hunter.end(), "hit Door"), hunter.end());
}

TEST_F(Agents, StopHaltsAndANewDestinationMovesAgain) {
    LoadLevel("");
    Agent("Hunter").SetDestination({0, 0, 8});
    // At speed 3 it covers at most 3 of the 14 m, so the stop comes in mid-walk.
    RunSeconds(1.0);
    Agent("Hunter").Stop();
    EXPECT_TRUE(Agent("Hunter").isStopped());
    // Time to slow down before the resting place is noted; at 20 m/s² a speed of 3 is gone in 0.15
    // s.
    RunSeconds(0.5);
    Vector3 stoppedAt = HunterAt();
    RunSeconds(1.0);
    EXPECT_LT(Vector3::Distance(HunterAt(), stoppedAt), 0.01f);
    EXPECT_LT(Agent("Hunter").velocity().magnitude(), 0.05f);
    // Stopping keeps the path, unlike ResetPath further down.
    EXPECT_TRUE(Agent("Hunter").hasPath());

    const Vector3 goal{6, 0, 0};
    ASSERT_TRUE(Agent("Hunter").SetDestination(goal));
    // The new destination alone lifts the stop; no separate call to resume is made.
    EXPECT_FALSE(Agent("Hunter").isStopped());
    EXPECT_TRUE(RunUntil([&] { return Near(goal); }, 6));
    // After ResetPath it has no path and comes to rest.
    Agent("Hunter").SetDestination({-8, 0, 0});
    RunSeconds(0.3);
    Agent("Hunter").ResetPath();
    EXPECT_FALSE(Agent("Hunter").hasPath());
    EXPECT_EQ(Agent("Hunter").remainingDistance(), 0);
    RunSeconds(1.0);
    EXPECT_LT(Agent("Hunter").velocity().magnitude(), 0.05f);
}

TEST_F(Agents, WarpPlacesThemOnTheMeshAtOnce) {
    LoadLevel("");
    Agent("Hunter").SetDestination({0, 0, 8});
    RunSeconds(0.5);
    ASSERT_TRUE(Agent("Hunter").Warp({5, 0.7f, 5}));
    EXPECT_TRUE(Near({5, 0, 5}, 0.01f));
    EXPECT_NEAR(HunterAt().y, 0, 0.15f);  // snapped down to the floor
    EXPECT_FALSE(Agent("Hunter").hasPath());
    RunSeconds(1.0);
    // A path left over from before the warp would show here as drift towards (0, 0, 8).
    EXPECT_TRUE(Near({5, 0, 5}, 0.05f));
    // Nowhere near the mesh: refused, the agent stays.
    EXPECT_FALSE(Agent("Hunter").Warp({100, 0, 100}));
    EXPECT_TRUE(test::ExpectLog(LogLevel::Warning, "no navmesh near"));
    // Moving its transform is a warp too.
    Get("Hunter").transform.SetPosition({-4, 0, 2});
    // Had the agent kept its own position, these frames would put the object back at (5, 0, 5).
    RunFrames(2);
    EXPECT_TRUE(Near({-4, 0, 2}, 0.05f));
}

TEST_F(Agents, ALongFrameAfterAPauseMovesThemByAtMostTheClamp) {
    LoadLevel("");
    Agent("Hunter").SetDestination({0, 0, 8});
    RunSeconds(1.0);  // up to speed
    Vector3 before = HunterAt();
    // Unclamped, one frame of 3 s at speed 3 would carry it 9 m; the bound below allows 3 × 0.1 s,
    // or 0.3 m, plus a little slack.
    engine().Frame(3.0f);
    float moved = Vector3::Distance(HunterAt(), before);
    EXPECT_GT(moved, 0.1f);
    EXPECT_LE(moved, 3.0f * 0.1f + 0.01f);
}

TEST_F(Agents, StoppingDistanceEndsTheWalkEarly) {
    LoadLevel("");
    Agent("Hunter").stoppingDistance = 2;
    Agent("Hunter").SetDestination({0, 0, 6});
    // Ten of the 12 m take under 4 s, so by now it has come to rest near z = 4.
    RunSeconds(6.0);
    EXPECT_NEAR(Agent("Hunter").remainingDistance(), 2.0f, 0.4f);
    EXPECT_LT(Agent("Hunter").velocity().magnitude(), 0.05f);
    EXPECT_GT(HunterAt().z, 3.0f);
}

TEST_F(Agents, AreLeftStandingWithoutANavmesh) {
    LoadScene(R"({"objects": [)" + Box("Floor", {0, -0.5f, 0}, {20, 1, 20}) +
              R"(, {"name": "Hunter", "navAgent": {}}]})");
    EXPECT_FALSE(nav().hasNavMesh());
    EXPECT_FALSE(Agent("Hunter").isOnNavMesh());
    EXPECT_FALSE(Agent("Hunter").SetDestination({5, 0, 5}));
    RunSeconds(0.5);
    // Compared exactly, because without a mesh nothing may nudge the agent at all.
    EXPECT_EQ(Get("Hunter").transform.position(), Vector3::zero());
    // Its body is there all the same.
    RaycastHit hit;
    // The ray runs level 1 m above the floor, so the agent's body is the only thing in its way.
    ASSERT_TRUE(Physics::Raycast({0, 1, -5}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.object->name, "Hunter");
}
