/*
 * Scenes written as inline JSON are loaded, run for some simulated time or frames, and judged by
 * the strings their Probe components gathered, such as "enter Zone" or "hit Floor". Mostly whole
 * lists are compared, so an extra, missing or misordered event fails a test too. A behaviour type
 * must be in the Registry before a scene names it, which is why registration comes ahead of
 * LoadScene. Events pile up while a scene stays loaded, so later expectations in a test repeat the
 * earlier entries.
 */
#include <gtest/gtest.h>

#include "physics/PhysicsFixture.h"

using namespace hush;

namespace {

// Walks its character body at `velocity` each frame.
class Walker : public Behaviour {
public:
    void Update() override {
        // Without a CharacterBody on the object the frame does nothing. Move takes a distance, so
        // the speed is scaled by the frame time: 4 units per second over 0.02 s gives 0.08 units.
        if (auto* body = gameObject().GetComponent<CharacterBody>()) body->Move(velocity * Time::deltaTime());
    }
    Vector3 velocity{};
};

class Callbacks : public test::PhysicsFixture {
protected:
    Callbacks() {
        // gtest builds a new fixture for each test, but the Registry is shared by them all. The
        // static local lets the first fixture register the type and later ones skip it.
        static const bool done = [] {
            Registry::Instance().Add<Walker>("Walker").Field("velocity", &Walker::velocity);
            return true;
        }();
        (void)done;
    }
};

using Events = std::vector<std::string>;

}  // namespace

// The zone spans y 2.5 to 3.5, so the ball of radius 0.25 touches it with its centre at 3.75 and
// is clear of it at 2.25. The floor's top is at 0. Falling 4.75 m takes about a second, and the
// rest of the 2 s would bring out repeated hits while it lies there.
TEST_F(Callbacks, AFallingBodyEntersAndLeavesATriggerOnceThenHitsTheFloorOnce) {
    LoadScene(R"({"objects": [
      {"name": "Floor", "tag": "Ground", "position": [0, -0.5, 0], "collider": {"size": [10, 1, 10]}, "components": [{"type": "Probe"}]},
      {"name": "Zone", "position": [0, 3, 0], "collider": {"size": [2, 1, 2], "trigger": true}, "components": [{"type": "Probe"}]},
      {"name": "Ball", "position": [0, 5, 0], "collider": {"shape": "sphere", "radius": 0.25}, "rigidbody": {"mass": 1},
       "components": [{"type": "Probe"}, {"type": "Probe", "enabled": false}]}
    ]})");
    RunSeconds(2.0);
    EXPECT_EQ(EventsOf("Zone"), (Events{"enter Ball", "exit Ball"}));
    EXPECT_EQ(EventsOf("Ball"), (Events{"enter Zone", "exit Zone", "hit Floor"}));
    EXPECT_EQ(EventsOf("Floor"), (Events{"hit Ball"}));
    // A disabled behaviour hears nothing.
    EXPECT_TRUE(Get("Ball").GetComponents<test::Probe>()[1]->events.empty());
    EXPECT_NEAR(Get("Ball").transform.position().y, 0.25f, 0.02f);  // resting on the floor
}

// Neither mover is pushed by the solver: one changes its transform, the other calls Move. At 4
// units per second from x = -5 they reach about x = 7 in 3 s, well past the zone between -0.5 and
// 0.5.
TEST_F(Callbacks, BodiesMovedOnlyByTheirTransformEnterAndLeaveTriggers) {
    struct Case {
        const char* what;
        const char* mover;
    };
    const Case cases[] = {
        {"kinematic rigid body moved by a behaviour",
         R"({"name": "Mover", "position": [-5, 1, 0], "collider": {"shape": "capsule", "radius": 0.3, "height": 1.8},
             "rigidbody": {"isKinematic": true}, "components": [{"type": "Slider", "velocity": [4, 0, 0]}, {"type": "Probe"}]})"},
        {"character body walking",
         R"({"name": "Mover", "position": [-5, 0.05, 0], "character": {},
             "components": [{"type": "Walker", "velocity": [4, 0, 0]}, {"type": "Probe"}]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case's object is spliced in as the last array element, so its text must not end in a
        // comma.
        LoadScene(std::string(R"({"objects": [
          {"name": "Floor", "position": [0, -0.5, 0], "collider": {"size": [30, 1, 30]}},
          {"name": "Zone", "position": [0, 1, 0], "collider": {"size": [1, 2, 4], "trigger": true}, "components": [{"type": "Probe"}]},
          )") + c.mover + "]}");
        RunSeconds(3.0);
        // Being past the zone shows that the trigger did not block the mover.
        EXPECT_GT(Get("Mover").transform.position().x, 5);
        EXPECT_EQ(EventsOf("Zone"), (Events{"enter Mover", "exit Mover"}));
        Events mover = EventsOf("Mover");
        std::erase(mover, "hit Floor");  // a kinematic body may touch the floor on its way
        EXPECT_EQ(mover, (Events{"enter Zone", "exit Zone"}));
    }
}

// The events come from a simulation step and not from SetPosition itself, so frames must run
// between each change and the check that follows it.
TEST_F(Callbacks, TeleportsAreSeenAtTheNextStepAndSwitchingOffLeavesSilently) {
    LoadScene(R"({"objects": [
      {"name": "Zone", "position": [0, 0, 0], "collider": {"size": [2, 2, 2], "trigger": true}, "components": [{"type": "Probe"}]},
      {"name": "Player", "position": [10, 0, 0], "character": {}, "components": [{"type": "Probe"}]}
    ]})");
    RunFrames(3);
    EXPECT_TRUE(EventsOf("Zone").empty());
    Get("Player").transform.SetPosition({0, -0.5f, 0});
    RunFrames(3);
    EXPECT_EQ(EventsOf("Zone"), (Events{"enter Player"}));
    Get("Player").transform.SetPosition({10, 0, 0});
    RunFrames(3);
    EXPECT_EQ(EventsOf("Zone"), (Events{"enter Player", "exit Player"}));

    // In again, then the zone is switched off and on: no exit while off, a fresh enter when it is back.
    Get("Player").transform.SetPosition({0, -0.5f, 0});
    RunFrames(3);
    Get("Zone").GetComponent<Collider>()->SetEnabled(false);
    RunFrames(3);
    EXPECT_EQ(EventsOf("Zone"), (Events{"enter Player", "exit Player", "enter Player"}));
    Get("Zone").GetComponent<Collider>()->SetEnabled(true);
    RunFrames(3);
    EXPECT_EQ(EventsOf("Zone"), (Events{"enter Player", "exit Player", "enter Player", "enter Player"}));
    // The player's own list has the same four entries in kind: enter, exit, enter, enter. A fifth
    // would mean that switching the zone off had told the player of an exit.
    EXPECT_EQ(EventsOf("Player").size(), 4u);
}

namespace {
// Hides its own object on the first trigger it sees: the world must cope with changes mid-delivery.
class HideOnEnter : public Behaviour {
public:
    void OnTriggerEnter(GameObject& other) override {
        // The tag is copied into the behaviour, so the test can still read it after the other
        // object has moved on.
        seenTag = other.tag;
        gameObject().SetActive(false);
    }
    std::string seenTag;
};
}  // namespace

TEST_F(Callbacks, ABehaviourMaySwitchObjectsOffInsideACallback) {
    // Only this test needs the type. The static guard keeps a repeated run in one process from
    // adding it twice.
    static const bool done = [] {
        Registry::Instance().Add<HideOnEnter>("HideOnEnter");
        return true;
    }();
    (void)done;
    // HideOnEnter stands before Probe in the list on purpose: the pickup is already inactive when
    // the Probe's turn comes. The hand starts at z = 3 and touches once the centres are 0.7 apart,
    // after about 0.77 s.
    LoadScene(R"({"objects": [
      {"name": "Pickup", "position": [0, 0, 0], "collider": {"shape": "sphere", "radius": 0.5, "trigger": true},
       "components": [{"type": "HideOnEnter"}, {"type": "Probe"}]},
      {"name": "Hand", "tag": "Player", "position": [0, 0, 3], "collider": {"shape": "sphere", "radius": 0.2},
       "rigidbody": {"isKinematic": true}, "components": [{"type": "Slider", "velocity": [0, 0, -3]}, {"type": "Probe"}]}
    ]})");
    RunSeconds(2.0);
    // The pickup is inactive by now, so the lookup has to include inactive objects.
    EXPECT_EQ(engine().FindIncludingInactive("Pickup")->GetComponent<HideOnEnter>()->seenTag, "Player");
    EXPECT_FALSE(engine().FindIncludingInactive("Pickup")->activeSelf());
    // The hidden object's other behaviours are not called any more, the hand still got its enter.
    EXPECT_TRUE(engine().FindIncludingInactive("Pickup")->GetComponent<test::Probe>()->events.empty());
    // No "exit Pickup" follows, as an object that is switched off leaves silently.
    EXPECT_EQ(EventsOf("Hand"), (Events{"enter Pickup"}));
}
