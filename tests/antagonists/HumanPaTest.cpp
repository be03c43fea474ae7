// The grandfather: waiting at home, answering a call, searching and walking home, his catch without a
// panel, the stun gun and the modes.
#include "HunterFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/nav/NavAgent.h"
#include "state/DisplayText.h"
#include "state/VariblesGlobal.h"

namespace hush::test {
namespace {

using VG = VariblesGlobal;

// He leaves home on a sighting or a call and comes back, so the helpers measure from kPaHome and
// wait for conditions where the length of a walk is not fixed.
class Grandfather : public HunterFixture {
protected:
    Vector3 Him() { return Get("GrandPA").transform.position(); }
    float FromHome() { return Vector3::Distance(Him(), kPaHome); }
    // Runs until `done` holds or `seconds` pass; false on time-out.
    template <class F>
    bool RunUntil(F done, double seconds) {
        // The condition is tested before a step of 0.05 seconds and once more after the last one,
        // so a change in that last step still counts. A state that lasts less than a step can be
        // missed.
        for (double t = 0; t < seconds; t += 0.05) {
            if (done()) return true;
            RunSeconds(0.05);
        }
        return done();
    }
    // A wall across the room hides the player in the far corner from him.
    static std::string Screen() { return Wall("Screen", {-4, 1.5f, 10}, {0.3f, 3, 16}); }
};

TEST_F(Grandfather, WithoutSightOrCallHeWaitsAtHomeIdleTheWholeGame) {
    // The screen covers z from 2 to 18 at x = -4. A player at x = 5 stands beyond it, one at x =
    // -12 on his side.
    LoadHunters(On(5, 10), false, true, Screen());
    EXPECT_TRUE(engine().FindIncludingInactive("PosGrandPA") == nullptr) << "a bare marker goes at his start";
    RunSeconds(60);
    EXPECT_LT(FromHome(), 1.0f);
    EXPECT_EQ(Pa().AnimT2, "idle");
    EXPECT_EQ(Pa().State, 0);
    EXPECT_TRUE(HumanPa::CameraPosition);
    EXPECT_EQ(Pa().StepSound->volume, 0.0f);
    EXPECT_FALSE(HasLog("222")) << "waiting at home is not being stuck";
}

TEST_F(Grandfather, ACallSendsHimWhereThePlayerStoodThenHeSearchesAndWalksHome) {
    LoadHunters(On(5, 10), false, true, Screen());
    RunSeconds(1);
    // The call is a one-shot request: he takes it in the next frame, sets State2 back to 0 and
    // copies the player's place into PositionGo. The player's later move must not shift that goal.
    HumanPa::State2 = 1;
    RunFrames(1);
    EXPECT_EQ(HumanPa::State2, 0);
    const Vector3 calledTo = Get("FPSController").transform.position();
    EXPECT_EQ(HumanPa::PositionGo, calledTo);
    PlacePlayer(On(8, 16));  // away from the call, and hidden from him on his way
    VG::PlayerHide = 1;
    ASSERT_TRUE(RunUntil([&] { return Pa().State == 1; }, 20));
    EXPECT_LE(Vector3::Distance(Him(), calledTo), 2.1f);
    EXPECT_FALSE(HumanPa::CameraPosition);
    RunFrames(1);
    EXPECT_EQ(Pa().AnimT2, "search");
    RunSeconds(4.9);
    EXPECT_EQ(Pa().State, 1);
    RunSeconds(0.2);
    EXPECT_EQ(Pa().State, 0);
    EXPECT_EQ(HumanPa::PositionGo, Pa().DefaultPosition) << "after a search he goes home, never to a random spot";
    // The last two units home he looks about (a goal within reach away from home is a search).
    ASSERT_TRUE(RunUntil([&] { return HumanPa::CameraPosition && Pa().AnimT2 == "idle"; }, 30));
    EXPECT_LT(FromHome(), 1.0f);
    RunSeconds(10);
    EXPECT_EQ(Pa().State, 0) << "a goal reached at home starts no search";
}

TEST_F(Grandfather, SeenAndLostHeFollowsForASecondSearchesThereAndGoesHome) {
    LoadHunters(On(-12, 10), false, true, Screen());
    ASSERT_EQ(VG::PaSee, 1);
    EXPECT_TRUE(ExpectLog(LogLevel::Info, "111"));
    // Going behind the screen ends the sighting after a second, and this place becomes his goal.
    // The further move to z = 25 comes after that, with the player hidden, so no new sighting
    // disturbs the search.
    PlacePlayer(On(5, 10));
    RunSeconds(1.1);
    EXPECT_EQ(VG::PaSee, 0);
    EXPECT_EQ(HumanPa::PositionGo, Get("FPSController").transform.position());
    PlacePlayer(On(5, 25));
    VG::PlayerHide = 1;
    ASSERT_TRUE(RunUntil([&] { return Pa().State == 1; }, 20));
    ASSERT_TRUE(RunUntil([&] { return Pa().State == 0; }, 6));
    EXPECT_EQ(HumanPa::PositionGo, Pa().DefaultPosition);
}

TEST_F(Grandfather, HisCatchPutsThePlayerBackAtTheSpawnFourSecondsLaterWithoutAPause) {
    // The player starts within his reach, so the frame that LoadHunters runs already begins the
    // attack. The blow takes one second and the return four more: at 4.95 seconds Death is still
    // 0, at 5.10 it is 1.
    LoadHunters(On(-12, 1.6f), false, true);
    ASSERT_EQ(Pa().State, 3);
    RunSeconds(1.05);
    ASSERT_EQ(Pa().State, 4);
    EXPECT_TRUE(Shown("CameraGrandPA"));
    RunSeconds(3.9);
    EXPECT_EQ(Pa().State, 4);
    EXPECT_EQ(VG::Death, 0);
    RunSeconds(0.15);
    EXPECT_EQ(Pa().State, 0);
    EXPECT_EQ(VG::Death, 1);
    EXPECT_EQ(DisplayedText(Get("IcoSkullText")), "1");
    EXPECT_LT(Vector3::Distance(Get("FPSController").transform.position(), kSpawn), 0.2f);
    EXPECT_LT(FromHome(), 0.3f);
    EXPECT_EQ(VG::PlayerHide, 0);
    EXPECT_EQ(VG::tCanvasBlood, 0);
    EXPECT_FALSE(Shown("CameraGrandPA"));
    EXPECT_FALSE(Shown("FailPanel"));
    EXPECT_FALSE(Shown("RevivePanel"));
    EXPECT_EQ(engine().time().timeScale, 1.0f);
    EXPECT_EQ(VG::BadEndNumber, -1);
}

TEST_F(Grandfather, HeLaughsInOneBlowInFourAndHerLaughInAnother) {
    LoadHunters(On(5, 10), false, true, Screen());
    Random::Seed(5);
    const size_t mark = Mark();
    for (int i = 0; i < 400; ++i) {
        Pa().State = 3;
        Pa().TimerAttack = 0.001f;
        // TimerAttackOfftime is kept far from its end while TimerAttack runs out in one frame, so
        // the blows can follow one another. One chance in four gives about 100 of either laugh in
        // 400 blows.
        Pa().TimerAttackOfftime = 100;
        RunFrames(1);
        ASSERT_EQ(Pa().State, 4);
    }
    for (const char* laugh : {"soundHuman/SoundGrandpaLaught1", "soundHuman/SoundGrannyLaught1"}) {
        EXPECT_GT(Made(laugh, mark), 70) << laugh;
        EXPECT_LT(Made(laugh, mark), 130) << laugh;
    }
    EXPECT_EQ(Made("soundHuman/SoundGrannyLaught2", mark), 0);
}

TEST_F(Grandfather, InHardModeHisCatchRequestsHisBadEnding) {
    VG::GameMode = 2;
    LoadHunters(On(-12, 1.6f), false, true);
    RunSeconds(5.2);
    // His ending is number 1 where hers is 0. It is requested by the catch itself, about five
    // seconds after it begins, with no revive asked for.
    EXPECT_EQ(VG::BadEndNumber, 1);
    EXPECT_TRUE(ExpectError("no scene \"badend\""));
}

TEST_F(Grandfather, AStunHitKnocksHimOutForTwoHundredSeconds) {
    LoadHunters(On(5, 10), false, true, Screen());
    GameObject& bullet = engine().CreateObject("Bullet");
    bullet.tag = "bullet";
    Pa().OnTriggerEnter(bullet);
    ASSERT_EQ(Pa().State, 2);
    EXPECT_EQ(Pa().TimerDie, 200.0f);
    // The waits end at 199 and 200.1 seconds, on both sides of the limit. The screen keeps the
    // player out of his sight when he wakes.
    RunSeconds(199);
    EXPECT_EQ(Pa().State, 2);
    EXPECT_EQ(Pa().AnimT2, "die");
    RunSeconds(1.1);
    EXPECT_EQ(Pa().State, 0);
}

TEST_F(Grandfather, ModesSetHisSightAndSpeedAndNeverTheTimeScale) {
    struct Case {
        int mode;
        float angle;
        float speed;
    };
    // Hard mode alone changes his speed. Easy mode narrows his sight but, unlike with her, leaves
    // the time scale at 0.5.
    const Case cases[] = {{0, 150, 2.0f}, {1, 150, 2.0f}, {2, 180, 3.8f}, {3, 100, 2.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        VG::GameMode = c.mode;
        engine().SetTimeScale(0.5f);
        LoadHunters(On(5, 10), false, true, Screen());
        EXPECT_EQ(Pa().AngleSee, c.angle);
        EXPECT_FLOAT_EQ(Pa().navMeshAgent->speed, c.speed);
        EXPECT_EQ(engine().time().timeScale, 0.5f);
    }
}

}  // namespace
}  // namespace hush::test
