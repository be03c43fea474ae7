/*
 * Checks the static Physics queries (Raycast, SphereCast, OverlapSphere, CheckSphere) against
 * small scenes written as JSON. A fixture test loads a scene, may move or alter objects and run
 * frames, then queries and compares names and distances with values worked out from the scene's
 * sizes. The fixture adds the PhysicsWorld that answers the queries; the one test without it
 * expects empty answers. Physics::queriesHitTriggers is static state shared by the tests, and the
 * fixture's destructor puts it back to true, so a call without a trigger argument starts out
 * seeing triggers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <functional>

#include "physics/PhysicsFixture.h"

using namespace hush;

namespace {

// A corridor along +Z: a wall at z = 5 (layer "Bot"), a trigger volume at z = 3, a target ball at z = 10.
const char* kCorridor = R"({"objects": [
  {"name": "Wall", "layer": "Bot", "position": [0, 1, 5], "collider": {"shape": "box", "size": [4, 2, 0.2]}},
  {"name": "Zone", "position": [0, 1, 3], "collider": {"shape": "box", "size": [4, 2, 1], "trigger": true}},
  {"name": "Target", "position": [0, 1, 10], "collider": {"shape": "sphere", "radius": 0.5}},
  {"name": "Floor", "position": [0, -0.5, 0], "scale": [40, 1, 40], "collider": {"shape": "box"}}
]})";

class Queries : public test::PhysicsFixture {};

}  // namespace

// One scene serves all rows, since they differ only in the query: origin, direction, length, mask
// and trigger choice.
TEST_F(Queries, RayFindsTheFirstColliderAlongItsPath) {
    LoadScene(kCorridor);
    struct Case {
        const char* what;
        Vector3 origin, direction;
        float maxDistance;
        LayerMask mask;
        bool hitsTriggers;
        const char* expected;  // nullptr: no hit
        float distance;
    };
    // Distances run to the near surface. The wall is 0.2 deep around z = 5, so its face is at 4.9;
    // the zone's is at 3 - 0.5 = 2.5 and the target's at 10 - 0.5 = 9.5. From z = -500 the wall is
    // 504.9 away, and from z = 5 the target is 4.5 away. The length of 2 ends short of even the
    // zone.
    const Case cases[] = {
        {"blocked by the wall", {0, 1, 0}, {0, 0, 1}, 20, Physics::AllLayers, false, "Wall", 4.9f},
        {"the trigger is hit first when triggers count", {0, 1, 0}, {0, 0, 1}, 20, Physics::AllLayers, true, "Zone", 2.5f},
        {"a mask without the wall's layer reaches the target", {0, 1, 0}, {0, 0, 1}, 20, LayerMask::All().Without({"Bot"}), false, "Target", 9.5f},
        {"too short to reach anything", {0, 1, 0}, {0, 0, 1}, 2, Physics::AllLayers, false, nullptr, 0},
        {"unlimited length", {0, 1, -500}, {0, 0, 1}, Physics::Infinity, Physics::AllLayers, false, "Wall", 504.9f},
        {"direction need not be unit length", {0, 1, 0}, {0, 0, 7}, 20, Physics::AllLayers, false, "Wall", 4.9f},
        {"a ray starting inside the wall passes out of it", {0, 1, 5}, {0, 0, 1}, 20, Physics::AllLayers, false, "Target", 4.5f},
        {"straight down onto the floor", {2, 3, 1}, {0, -1, 0}, 10, Physics::AllLayers, false, "Floor", 3.0f},
        {"away from everything", {0, 1, 0}, {0, 1, 0}, Physics::Infinity, Physics::AllLayers, true, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        // The trigger choice is passed explicitly, so no row depends on
        // Physics::queriesHitTriggers.
        bool found = Physics::Raycast(c.origin, c.direction, hit, c.maxDistance, c.mask,
                                      c.hitsTriggers ? QueryTriggers::Collide : QueryTriggers::Ignore);
        // An unexpected hit prints the name of what was hit; the check on found keeps a miss from
        // reading hit.object.
        ASSERT_EQ(found, c.expected != nullptr) << (found ? hit.object->name : "");
        if (!found) continue;
        EXPECT_EQ(hit.object->name, c.expected);
        EXPECT_EQ(hit.collider, hit.object->GetComponent<Collider>());
        EXPECT_NEAR(hit.distance, c.distance, 0.01f);
        // Distances are in metres, not in multiples of the direction. For the row with {0, 0, 7}
        // the point is 4.9 along the unit vector, where the raw vector would give 34.3.
        Vector3 expectedPoint = c.origin + c.direction.normalized() * c.distance;
        EXPECT_NEAR(Vector3::Distance(hit.point, expectedPoint), 0, 0.01f);
        // The normal points back at the ray. It can be exactly -1 because these rays meet their
        // surface head on, the sphere included, which is hit on its centre line.
        EXPECT_NEAR(Vector3::Dot(hit.normal, c.direction.normalized()), -1, 0.01f);
    }
}

TEST_F(Queries, TheEngineSettingDecidesWhetherTriggersStopRays) {
    LoadScene(kCorridor);
    for (bool setting : {true, false}) {
        SCOPED_TRACE(setting);
        // The loop leaves the static setting at false; the fixture's destructor restores it for
        // the next test.
        Physics::queriesHitTriggers = setting;
        RaycastHit hit;
        // Without a trigger argument the setting decides: the zone at 2.5 hides the wall at 4.9
        // only while triggers count.
        ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit));
        EXPECT_EQ(hit.object->name, setting ? "Zone" : "Wall");
        // An explicit choice wins over the setting.
        ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 20, Physics::AllLayers, QueryTriggers::Ignore));
        EXPECT_EQ(hit.object->name, "Wall");
    }
}

TEST_F(Queries, RaysSeeObjectsWhereBehavioursMovedThem) {
    LoadScene(kCorridor);
    RunFrames(1);
    Get("Wall").transform.SetPosition({0, 1, 7});  // a static collider moved by game code
    RaycastHit hit;
    engine().RunFrames(1);
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 20, Physics::AllLayers, QueryTriggers::Ignore));
    EXPECT_EQ(hit.object->name, "Wall");
    // The near face is now at 7 - 0.1 = 6.9; a collider left at its old place would give 4.9.
    EXPECT_NEAR(hit.distance, 6.9f, 0.01f);
    // Switched off, it is gone from the world at once; back on, it is there again.
    Get("Wall").GetComponent<Collider>()->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 20, Physics::AllLayers, QueryTriggers::Ignore));
    // No frame runs between SetEnabled and the ray, so the change has to reach the world without
    // waiting for a step.
    EXPECT_EQ(hit.object->name, "Target");
    Get("Wall").GetComponent<Collider>()->SetEnabled(true);
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 20, Physics::AllLayers, QueryTriggers::Ignore));
    EXPECT_EQ(hit.object->name, "Wall");
}

TEST_F(Queries, ShapesAreSizedByTheirFieldsAndTheObjectsScale) {
    LoadScene(R"({"objects": [
      {"name": "Box", "position": [0, 0, 10], "scale": [2, 2, 2], "collider": {"shape": "box", "size": [1, 1, 3], "center": [0, 0, 1]}},
      {"name": "Ball", "position": [5, 0, 10], "collider": {"shape": "sphere", "radius": 1.5}},
      {"name": "Pill", "position": [10, 0, 10], "collider": {"shape": "capsule", "radius": 0.5, "height": 4, "direction": 0}},
      {"name": "Ramp", "position": [15, 0, 10], "rotation": [90, 0, 0], "collider": {"shape": "mesh", "mesh": "quad"}}
    ]})");
    struct Case {
        Vector3 origin, direction;
        const char* expected;
        float distance;
    };
    // Scaled by 2, the box spans z = 9 to 15, so the ray straight down at z = 10 still meets it. A
    // capsule's height includes its round ends: height 4 reaches 2 each way from x = 10. If the
    // radius came on top, the near end would be at 7.5 instead of 8.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}, "Box", 10 + 2 - 3},   // centre 2 forward, half depth 3 (both scaled by 2)
        {{0, 5, 10}, {0, -1, 0}, "Box", 5 - 1},      // half height 1 after scaling
        {{5, 0, 0}, {0, 0, 1}, "Ball", 10 - 1.5f},
        {{6, 0, 10}, {1, 0, 0}, "Pill", 10 - 2 - 6}, // lies along X: its near end is at x = 8
        {{10, 5, 10}, {0, -1, 0}, "Pill", 5 - 0.5f},
        {{15, 5, 10}, {0, -1, 0}, "Ramp", 5},        // the quad turned to face up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(c.origin, c.direction, hit));
        EXPECT_EQ(hit.object->name, c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 0.02f);
    }
    // The quad is one-sided: from below the ray passes through.
    RaycastHit hit;
    // The default length reached the box 9 m away above, so a miss at 5 m is due to the side of
    // the quad and not to the range.
    EXPECT_FALSE(Physics::Raycast({15, -5, 10}, {0, 1, 0}, hit));
}

// Each primitive becomes a mesh collider on an object of the same name, so the name in the hit
// tells which one was met.
TEST_F(Queries, MeshCollidersHaveTheRenderersPrimitiveSizes) {
    struct Case {
        const char* primitive;
        float top;   // highest point above the object's origin
        float side;  // farthest point along -X
    };
    const Case cases[] = {{"box", 0.5f, 0.5f}, {"plane", 0, 5}, {"cylinder", 1, 0.5f}, {"capsule", 1, 0.5f}, {"sphere", 0.5f, 0.5f}};
    std::string objects;
    // Objects stand 20 apart along X, which leaves room for the plane's 5 to each side and for
    // side rays that start 10 away. The comma goes before every object but the first, to keep the
    // JSON valid.
    for (size_t i = 0; i < std::size(cases); ++i)
        objects += std::string(i ? "," : "") + R"({"name": ")" + cases[i].primitive + R"(", "position": [)" +
                   std::to_string(20 * i) + R"(, 0, 0], "collider": {"shape": "mesh", "mesh": ")" + cases[i].primitive + R"("}})";
    LoadScene(R"({"objects": [)" + objects + "]}");
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.primitive);
        float x = 20.0f * static_cast<float>(i);
        RaycastHit hit;
        // The offset of 0.01 keeps the ray off the exact centre, where triangles of a mesh can
        // share a vertex or an edge. On the sphere it lowers the hit by far less than the
        // tolerance.
        ASSERT_TRUE(Physics::Raycast({x + 0.01f, 10, 0.01f}, {0, -1, 0}, hit));
        EXPECT_EQ(hit.object->name, c.primitive);
        EXPECT_NEAR(hit.point.y, c.top, 0.01f);
        EXPECT_NEAR(hit.normal.y, 1, 0.05f);
        // The plane has no height, and a ray along X at y = 0 would run within its surface, so
        // only solid shapes get the side check.
        if (c.top > 0) {
            ASSERT_TRUE(Physics::Raycast({x - 10, 0, 0}, {1, 0, 0}, hit));
            // For the cylinder, third in the table, x is 40 and the ray from 30 should stop at
            // 39.5.
            EXPECT_NEAR(hit.point.x, x - c.side, 0.03f);
        }
    }
}

TEST_F(Queries, SphereCastTouchesWhatARayWouldMiss) {
    LoadScene(kCorridor);
    RaycastHit hit;
    // A ray 0.8 to the side of the target misses it; a sphere of 0.5 does not.
    ASSERT_TRUE(Physics::Raycast({0.8f, 1, 6}, {0, 0, 1}, hit, 20) == false);
    // The start at z = 6 is already past the wall, whose far face is at 5.1, so the sphere of 0.5
    // begins clear of it.
    ASSERT_TRUE(Physics::SphereCast({0.8f, 1, 6}, 0.5f, {0, 0, 1}, hit, 20));
    EXPECT_EQ(hit.object->name, "Target");
    // Two radii of 0.5 touch when the centres are 1 apart. With 0.8 to the side, 0.6 remains along
    // Z, so the centre stops near z = 9.4 after travelling about 3.4.
    EXPECT_GT(hit.distance, 2.9f);
    EXPECT_LT(hit.distance, 3.6f);
    // The trigger setting and masks apply to casts too.
    ASSERT_TRUE(Physics::SphereCast({0, 1, 0}, 0.3f, {0, 0, 1}, hit, 20));
    EXPECT_EQ(hit.object->name, "Zone");
    ASSERT_TRUE(Physics::SphereCast({0, 1, 0}, 0.3f, {0, 0, 1}, hit, 20, LayerMask::All().Without({"Bot"}), QueryTriggers::Ignore));
    EXPECT_EQ(hit.object->name, "Target");
    // The distance is how far the sphere's centre travels, so both radii come off the 10.
    EXPECT_NEAR(hit.distance, 10 - 0.5f - 0.3f, 0.02f);
}

TEST_F(Queries, OverlapSphereListsEveryColliderItTouches) {
    LoadScene(kCorridor);
    // Sorts the names, so the expectations don't depend on the order in which the colliders are
    // returned.
    auto names = [](const std::vector<Collider*>& found) {
        std::vector<std::string> out;
        for (Collider* c : found) out.push_back(c->gameObject().name);
        std::sort(out.begin(), out.end());
        return out;
    };
    // The sphere spans z = 2.8 to 5.2 and reaches both the zone's far face at 3.5 and the wall's
    // near face at 4.9. Its lowest point, y = 0.3, stays above the floor.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 1.5f, 4}, 1.2f)), (std::vector<std::string>{"Wall", "Zone"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 1.5f, 4}, 1.2f, Physics::AllLayers, QueryTriggers::Ignore)),
              (std::vector<std::string>{"Wall"}));
    // The zone names no layer in the scene and still has to match "Default"; the wall is on "Bot"
    // and drops out.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 1.5f, 4}, 1.2f, LayerMask::Of({"Default"}))), (std::vector<std::string>{"Zone"}));
    // This sphere lies wholly inside the target, 0.2 + 0.1 = 0.3 from its centre at most, so being
    // inside counts as touching.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 1.2f, 10}, 0.1f)), (std::vector<std::string>{"Target"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 1, 0}, 1.5f)), (std::vector<std::string>{"Floor"}));
    // Here the sphere spans z = 6.5 to 8.5, between the wall's far face at 5.1 and the target at
    // 9.5, and its lowest point is y = 0.5.
    EXPECT_TRUE(names(Physics::OverlapSphere({0, 1.5f, 7.5f}, 1.0f)).empty());
    EXPECT_TRUE(Physics::CheckSphere({0, 0.2f, 0}, 0.3f));
    EXPECT_FALSE(Physics::CheckSphere({0, 1.5f, 7.5f}, 1.0f));
}

// A plain TEST makes no engine and no PhysicsWorld, and the queries must answer false or an empty
// list without one.
TEST(QueriesWithoutWorld, FindNothing) {
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 1).empty());
}

// A sync looks at every collider once a fixed step; a query between steps brings only the colliders whose
// transforms changed up to date, so it sees a move at once, and one step later a contact sees it too.
TEST_F(Queries, AMovedColliderIsSeenByAQueryAtOnceAndByAContactAfterOneStep) {
    // Mover hides the wall from a ray along x = 0. The zone stands at x = 20, out of that line,
    // and its Probe records what enters and leaves.
    LoadScene(R"({"objects": [
      {"name": "Mover", "position": [0, 1, 5], "collider": {"size": [2, 2, 0.2]}, "rigidbody": {"isKinematic": true}},
      {"name": "Wall", "position": [0, 1, 9], "collider": {"size": [2, 2, 0.2]}},
      {"name": "Zone", "position": [20, 1, 5], "collider": {"size": [2, 2, 2], "trigger": true}, "components": [{"type": "Probe"}]}
    ]})");
    RunFrames(3);
    // Names the first solid collider along +Z, or "-" for none. Triggers are ignored because the
    // zone's face at z = 4 would otherwise stop the ray before Mover at 4.9.
    auto ahead = [](Vector3 from) {
        RaycastHit hit;
        return Physics::Raycast(from, {0, 0, 1}, hit, 20, Physics::AllLayers, QueryTriggers::Ignore) ? hit.object->name
                                                                                                        : std::string("-");
    };
    ASSERT_EQ(ahead({0, 1, 0}), "Mover");
    const std::uint64_t syncs = world().syncCount();
    Get("Mover").transform.SetPosition({20, 1, 5});
    // No frame runs in this loop, so the count read above must hold through all twenty queries.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(ahead({0, 1, 0}), "Wall");
        EXPECT_EQ(ahead({20, 1, 0}), "Mover");
    }
    EXPECT_EQ(world().syncCount(), syncs) << "queries sync the moved collider alone";
    // Queries already see Mover inside the zone, but callbacks come from a step, and none has run
    // since the move.
    EXPECT_TRUE(EventsOf("Zone").empty());
    engine().Frame(engine().time().fixedDeltaTime);  // exactly one fixed step
    EXPECT_EQ(world().syncCount(), syncs + 1);
    EXPECT_EQ(EventsOf("Zone"), (std::vector<std::string>{"enter Mover"}));

    // Moved with its parent, and without any query before the step: the step's contacts see it.
    GameObject& carrier = engine().CreateObject("Carrier");
    Get("Mover").transform.SetParent(&carrier.transform);
    // Mover sits at {20, 1, 5} under the carrier, so this brings it back to x = 0 and out of the
    // zone without writing to its own transform.
    carrier.transform.SetPosition({-20, 0, 0});
    engine().Frame(engine().time().fixedDeltaTime);
    EXPECT_EQ(EventsOf("Zone"), (std::vector<std::string>{"enter Mover", "exit Mover"}));
    EXPECT_EQ(ahead({0, 1, 0}), "Mover");
    carrier.transform.SetPosition({0, 0, 4});  // and a query sees a parent's move at once
    // Mover is now at {20, 1, 9}, clear of the ray along x = 0, which leaves the wall.
    EXPECT_EQ(ahead({0, 1, 0}), "Wall");
}

TEST_F(Queries, AColliderFollowsAParentThatMovesAndRotates) {
    // The leaf is 2 wide and centred 1 to the right of the hinge, so it spans x = 0 to 2 and turns
    // about its own edge.
    LoadScene(R"({"objects": [
      {"name": "Hinge", "position": [0, 1, 5], "children": [
        {"name": "Leaf", "position": [1, 0, 0], "collider": {"size": [2, 2, 0.2]}}]}
    ]})");
    RunFrames(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({1, 1, 0}, {0, 0, 1}, hit, 20));
    EXPECT_NEAR(hit.distance, 4.9f, 0.01f);
    Get("Hinge").transform.SetPosition({0, 1, 8});
    RunFrames(1);
    ASSERT_TRUE(Physics::Raycast({1, 1, 0}, {0, 0, 1}, hit, 20));
    EXPECT_NEAR(hit.distance, 7.9f, 0.01f);
    // Swung open by 90 degrees about the hinge: the leaf now lies edge-on along the ray through the hinge.
    Get("Hinge").transform.SetEulerAngles({0, -90, 0});
    RunFrames(1);
    EXPECT_FALSE(Physics::Raycast({1, 1, 0}, {0, 0, 1}, hit, 20));
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 20));
    // The leaf now reaches from the hinge at z = 8 to z = 10, so the ray meets its edge at 8.
    // Swung the other way it would reach back to z = 6.
    EXPECT_NEAR(hit.distance, 8.0f, 0.15f);
}

TEST_F(Queries, ShapeFieldsChangedByCodeOrTheRegistryTakeEffect) {
    const ClassInfo* cls = Registry::Instance().FindSection("collider");
    ASSERT_NE(cls, nullptr);
    struct Case {
        const char* what;
        const char* collider;
        std::function<void(Collider&)> change;
        Vector3 origin;  // a ray along +Z from here
        float before, after;  // hit distances; < 0: no hit
    };
    // Thing stands at {0, 1, 5}. The sphere of 1.5 is met 1 off its centre, at 5 - sqrt(2.25 - 1)
    // = 3.88. The capsule of height 3 tops out at y = 2.5 with its upper cap centred at 2.2, where
    // the ray meets the full radius: 5 - 0.3 = 4.7. The shifted box gives 5 - 2 - 0.5 = 2.5.
    const Case cases[] = {
        {"a box grown by code", R"({"size": [1, 1, 1]})", [](Collider& c) { c.size = {4, 1, 1}; }, {1.5f, 1, 0}, -1, 4.5f},
        {"a box's size through the registry", R"({"size": [1, 1, 1]})",
         [cls](Collider& c) { cls->FindField("size")->set(&c, Vector3{1, 1, 3}); }, {0, 1, 0}, 4.5f, 3.5f},
        {"a sphere's radius", R"({"shape": "sphere", "radius": 0.5})", [](Collider& c) { c.radius = 1.5f; }, {1, 1, 0}, -1, 3.88f},
        {"a capsule made taller", R"({"shape": "capsule", "radius": 0.3, "height": 1})",
         [](Collider& c) { c.height = 3; }, {0, 2.2f, 0}, -1, 4.7f},
        {"moved off its centre", R"({"size": [1, 1, 1]})", [](Collider& c) { c.center = {0, 0, -2}; }, {0, 1, 0}, 4.5f, 2.5f},
        {"made a trigger", R"({"size": [1, 1, 1]})", [](Collider& c) { c.trigger = true; }, {0, 1, 0}, 4.5f, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Loading anew for each row keeps one row's change from reaching the next.
        LoadScene(std::string(R"({"objects": [{"name": "Thing", "position": [0, 1, 5], "collider": )") + c.collider + "}]}");
        RunFrames(1);
        // A miss becomes -1, which no real distance can be, so one comparison covers both hits and
        // misses.
        auto distance = [&c] {
            RaycastHit hit;
            return Physics::Raycast(c.origin, {0, 0, 1}, hit, 20, Physics::AllLayers, QueryTriggers::Ignore) ? hit.distance : -1.0f;
        };
        EXPECT_NEAR(distance(), c.before, 0.02f);
        // The change only writes fields. The frame that follows gives the world its chance to pick
        // them up; a query made before that frame is not tested here.
        c.change(*Get("Thing").GetComponent<Collider>());
        RunFrames(1);
        EXPECT_NEAR(distance(), c.after, 0.02f);
    }
}
