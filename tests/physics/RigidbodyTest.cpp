/*
 * Checks how rigidbodies answer to forces, gravity, drag and kinematic switching, and how a body
 * and its transform pass positions to each other. A test loads a scene, acts through the Rigidbody
 * or the transform, lets time run and reads the transform back, in some cases with a ray to
 * confirm that the collider came along. Tests that need exact speeds advance one fixed step at a
 * time; the others run for a span of time and allow a tolerance or use bounds.
 */
#include <gtest/gtest.h>

#include "physics/PhysicsFixture.h"

using namespace hush;

namespace {

class Bodies : public test::PhysicsFixture {
protected:
    // The expected speeds below are worked out with the same 0.02, so a change of the fixed step
    // has to be made in both places.
    void StepOnce() { engine().Frame(0.02f); }  // exactly one fixed step
};

// Without gravity only the applied force moves the crate, and a mass of 2 separates the modes that
// divide by mass from those that don't.
const char* kFloatingCrate = R"({"objects": [
  {"name": "Crate", "position": [0, 10, 0], "collider": {"size": [1, 1, 1]},
   "rigidbody": {"mass": 2, "useGravity": false}}
]})";

}  // namespace

TEST_F(Bodies, ForcesAndImpulsesChangeVelocityAsTheirModeSays) {
    struct Case {
        ForceMode mode;
        float expectedSpeed;  // after one 0.02 s step, for (10, 0, 0) on 2 kg
    };
    // Force and Impulse divide by the mass, Force and Acceleration multiply by the step: the
    // speeds are 0.1, 0.2, 5 and 10 m/s.
    const Case cases[] = {
        {ForceMode::Force, 10.0f / 2 * 0.02f},
        {ForceMode::Acceleration, 10.0f * 0.02f},
        {ForceMode::Impulse, 10.0f / 2},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // A fresh crate for each mode, so speeds don't add up. The Rigidbody is looked up after
        // loading because it belongs to the new scene's object.
        LoadScene(kFloatingCrate);
        Rigidbody* rb = Get("Crate").GetComponent<Rigidbody>();
        rb->AddForce({10, 0, 0}, c.mode);
        StepOnce();
        EXPECT_NEAR(rb->velocity().x, c.expectedSpeed, 1e-4f);
        EXPECT_NEAR(rb->velocity().y, 0, 1e-6f);
        float x = Get("Crate").transform.position().x;
        EXPECT_GT(x, 0);
        // A force lasts one step only; the body coasts on at the speed it reached.
        StepOnce();
        EXPECT_NEAR(rb->velocity().x, c.expectedSpeed, 1e-4f);
        // For Impulse, coasting at 5 m/s adds 0.1 m in this step.
        EXPECT_NEAR(Get("Crate").transform.position().x - x, c.expectedSpeed * 0.02f, 1e-4f);
    }
}

TEST_F(Bodies, GravityDragAndFrozenRotation) {
    LoadScene(R"({"objects": [
      {"name": "Free", "position": [0, 100, 0], "collider": {}, "rigidbody": {}},
      {"name": "Draggy", "position": [5, 100, 0], "collider": {}, "rigidbody": {"drag": 5}},
      {"name": "Spinner", "position": [10, 100, 0], "collider": {}, "rigidbody": {"useGravity": false, "freezeRotation": true}}
    ]})");
    // The spin is set directly; frozen rotation must still keep the object from turning.
    Get("Spinner").GetComponent<Rigidbody>()->SetAngularVelocity({0, 5, 0});
    RunSeconds(1.0);
    float fallen = 100 - Get("Free").transform.position().y;
    // One second of free fall is 4.905 m. Adding it up in steps of 0.02 s can come out about 0.1 m
    // off, which the tolerance allows for.
    EXPECT_NEAR(fallen, 0.5f * 9.81f, 0.3f);
    EXPECT_NEAR(Get("Free").GetComponent<Rigidbody>()->velocity().y, -9.81f, 0.1f);
    // Drag of 5 holds the speed near 9.81 / 5, about 2 m/s, so this body falls roughly 1.6 m, well
    // under 60% of the free fall.
    EXPECT_LT(100 - Get("Draggy").transform.position().y, fallen * 0.6f);
    EXPECT_NEAR(Quaternion::Angle(Get("Spinner").transform.rotation(), Quaternion::identity()), 0, 0.01f);
}

TEST_F(Bodies, KinematicCanBeSwitchedAtRunTime) {
    // A cover held by screws: kinematic until the last screw is out, then it falls to the floor.
    LoadScene(R"({"objects": [
      {"name": "Floor", "position": [0, -0.5, 0], "collider": {"size": [10, 1, 10]}},
      {"name": "Cover", "position": [0, 2, 0], "collider": {"size": [1, 1, 0.1]}, "rigidbody": {"isKinematic": true}}
    ]})");
    Rigidbody* rb = Get("Cover").GetComponent<Rigidbody>();
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(Get("Cover").transform.position().y, 2);
    rb->AddForce({0, 100, 0}, ForceMode::Impulse);  // kinematic bodies ignore forces
    RunSeconds(0.2);
    EXPECT_FLOAT_EQ(Get("Cover").transform.position().y, 2);

    rb->SetKinematic(false);
    RunSeconds(2.0);
    // The cover is 1 tall and 0.1 thick: its centre rests at 0.5 standing or 0.05 lying flat. The
    // two bounds accept either way of landing but not a fall through the floor.
    EXPECT_LT(Get("Cover").transform.position().y, 0.6f);
    EXPECT_GT(Get("Cover").transform.position().y, 0.0f);

    // Kinematic again: it stays where it is and follows its transform.
    rb->SetKinematic(true);
    Get("Cover").transform.SetPosition({3, 3, 3});
    RunSeconds(0.5);
    EXPECT_EQ(Get("Cover").transform.position(), (Vector3{3, 3, 3}));
    RaycastHit hit;
    // Shows that the collider followed the transform: the floor also lies under this ray and would
    // be named if the cover were not there.
    ASSERT_TRUE(Physics::Raycast({3, 10, 3}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.object->name, "Cover");
}

TEST_F(Bodies, ARigidBodyAddedAtRunTimeMakesAStaticColliderFall) {
    LoadScene(R"({"objects": [{"name": "Lamp", "position": [0, 5, 0], "collider": {"shape": "sphere"}}]})");
    RunSeconds(0.3);
    EXPECT_FLOAT_EQ(Get("Lamp").transform.position().y, 5);
    Rigidbody& rb = Get("Lamp").AddComponent<Rigidbody>();
    RunSeconds(0.5);
    // Half a second of falling covers about 1.2 m and reaches about 4.9 m/s, so both bounds leave
    // some room.
    EXPECT_LT(Get("Lamp").transform.position().y, 4.0f);
    EXPECT_LT(rb.velocity().y, -4.0f);
    // Removing it again leaves a static collider where the body was.
    engine().Destroy(&rb);
    // The reference rb must not be used from here on. The height is read now to show that the lamp
    // no longer falls.
    float y = Get("Lamp").transform.position().y;
    RunSeconds(0.3);
    EXPECT_FLOAT_EQ(Get("Lamp").transform.position().y, y);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    // The default sphere has a radius of 0.5. A collider left at the starting height would be hit
    // at 5.5.
    EXPECT_NEAR(hit.point.y, y + 0.5f, 0.01f);
}

TEST_F(Bodies, TeleportedBodiesGoOnFromTheirNewPlace) {
    LoadScene(kFloatingCrate);
    Get("Crate").GetComponent<Rigidbody>()->SetVelocity({0, 0, 1});
    RunSeconds(0.5);
    // This also puts z back to 0, dropping the 0.5 m covered so far, while the velocity has to
    // survive the move. The expected z is therefore 1.0 and not 1.5.
    Get("Crate").transform.SetPosition({20, 10, 0});
    RunSeconds(1.0);
    Vector3 p = Get("Crate").transform.position();
    EXPECT_NEAR(p.x, 20, 1e-3f);
    EXPECT_NEAR(p.z, 1.0f, 0.05f);  // 1 m/s for the second after the move
}

TEST_F(Bodies, CollidersOnAChildRideWithTheBodyWithoutHittingIt) {
    // The handle's box reaches 0.25 down into the cart's. If the two collided, they would push
    // each other apart and the cart would not rest level.
    LoadScene(R"({"objects": [
      {"name": "Floor", "position": [0, -0.5, 0], "collider": {"size": [10, 1, 10]}},
      {"name": "Cart", "position": [0, 3, 0], "collider": {"size": [2, 0.5, 1]}, "rigidbody": {"mass": 5},
       "children": [{"name": "Handle", "position": [0.9, 0.5, 0], "collider": {"size": [0.2, 1, 0.2]}}]}
    ]})");
    RunSeconds(2.0);
    // Resting on the floor, level: the handle did not push it over.
    EXPECT_NEAR(Get("Cart").transform.position().y, 0.25f, 0.02f);
    EXPECT_NEAR(Quaternion::Angle(Get("Cart").transform.rotation(), Quaternion::identity()), 0, 1.0f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.9f, 5, 0}, {0, -1, 0}, hit));
    // The hit names the child that owns the collider, not the object that carries the body.
    EXPECT_EQ(hit.object->name, "Handle");
    EXPECT_NEAR(hit.point.y, 0.25f + 0.5f + 0.5f, 0.03f);
}

TEST_F(Bodies, AKinematicBodyMovedByItsTransformPushesDynamicOnes) {
    LoadScene(R"({"objects": [
      {"name": "Floor", "position": [0, -0.5, 0], "collider": {"size": [20, 1, 20]}},
      {"name": "Crate", "position": [0, 0.25, 0], "collider": {"size": [0.5, 0.5, 0.5]}, "rigidbody": {"mass": 2}},
      {"name": "Plough", "position": [-2, 0.5, 0], "collider": {"size": [0.3, 1, 2]}, "rigidbody": {"isKinematic": true}}
    ]})");
    RunSeconds(0.5);
    Rigidbody* plough = Get("Plough").GetComponent<Rigidbody>();
    // The target comes from i and not from the current position, so errors can't add up. After 120
    // frames the plough is at -2 + 3.6 = 1.6 with its front at 1.75. A crate touching it has its
    // centre at 2.0, which leaves 0.05 of slack to the bound below.
    for (int i = 1; i <= 120; ++i) {
        plough->MovePosition({-2 + 0.03f * static_cast<float>(i), 0.5f, 0});
        RunFrames(1);
    }
    // The plough ends at x = 1.6; the crate was shoved ahead of it.
    EXPECT_GT(Get("Crate").transform.position().x, 1.6f + 0.15f + 0.2f);
    // The plough is 2 wide against the crate's 0.5, so the crate may drift a little sideways and
    // still be pushed.
    EXPECT_NEAR(Get("Crate").transform.position().z, 0, 0.2f);
}
