/*
 * Collider, rigid body and character sections of a scene file are followed into the physics world.
 * Bad values must fail the load with a message giving the file, line, object and cause, while good
 * ones show up in the world's collider count. The count is read straight after a load, activation
 * or destroy, with no frame between, so these calls have to take effect at once.
 */
#include <gtest/gtest.h>

#include "physics/PhysicsFixture.h"

using namespace hush;

namespace {
class ColliderScenes : public test::PhysicsFixture {};
}  // namespace

TEST_F(ColliderScenes, BadValuesAreLoadErrorsThatSayWhatAndWhere) {
    struct Case {
        const char* section;
        const char* message;
    };
    const Case cases[] = {
        {R"("collider": {"shape": "cone"})", "field \"shape\": \"cone\" is not one of"},
        {R"("collider": {"shape": "mesh", "mesh": "teapot"})", "mesh \"teapot\" is not a primitive"},
        {R"("collider": {"shape": "sphere", "radius": 0})", "radius must be greater than 0"},
        {R"("collider": {"shape": "capsule", "direction": 3})", "direction 3 is not 0 (X), 1 (Y) or 2 (Z)"},
        {R"("collider": {"size": [1, -1, 1]})", "size must not be negative"},
        {R"("collider": {"size": [1, 1]})", "field \"size\": expected three numbers"},
        {R"("collider": {"radius": "big"})", "field \"radius\": expected float"},
        {R"("collider": {"bouncy": true})", "field \"bouncy\": unknown field of Collider"},
        {R"("collider": {}, "rigidbody": {"mass": 0})", "mass must be greater than 0"},
        {R"("character": {"slopeLimit": 120})", "slopeLimit must be between 0 and 90 degrees"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        WriteScene("bad", std::string(R"({"objects": [
  {"name": "Thing", )") + c.section + "}]}");
        Result<void> r = engine().LoadSceneNow("bad");
        ASSERT_FALSE(r.ok());
        EXPECT_NE(r.error().find("bad.json:2:"), std::string::npos) << r.error();
        EXPECT_NE(r.error().find("object \"Thing\""), std::string::npos) << r.error();
        EXPECT_NE(r.error().find(c.message), std::string::npos) << r.error();
        // A failed load must leave no half-built colliders behind.
        EXPECT_EQ(world().colliderCount(), 0);
    }
}

TEST_F(ColliderScenes, ObjectsThatLeaveTheSceneLeaveTheWorld) {
    LoadScene(R"({"objects": [
      {"name": "A", "collider": {}},
      {"name": "B", "active": false, "collider": {}},
      {"name": "C", "collider": [{}, {"shape": "sphere", "trigger": true}]}
    ]})");
    // One for A and two for C, whose list gives one object several colliders. B is inactive and
    // adds none until it is switched on.
    EXPECT_EQ(world().colliderCount(), 3);
    engine().FindIncludingInactive("B")->SetActive(true);
    EXPECT_EQ(world().colliderCount(), 4);
    engine().Destroy(&Get("C"));
    // Destroying C takes both of its colliders out, from 4 to 2.
    EXPECT_EQ(world().colliderCount(), 2);
    LoadScene(R"({"objects": [{"name": "D", "collider": {}}]})", "other");
    // Loading another scene replaces the first: 1 remains, not 3.
    EXPECT_EQ(world().colliderCount(), 1);
}
