/*
 * A CharacterBody is moved through small levels of boxes and checked on where its feet end up,
 * whether it is grounded and which collision flags its moves give. Level() writes a scene with a
 * floor whose top is at y = 0, the player and the test's own obstacles. The scene must be loaded
 * before Body(), Feet() or Walk() is used, since they look up the loaded Player by name. Settle()
 * then lets gravity put the feet down before the real walk begins. Vertical speed is kept in the
 * fixture and carries over from one Walk() to the next.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "physics/PhysicsFixture.h"

using namespace hush;

namespace {

class Character : public test::PhysicsFixture {
protected:
    // Looked up at every call, so a test that loads a second scene never holds on to the first
    // one's body.
    CharacterBody& Body() { return *Get("Player").GetComponent<CharacterBody>(); }
    Vector3 Feet() { return Get("Player").transform.position(); }

    // Walks like the player's controller: horizontal velocity plus gravity, reset while grounded.
    // Returns the union of the collision flags of every move.
    int Walk(Vector3 velocity, float seconds) {
        // The same step drives the moves and the engine's frame. A duration of exactly dt gives
        // one pass, which the frame-by-frame tests rely on.
        const float dt = 1.0f / 60.0f;
        int all = 0;
        for (float t = 0; t < seconds; t += dt) {
            // Without this reset the fall speed would grow for as long as the body stands. It goes
            // back to -1 and not to 0 so that the next move still presses down, by (1 + 0.1635) /
            // 60, about 0.019 m, and meets the floor again.
            if (Body().isGrounded() && vy_ < 0) vy_ = -1.0f;
            vy_ -= 9.81f * dt;
            // Move takes the distance for this frame, not a speed. The flags are gathered because
            // a wall met early in the walk may no longer be touched by the last move.
            all |= Body().Move({velocity.x * dt, vy_ * dt, velocity.z * dt});
            engine().Frame(dt);
        }
        return all;
    }
    // Half a second is ample for the usual start 0.05 m above the ground, a fall of about 0.1 s.
    void Settle() { Walk({}, 0.5f); }

    float vy_ = 0;
};

// `extra` goes in right after the player's object, so it must be empty or start with a comma.
std::string Level(const std::string& extra, Vector3 start = {0, 0.05f, 0}) {
    return R"({"objects": [
      {"name": "Floor", "position": [0, -0.5, 0], "collider": {"size": [40, 1, 40]}},
      {"name": "Player", "position": [)" + std::to_string(start.x) + "," + std::to_string(start.y) + "," +
           std::to_string(start.z) + R"(], "character": {"height": 1.8, "radius": 0.4, "stepOffset": 0.3}})" + extra + "]}";
}

}  // namespace

TEST_F(Character, StandsOnTheFloorAndStopsAtAWall) {
    LoadScene(Level(R"(, {"name": "Wall", "position": [0, 1.5, 3], "collider": {"size": [10, 3, 0.2]}})"));
    Settle();
    EXPECT_TRUE(Body().isGrounded());
    EXPECT_NEAR(Feet().y, 0, 0.03f);
    // The walk would cover 6 m but the wall is less than 3 m away, so the body is still pushing
    // against it at the end. That is why the last move's flags, read below, must show the wall as
    // well as the floor.
    int flags = Walk({0, 0, 3}, 2.0f);
    EXPECT_TRUE(flags & CollisionSides);
    EXPECT_TRUE(Body().collisionFlags() & CollisionSides);
    EXPECT_TRUE(Body().collisionFlags() & CollisionBelow);
    // The wall's near face is at z = 2.9: the capsule stops a skin's width before it.
    EXPECT_NEAR(Feet().z, 2.9f - 0.4f, 0.03f);
    // A head-on stop must not turn into sideways drift.
    EXPECT_NEAR(Feet().x, 0, 1e-3f);
    EXPECT_NEAR(Feet().y, 0, 0.03f);
}

TEST_F(Character, SlidesAlongAWallItMeetsAtAnAngle) {
    LoadScene(Level(R"(, {"name": "Wall", "position": [0, 1.5, 3], "collider": {"size": [20, 3, 0.2]}})"));
    Settle();
    Walk({2, 0, 2}, 3.0f);
    EXPECT_NEAR(Feet().z, 2.5f, 0.03f);
    // The part of the motion along the wall is kept: about 6 m in 3 s minus the time to reach it.
    EXPECT_GT(Feet().x, 5.0f);
    EXPECT_LT(Feet().x, 6.1f);
}

TEST_F(Character, StopsInACornerWithoutJuddering) {
    LoadScene(Level(R"(,
      {"name": "WallA", "position": [0, 1.5, 3], "collider": {"size": [10, 3, 0.2]}},
      {"name": "WallB", "position": [3, 1.5, 0], "collider": {"size": [0.2, 3, 10]}})"));
    Settle();
    Walk({2, 0, 2}, 3.0f);
    Vector3 corner = Feet();
    EXPECT_NEAR(corner.x, 2.5f, 0.03f);
    EXPECT_NEAR(corner.z, 2.5f, 0.03f);
    // Both walls are reached after about 1.25 s. Another second of pushing into them may shift the
    // body by no more than 5 mm, which shows it does not bounce between the two.
    Walk({2, 0, 2}, 1.0f);
    EXPECT_NEAR(Vector3::Distance(Feet(), corner), 0, 0.005f);
}

TEST_F(Character, ClimbsStairsButNotAStepTooHigh) {
    // Five steps of 0.2 × 0.4 going up along +Z from z = 2, then a landing at 1 m.
    std::string stairs;
    for (int i = 0; i < 5; ++i) {
        // Each step is a box standing on the floor, so its centre is at half its height. For i = 2
        // the top is 0.6, the centre is at y = 0.3 and z = 3.0, and the box spans z 2.8 to 3.2.
        // The rise of 0.2 stays under the step offset of 0.3.
        float top = 0.2f * static_cast<float>(i + 1);
        stairs += R"(, {"name": "Step)" + std::to_string(i) + R"(", "position": [0, )" + std::to_string(top / 2) + ", " +
                  std::to_string(2.2f + 0.4f * static_cast<float>(i)) + R"(], "collider": {"size": [3, )" +
                  std::to_string(top) + R"(, 0.4]}})";
    }
    stairs += R"(, {"name": "Landing", "position": [0, 0.5, 6], "collider": {"size": [3, 1, 4]}})";
    // The ledge stands off to the side at x 4.5 to 7.5, out of the way of the stair walk.
    stairs += R"(, {"name": "Ledge", "position": [6, 0.25, 2.5], "collider": {"size": [3, 0.5, 1]}})";
    LoadScene(Level(stairs));
    Settle();
    // At most 7 m, which ends on the landing between z = 4 and z = 8 and not beyond it.
    Walk({0, 0, 2}, 3.5f);
    EXPECT_GT(Feet().z, 5.0f);
    EXPECT_NEAR(Feet().y, 1.0f, 0.03f);
    EXPECT_TRUE(Body().isGrounded());

    // A 0.5 m ledge is more than the step offset: it stops the walk.
    Get("Player").transform.SetPosition({6, 0.05f, 0});
    Settle();
    int flags = Walk({0, 0, 2}, 2.0f);
    EXPECT_TRUE(flags & CollisionSides);
    EXPECT_NEAR(Feet().z, 2.0f - 0.4f, 0.03f) << Feet().y;
    EXPECT_NEAR(Feet().y, 0, 0.03f);
}

TEST_F(Character, WalksOffAnEdgeFallsAndLands) {
    LoadScene(Level(R"(, {"name": "Platform", "position": [0, 1.5, 0], "collider": {"size": [4, 1, 4]}})", {0, 2.05f, 0}));
    Settle();
    EXPECT_TRUE(Body().isGrounded());
    EXPECT_NEAR(Feet().y, 2, 0.03f);
    bool fell = false;
    const float dt = 1.0f / 60.0f;
    // One frame per pass, so that the airborne moment can be seen. The edge at z = 2 is 40 frames
    // away and the 2 m drop takes roughly as many again, so 120 leave room. The loop ends at the
    // landing, which keeps the flags of that move for the checks below.
    for (int i = 0; i < 120; ++i) {
        Walk({0, 0, 3}, dt);
        if (!Body().isGrounded()) {
            fell = true;
            EXPECT_EQ(Body().collisionFlags() & CollisionBelow, 0);
        }
        if (fell && Body().isGrounded()) break;
    }
    EXPECT_TRUE(fell);
    EXPECT_TRUE(Body().isGrounded());
    EXPECT_TRUE(Body().collisionFlags() & CollisionBelow);
    EXPECT_NEAR(Feet().y, 0, 0.03f);
    EXPECT_GT(Feet().z, 2.0f);
}

TEST_F(Character, KeepsToTheGroundWalkingDownSmallSteps) {
    std::string steps;
    for (int i = 0; i < 4; ++i) {
        // Tops fall from 0.8 to 0.2 in boxes 0.5 deep, the last one ending at z = 1.75. The walk
        // of 90 frames at 1.5 m/s covers 2.25 m and so ends on the floor.
        float top = 0.8f - 0.2f * static_cast<float>(i);
        steps += R"(, {"name": "Down)" + std::to_string(i) + R"(", "position": [0, )" + std::to_string(top / 2) + ", " +
                 std::to_string(0.5f * static_cast<float>(i)) + R"(], "collider": {"size": [3, )" + std::to_string(top) +
                 R"(, 0.5]}})";
    }
    LoadScene(Level(steps, {0, 0.85f, 0}));
    Settle();
    bool alwaysGrounded = true;
    for (int i = 0; i < 90; ++i) {
        Walk({0, 0, 1.5f}, 1.0f / 60.0f);
        // Sampled after every frame, since a check at the end alone would miss a short hop off a
        // step's edge.
        alwaysGrounded = alwaysGrounded && Body().isGrounded();
    }
    EXPECT_TRUE(alwaysGrounded);
    EXPECT_NEAR(Feet().z, 2.25f, 0.02f);
    EXPECT_NEAR(Feet().y, 0.0f, 0.03f);  // past the last step, on the floor
}

TEST_F(Character, SlopesUpToTheLimitAreWalkedAndSteeperOnesAreNot) {
    struct Case {
        float angle;
        bool climbs;
    };
    // Level() sets no slope limit, so the default is what must lie between these two angles.
    for (Case c : {Case{30, true}, Case{60, false}}) {
        SCOPED_TRACE(c.angle);
        // A long ramp rising along +Z starting at z = 2.
        float len = 6, rad = c.angle * Mathf::Deg2Rad;
        // The centre is placed so that the top face's lower edge is level with the floor and
        // leaves no lip to climb: taking off half the thickness times the cosine does that. For 30
        // degrees, cz is about 4.60 and cy about 1.46.
        float cz = 2 + len / 2 * std::cos(rad), cy = len / 2 * std::sin(rad) - 0.05f * std::cos(rad);
        LoadScene(Level(R"(, {"name": "Ramp", "position": [0, )" + std::to_string(cy) + ", " + std::to_string(cz) +
                        R"(], "rotation": [)" + std::to_string(-c.angle) + R"(, 0, 0], "collider": {"size": [4, 0.1, 6]}})"));
        // The second case loads a new scene into the same fixture, so speed left from the first
        // must be cleared.
        vy_ = 0;
        Settle();
        Walk({0, 0, 2}, 2.0f);
        if (c.climbs) {
            EXPECT_GT(Feet().y, 1.0f);
            EXPECT_TRUE(Body().isGrounded());
        } else {
            EXPECT_LT(Feet().y, 0.35f);
            EXPECT_LT(Feet().z, 2.2f);
        }
    }
}

TEST_F(Character, CrouchingAndStandingKeepTheFeetOnTheFloor) {
    LoadScene(Level(""));
    Settle();
    // A height of 0.2 is less than twice the radius of 0.4. A capsule cannot be lower than its two
    // half spheres, so its top is then expected at 0.8, and at 1.8 for the full height.
    for (float h : {0.2f, 1.8f, 0.2f, 1.8f}) {
        SCOPED_TRACE(h);
        Body().SetHeight(h);
        Walk({1, 0, 0}, 0.5f);
        EXPECT_TRUE(Body().isGrounded());
        EXPECT_NEAR(Feet().y, 0, 0.03f);
        // The top of the capsule, as a ray from above finds it.
        RaycastHit hit;
        // The ray starts above the feet, since every round walks on along X. ASSERT is needed
        // because `hit` is read next.
        ASSERT_TRUE(Physics::Raycast(Feet() + Vector3{0, 5, 0}, {0, -1, 0}, hit));
        EXPECT_EQ(hit.object->name, "Player");
        EXPECT_NEAR(hit.point.y, std::max(h, 0.8f), 0.03f);
    }
}

TEST_F(Character, StaysUprightWhateverTheObjectsPitch) {
    LoadScene(Level(""));
    // Were the capsule to tilt with the object, its top would no longer be at 1.8 above the feet.
    Get("Player").transform.SetEulerAngles({40, 90, 0});
    Settle();
    EXPECT_NEAR(Feet().y, 0, 0.03f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.object->name, "Player");
    EXPECT_NEAR(hit.point.y, 1.8f, 0.03f);
}

TEST_F(Character, JumpingIntoACeilingReportsAbove) {
    LoadScene(Level(R"(, {"name": "Ceiling", "position": [0, 2.5, 0], "collider": {"size": [10, 0.2, 10]}})"));
    Settle();
    // The head is at 1.8 and the ceiling's underside at 2.4, so only about 0.6 of the 1 m asked
    // for is free. The result is read straight after the move, without a frame.
    int flags = Body().Move({0, 1.0f, 0});
    EXPECT_TRUE(flags & CollisionAbove);
    EXPECT_FALSE(Body().isGrounded());
    EXPECT_NEAR(Feet().y + 1.8f, 2.4f - 0.02f, 0.03f);
}

TEST_F(Character, SwitchedOffItIgnoresMovesAndLeavesTheWorld) {
    LoadScene(Level(""));
    Settle();
    Body().SetEnabled(false);
    EXPECT_EQ(Body().Move({5, 0, 0}), CollisionNone);
    EXPECT_NEAR(Feet().x, 0, 1e-6f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    // The ray comes down where the player stands, so reaching the floor shows the capsule is gone
    // from queries too.
    EXPECT_EQ(hit.object->name, "Floor");
    // A teleport while off, then back on: it moves from the new place.
    Get("Player").transform.SetPosition({10, 0.02f, 10});
    Body().SetEnabled(true);
    Walk({1, 0, 0}, 0.5f);
    EXPECT_NEAR(Feet().x, 10.5f, 0.05f);
    EXPECT_NEAR(Feet().z, 10, 1e-3f);
}

TEST_F(Character, TheHitCallbackLetsThePlayerPushLooseObjects) {
    LoadScene(Level(R"(, {"name": "Crate", "position": [0, 0.3, 2], "collider": {"size": [0.6, 0.6, 0.6]}, "rigidbody": {"mass": 5}})"));
    int crateHits = 0;
    // Called from within Move. It captures `crateHits` by reference, which holds as long as no
    // move is made after the test body ends.
    Body().onHit = [&](const ControllerHit& h) {
        if (h.object->name != "Crate" || h.moveDirection.y < -0.3f) return;  // not what we stand on
        ++crateHits;
        EXPECT_GT(h.moveDirection.z, 0.5f);
        EXPECT_LT(h.normal.z, -0.5f);
        Rigidbody* rb = h.collider->attachedRigidbody();
        // A collider without a rigid body would give null here. ASSERT leaves only the callback,
        // not the whole test.
        ASSERT_NE(rb, nullptr);
        // The vertical part is dropped so that gravity in the move does not press the crate into
        // the floor.
        Vector3 push{h.moveDirection.x, 0, h.moveDirection.z};
        rb->SetVelocity(push * 2.0f);
    };
    Settle();
    Walk({0, 0, 2}, 2.0f);
    EXPECT_GT(crateHits, 0);
    EXPECT_GT(Get("Crate").transform.position().z, 3.0f);
    // The player got past the crate's first place, so the crate really gave way.
    EXPECT_GT(Feet().z, 2.0f);
}
