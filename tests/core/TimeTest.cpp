/*
 * Checks how game time, real time and fixed steps relate, and that seeded random numbers repeat.
 * The fixture steps the engine by frames while small behaviours record what they see: steps
 * counted, frame time summed, and the real time at which a coroutine got past its waits. Changing
 * the time scale between runs shows which clocks follow it. The random test needs no engine and
 * works on shared static state.
 */
#include <gtest/gtest.h>

#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "support/EngineFixture.h"

using namespace hush;

namespace {

class Counter : public Behaviour {
public:
    void FixedUpdate() override { ++fixedSteps; }
    void Update() override { gameTime += Time::deltaTime(); }
    int fixedSteps = 0;
    double gameTime = 0;
};

class Sequencer : public Behaviour {
public:
    void Start() override { StartCoroutine(Run()); }
    Coroutine Run() {
        co_await WaitSeconds(1.0);
        afterGameSecond = Time::realtimeSinceStartup();
        co_await WaitRealSeconds(1.0);
        afterRealSecond = Time::realtimeSinceStartup();
    }
    // -1 means the wait has not ended yet. Real time since startup is not negative, so the tests
    // can go by the sign.
    float afterGameSecond = -1;
    float afterRealSecond = -1;
};

using TimeFixture = test::EngineFixture;

}  // namespace

TEST_F(TimeFixture, FixedStepsRunAtFiftyHertzOfGameTime) {
    Counter& c = engine().CreateObject("C").AddComponent<Counter>();
    RunSeconds(2.0);
    EXPECT_NEAR(c.fixedSteps, 100, 1);
    EXPECT_NEAR(c.gameTime, 2.0, 1e-3);
    engine().SetTimeScale(0.5f);
    RunSeconds(2.0);
    // Two seconds at half speed are one game second: 50 more steps on top of 100, and 2.0 + 1.0 =
    // 3.0 of game time.
    EXPECT_NEAR(c.fixedSteps, 150, 1);
    EXPECT_NEAR(c.gameTime, 3.0, 1e-3);
}

TEST_F(TimeFixture, TimeScaleZeroFreezesGameTimeTimersAndFixedStepsButNotRealTimeWaits) {
    Counter& c = engine().CreateObject("C").AddComponent<Counter>();
    GameObject& o = engine().CreateObject("S");
    Sequencer& s = o.AddComponent<Sequencer>();
    bool fired = false;
    engine().After(nullptr, 0.5, Clock::Game, [&] { fired = true; });
    // Lets Start run, so the coroutine is already waiting when time stops. This frame is the extra
    // 1/60 in the real-time check below.
    RunFrames(1);
    engine().SetTimeScale(0);
    int stepsBefore = c.fixedSteps;
    RunSeconds(3.0);
    EXPECT_EQ(c.fixedSteps, stepsBefore);
    EXPECT_FALSE(fired);
    EXPECT_LT(s.afterGameSecond, 0);  // the game-time wait is frozen
    EXPECT_NEAR(engine().time().realTime, 3.0 + 1.0 / 60, 1e-3);

    engine().SetTimeScale(1);
    // Ends the 1.0 s game wait but leaves only about 0.1 s for the real-time wait that begins
    // after it.
    RunSeconds(1.1);
    EXPECT_TRUE(fired);
    EXPECT_GT(s.afterGameSecond, 0);
    EXPECT_LT(s.afterRealSecond, 0);
    engine().SetTimeScale(0);  // the real-time wait goes on while the game is paused
    RunSeconds(1.1);
    EXPECT_NEAR(s.afterRealSecond - s.afterGameSecond, 1.0f, 0.05f);
}

TEST_F(TimeFixture, HidingAnObjectStopsItsCoroutines) {
    GameObject& o = engine().CreateObject("S");
    Sequencer& s = o.AddComponent<Sequencer>();
    RunFrames(2);
    // Hiding ends the coroutine for good: showing the object again neither resumes the wait nor
    // starts Run a second time.
    o.SetActive(false);
    o.SetActive(true);
    RunSeconds(3);
    EXPECT_LT(s.afterGameSecond, 0);
}

TEST_F(TimeFixture, InvokeCallsARegisteredActionAfterGameTimeAndCancelsWithItsOwner) {
    struct Door : Behaviour {
        void Open() { ++opened; }
        int opened = 0;
    };
    static bool once = [] {
        Registry::Instance().Add<Door>("TimeTestDoor").Action("Open", &Door::Open);
        return true;
    }();
    (void)once;
    Door& d = engine().CreateObject("D").AddComponent<Door>();
    d.Invoke("Open", 1.0f);
    RunSeconds(0.9);
    EXPECT_EQ(d.opened, 0);
    RunSeconds(0.2);
    EXPECT_EQ(d.opened, 1);
    d.Invoke("Open", 1.0f);
    d.CancelInvoke();
    RunSeconds(2);
    EXPECT_EQ(d.opened, 1);
    d.Invoke("Nope", 1.0f);
    EXPECT_TRUE(test::ExpectError("no action 'Nope'"));
}

TEST(Random, ASeedRepeatsTheSequenceAndFreshGeneratorsFollowIt) {
    Random::Seed(42);
    int a = Random::Range(0, 1000);
    // Both generators are made after the same seed and one Range call, so their first values must
    // agree.
    auto fresh1 = Random::FreshFromClock();
    Random::Seed(42);
    EXPECT_EQ(Random::Range(0, 1000), a);
    auto fresh2 = Random::FreshFromClock();
    EXPECT_EQ(fresh1(), fresh2());
    for (int i = 0; i < 200; ++i) {
        int r = Random::Range(1000, 10000);
        EXPECT_GE(r, 1000);
        EXPECT_LT(r, 10000);
    }
    EXPECT_EQ(Random::Range(5, 5), 5);
    Random::SeedFromClock();
}
