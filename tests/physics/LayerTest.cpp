/*
 * Layers decide which bodies touch, which triggers fire, what a character walks through and what a
 * ray finds, and each is tried with objects that name their layer in the scene. The collision
 * matrix is shared state that outlives a scene, so the fixture resets it when a test ends. A
 * change to it is made before DropBall() loads and runs the scene. Masks for ray queries are
 * passed with each call instead.
 */
#include <gtest/gtest.h>

#include "platform/core/Layers.h"
#include "physics/PhysicsFixture.h"

using namespace hush;

namespace {

class LayerRules : public test::PhysicsFixture {
protected:
    // Done in the destructor so that it also happens when an ASSERT ends a test early.
    ~LayerRules() override { Layers::ResetCollisions(); }

    // A ball on `ballLayer` falls through a trigger volume onto a floor, both on `worldLayer`.
    void DropBall(const std::string& ballLayer, const std::string& worldLayer) {
        LoadScene(R"({"objects": [
          {"name": "Floor", "layer": ")" + worldLayer + R"(", "position": [0, -0.5, 0], "collider": {"size": [10, 1, 10]}},
          {"name": "Zone", "layer": ")" + worldLayer + R"(", "position": [0, 3, 0], "collider": {"size": [2, 1, 2], "trigger": true},
           "components": [{"type": "Probe"}]},
          {"name": "Ball", "layer": ")" + ballLayer + R"(", "position": [0, 5, 0], "collider": {"shape": "sphere", "radius": 0.25},
           "rigidbody": {"mass": 1}, "components": [{"type": "Probe"}]}
        ]})");
        // The ball needs about a second to land. If nothing stops it, 1.5 s take it some 11 m
        // down, to about y = -6.
        RunSeconds(1.5);
    }
};

}  // namespace

TEST_F(LayerRules, TheMatrixDecidesWhichContactsAndTriggersHappen) {
    struct Case {
        const char* ball;
        const char* world;
        bool meet;
    };
    const Case cases[] = {
        {"Default", "Default", true},
        {"Bullet", "Bot", true},
        {"Bullet", "Player", false},   // the shot passes its shooter
        {"Default", "UI", false},      // canvas elements meet nothing
        {"Trigger", "Trigger", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ball) + " vs " + c.world);
        DropBall(c.ball, c.world);
        const auto& ball = EventsOf("Ball");
        // Exactly one event counts as a meeting, so for a pair that should meet a repeated enter
        // fails as well.
        const bool entered = std::count(ball.begin(), ball.end(), "enter Zone") == 1;
        const bool landed = std::count(ball.begin(), ball.end(), "hit Floor") == 1;
        EXPECT_EQ(entered, c.meet);
        EXPECT_EQ(landed, c.meet);
        // Without a contact the ball falls on through the floor.
        EXPECT_EQ(Get("Ball").transform.position().y > -0.1f, c.meet);
    }
}

TEST_F(LayerRules, AChangedMatrixAppliesToTheNextStep) {
    // Set in one order only, then read in both orders below.
    Layers::SetCollision(Layers::NameToLayer("Item"), Layers::NameToLayer("Default"), false);
    DropBall("Item", "Default");
    EXPECT_TRUE(EventsOf("Ball").empty());
    EXPECT_TRUE(EventsOf("Zone").empty());
    EXPECT_FALSE(Layers::Collide(Layers::Default, Layers::Item));
    EXPECT_FALSE(Layers::Collide(Layers::Item, Layers::Default));  // symmetric
    // Brings back the default within the test, so that the reset itself is checked too.
    Layers::ResetCollisions();
    EXPECT_TRUE(Layers::Collide(Layers::Item, Layers::Default));
}

TEST_F(LayerRules, TheCharacterBodyWalksThroughWhatItsLayerDoesNotMeet) {
    LoadScene(R"({"objects": [
      {"name": "Floor", "position": [0, -0.5, 0], "collider": {"size": [20, 1, 20]}},
      {"name": "Glass", "layer": "UI", "position": [0, 1, 2], "collider": {"size": [10, 2, 0.2]}},
      {"name": "Wall", "position": [0, 1, 5], "collider": {"size": [10, 2, 0.2]}},
      {"name": "Walker", "layer": "Player", "position": [0, 0.05, 0], "character": {}}
    ]})");
    auto* body = Get("Walker").GetComponent<CharacterBody>();
    // The moves add up to 6 m, enough to pass the wall at z = 5 if nothing stops the body. No
    // frames run in between: Move has to resolve the walls by itself.
    for (int i = 0; i < 120; ++i) body->Move({0, -0.01f, 0.05f});
    const float z = Get("Walker").transform.position().z;
    EXPECT_GT(z, 2.5f);       // through the UI panel
    EXPECT_LT(z, 5.0f - 0.3f);  // stopped at the wall
}

TEST_F(LayerRules, QueriesSeeTheLayersOfTheirMask) {
    // The objects stand one behind the other along the ray, so the name of the first hit tells
    // which nearer layers the mask left out. Without Player and PlayerHead, for instance, Body at
    // z = 2 is passed over and Hidden at z = 3 is found.
    LoadScene(R"({"objects": [
      {"name": "Body", "layer": "Player", "position": [0, 1, 2], "collider": {"size": [2, 2, 0.2]}},
      {"name": "Hidden", "layer": "Ignore Raycast", "position": [0, 1, 3], "collider": {"size": [2, 2, 0.2]}},
      {"name": "Volume", "layer": "Trigger", "position": [0, 1, 4], "collider": {"size": [2, 2, 0.2], "trigger": true}},
      {"name": "Head", "layer": "PlayerHead", "position": [0, 1, 5], "collider": {"shape": "sphere", "radius": 0.25, "trigger": true}},
      {"name": "Back", "position": [0, 1, 8], "collider": {"size": [2, 2, 0.2]}}
    ]})");
    struct Case {
        const char* what;
        LayerMask mask;
        const char* first;
    };
    const Case cases[] = {
        {"the default mask looks past the body, hidden things and volumes", Physics::DefaultRaycastLayers, "Head"},
        {"every layer", Physics::AllLayers, "Body"},
        {"names only", LayerMask::Of({"Trigger", "Default"}), "Volume"},
        {"all but some", LayerMask::All().Without({"Player", "PlayerHead"}), "Hidden"},
        {"one layer", LayerMask::Of({"Default"}), "Back"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        // Triggers are asked for explicitly because Volume and Head are triggers, and two cases
        // expect one of them as the first hit.
        ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 20, c.mask, QueryTriggers::Collide));
        EXPECT_EQ(hit.object->name, c.first);
    }
    RaycastHit hit;
    // An empty mask finds nothing, though five objects lie on the line.
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 20, LayerMask::None()));
}

TEST_F(LayerRules, LayersAreNamedAndUnknownNamesAreErrors) {
    EXPECT_EQ(Layers::NameToLayer("Ignore Raycast"), Layers::IgnoreRaycast);
    EXPECT_EQ(Layers::LayerToName(Layers::Bot), "Bot");
    EXPECT_EQ(Layers::NameToLayer("bot"), -1);  // names are exact
    // An unknown name is left out of the mask and the known ones still count. The error it logs is
    // checked next.
    EXPECT_EQ(LayerMask::Of({"Bot", "Nope"}), LayerMask::Of({"Bot"}));
    EXPECT_TRUE(test::ExpectError("LayerMask: no layer \"Nope\"; layers are \"Default\", \"Player\""));

    struct Case {
        const char* layer;
        const char* error;
    };
    // A layer must be given by name: the number 3 is turned down for its type before any lookup.
    const Case cases[] = {
        {R"("Wall")", R"(object "X", field "layer": unknown layer "Wall"; layers are "Default")"},
        {"3", R"(object "X", field "layer": expected a layer name, got int)"},
    };
    for (const Case& c : cases) {
        // The scene is written on a single line, hence "bad.json:1:" below.
        WriteScene("bad", std::string(R"({"objects": [{"name": "X", "layer": )") + c.layer + "}]}");
        auto r = engine().LoadSceneNow("bad");
        ASSERT_FALSE(r.ok());
        EXPECT_NE(r.error().find(c.error), std::string::npos) << r.error();
        EXPECT_NE(r.error().find("bad.json:1:"), std::string::npos) << r.error();
    }
}
