// The grandmother on a small floor: what she sees, how she follows, searches and patrols, her catch with
// its panels and revive, the stun gun and the modes.
#include <cmath>

#include "HunterFixture.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/core/Random.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Rigidbody.h"
#include "publisher/Constant.h"
#include "state/DisplayText.h"
#include "state/VariblesGlobal.h"

namespace hush::test {
namespace {

using VG = VariblesGlobal;

// The tests steer her through shared state: her goal is the static HumanMa::PositionGo and her
// sightings live in VariblesGlobal. A test sets up a moment directly, then runs frames to see what
// she makes of it.
class Grandmother : public HunterFixture {
protected:
    // Holds her where she stands: a goal at her feet keeps her searching in place.
    void HoldStill() {
        // The zero speed matters as much as the goal: a sighting moves PositionGo to the player,
        // and she would then walk off and change the distances a test has measured.
        HumanMa::PositionGo = Get("GrandMA").transform.position();
        Ma().navMeshAgent->SetSpeed(0);
    }
    // One frame with the player at `where`, from a fresh look (no memory of earlier sightings).
    bool SeenAt(Vector3 where) {
        // A sighting lasts a second, so an old MaSee would pass for a new one, and state 3 from an
        // earlier attack would carry over. The player is placed before the frame runs, so that
        // frame judges the new spot.
        VG::MaSee = 0;
        Ma().State = 1;
        PlacePlayer(where);
        RunFrames(1);
        return VG::MaSee == 1;
    }
    Vector3 Her() { return Get("GrandMA").transform.position(); }
    // A body centre `distance` units from her (3D, as she measures) straight along `direction`.
    Vector3 AtDistance(float distance, Vector3 direction) {
        // Takes out the height by Pythagoras. With her at y = 0 and a distance of 2.1, flat is
        // sqrt(4.41 - 0.81), about 1.90. The distance must not be less than the height difference,
        // or the root is not a number; direction must be level and of length one.
        const float dy = 0.9f - Her().y;
        const float flat = std::sqrt(distance * distance - dy * dy);
        return Vector3{Her().x, 0.9f, Her().z} + direction * flat;
    }
};

// Angles count from straight ahead to one side, so a cone of 130 reaches 130 degrees both left and
// right; the point (8.66, -5) lies at 120. The angle cases stand 10 units away, outside the short
// range at which she notices a player behind her.
TEST_F(Grandmother, SightDependsOnRangeAngleWallsHidingAndMode) {
    // The easy cases lie on the -X side because the wall at x = 5 covers z from -2 to 2: the
    // mirrored line at 80 degrees would cross it at z = 0.88, and the result would say nothing
    // about the cone.
    struct Case {
        const char* what;
        int mode;
        Vector3 where;
        bool hidden;
        bool seen;
    };
    // She stands at the origin facing +Z; a wall stands at x = 5 between her and the player at x = 10, a
    // trigger volume on the "Ignore Raycast" layer at x = -5.
    const Case cases[] = {
        {"ahead, in the middle of the room", 1, On(0, 10), false, true},
        {"ahead at 49 units", 1, On(0, 49), false, true},
        {"ahead at 51 units is too far", 1, On(0, 51), false, false},
        {"6 units behind her is noticed", 1, On(0, -6), false, true},
        {"8 units behind her is outside the cone", 1, On(0, -8), false, false},
        {"at 120 degrees, inside the classic cone of 130", 1, On(10 * 0.866f, -5), false, true},
        {"at 140 degrees, outside the classic cone", 1, On(10 * 0.643f, -7.66f), false, false},
        {"a wall between her eyes and the head", 1, On(10, 0), false, false},
        {"an invisible hint volume in between hides nothing", 1, On(-10, 0), false, true},
        {"hidden in a cabinet", 1, On(0, 10), true, false},
        {"the ghost is never seen", 0, On(0, 3), false, false},
        {"hard: 140 degrees is inside the cone of 160", 2, On(10 * 0.643f, -7.66f), false, true},
        {"hard: 170 degrees is outside it", 2, On(10 * 0.174f, -9.85f), false, false},
        {"easy: 80 degrees is inside the cone of 90", 3, On(-10 * 0.985f, 1.74f), false, true},
        {"easy: 100 degrees is outside it", 3, On(-10 * 0.985f, -1.74f), false, false},
    };
    int loadedMode = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.mode != loadedMode) {
            // The mode goes in before the load so that she starts up with its cone. Cases are
            // grouped by mode, which keeps the table to four loads.
            VG::GameMode = c.mode;
            LoadHunters(On(0, 30), true, false,
                        Wall("Wall", {5, 1.5f, 0}, {0.3f, 3, 4}) + R"(, {"name": "Hint", "layer": "Trigger", "position": [-5, 0, 0],
                          "collider": {"size": [2, 4, 2], "center": [0, 2, 0], "trigger": true}})");
            HoldStill();
            loadedMode = c.mode;
        }
        VG::PlayerHide = c.hidden ? 1 : 0;
        EXPECT_EQ(SeenAt(c.where), c.seen);
        EXPECT_NE(Ma().State, 3) << "nobody is within reach";
    }
}

TEST_F(Grandmother, AttacksAtTwoUnitsAndFollowsFromFurther) {
    LoadHunters(On(0, 30), true, false);
    HoldStill();
    EXPECT_TRUE(SeenAt(AtDistance(2.1f, {0, 0, 1})));
    EXPECT_EQ(Ma().State, 0) << "at 2.1 units she follows (a sighting ends a search)";
    EXPECT_EQ(HumanMa::PositionGo, Get("FPSController").transform.position());
    EXPECT_TRUE(SeenAt(AtDistance(1.99f, {0, 0, 1})));
    EXPECT_EQ(Ma().State, 3) << "at 2 units she attacks at once";
}

TEST_F(Grandmother, KeepsSightForOneSecondThenHeadsForWhereThePlayerIsThen) {
    // The wall covers z from 2 to 12 at x = 4. The line from her to (8, 10) crosses it at z = 5
    // and the line to (9, 11) at about 4.9, so both places are hidden. The second one shows that
    // her goal is taken when the second runs out, not when sight is lost.
    LoadHunters(On(0, 30), true, false, Wall("Wall", {4, 1.5f, 7}, {0.3f, 3, 10}));
    HoldStill();
    ASSERT_TRUE(SeenAt(On(0, 10)));
    PlacePlayer(On(8, 10));  // behind the wall
    RunSeconds(0.95);
    EXPECT_EQ(VG::MaSee, 1);
    EXPECT_EQ(HumanMa::PositionGo, On(0, 10)) << "she still goes for where she saw the player";
    PlacePlayer(On(9, 11));
    RunSeconds(0.1);
    EXPECT_EQ(VG::MaSee, 0);
    EXPECT_EQ(HumanMa::PositionGo, Get("FPSController").transform.position());
}

TEST_F(Grandmother, PatrolsTheHouseSpotsSearchingFiveSecondsAtEach) {
    LoadHunters(On(0, -40), true, false, "", "game");
    EXPECT_EQ(HumanMa::PositionGo, (Vector3{20, 0, 20})) << "her first walk is to table45";
    RunFrames(5);
    EXPECT_EQ(Ma().AnimT2, "walk");
    EXPECT_EQ(Get("GrandMA").GetComponent<Animator>()->GetBool("walk"), true);
    EXPECT_GT(Ma().StepSound->volume, 0.5f) << "her steps are heard while she walks";
    // Heard from where they come, through walls, across the house.
    EXPECT_EQ(Ma().StepSound->spatialBlend, 1.0f);
    EXPECT_TRUE(Ma().StepSound->loop);
    EXPECT_GT(Ma().StepSound->AudibleGain(Her() + Vector3{12, 0, 0}), 0.1f);
    // Walks there (about 28 units at 2.2 per second) and searches.
    double walked = 0;
    // She stops within 2 units of the spot, so about 26 units at 2.2 per second take some 12
    // seconds. The limit of 30 ends the loop if she does not arrive.
    while (Ma().State == 0 && walked < 30) {
        RunSeconds(0.1);
        walked += 0.1;
    }
    ASSERT_EQ(Ma().State, 1);
    EXPECT_LE(Vector3::Distance(Her(), {20, 0, 20}), 2.0f);
    RunFrames(1);
    EXPECT_EQ(Ma().AnimT2, "search");
    EXPECT_EQ(Ma().StepSound->volume, 0.0f);
    RunSeconds(4.9);
    EXPECT_EQ(Ma().State, 1);
    // The next spot is drawn from the engine's numbers: a seed whose first draw is not table45 again.
    std::uint32_t seed = 1;
    int pick = 0;
    // A draw of 0 would name table45, where she already is, and the goal would show no change.
    // Seeding again makes her own draw repeat this one, provided nothing else draws a number in
    // those 0.2 seconds.
    for (;; ++seed) {
        Random::Seed(seed);
        if ((pick = Random::Range(0, 5)) != 0) break;
    }
    Random::Seed(seed);
    RunSeconds(0.2);
    EXPECT_EQ(Ma().State, 0) << "five seconds of search, then the next spot";
    const Vector3 spots[] = {{20, 0, 20}, {-20, 0, 20}, {20, 0, -20}, {-20, 0, -20}, {0, 0, 25}};
    EXPECT_EQ(HumanMa::PositionGo, spots[pick]);
}

TEST_F(Grandmother, InTheVillageSheStartsAtTheStairsAndPatrolsItsFourSpots) {
    LoadHunters(On(0, -40), true, false,
                R"({"name": "campfireStones", "position": [15, 0, 0]}, {"name": "treeStump1", "position": [-15, 0, 0]},
                   {"name": "Stairs758", "position": [0, 0, 15]}, {"name": "treeStump2", "position": [0, 0, -15]})",
                "game2");
    EXPECT_EQ(HumanMa::PositionGo, (Vector3{0, 0, 15}));
    const Vector3 spots[] = {{15, 0, 0}, {-15, 0, 0}, {0, 0, 15}, {0, 0, -15}};
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        // No frame runs between the seeding and GeneratePosition, so the first draw after the seed
        // is hers.
        Random::Seed(seed);
        const int pick = Random::Range(0, 4);
        Random::Seed(seed);
        Ma().GeneratePosition();
        EXPECT_EQ(HumanMa::PositionGo, spots[pick]) << seed;
    }
}

TEST_F(Grandmother, StandingStillForSixSecondsWhileWalkingPicksANewSpot) {
    LoadHunters(On(0, -40), true, false, "", "game");
    // State 0 with a distant goal and no speed is what counts as stuck. HoldStill would not do
    // here: its goal at her feet would start a search.
    Ma().navMeshAgent->SetSpeed(0);  // blocked where she stands
    HumanMa::PositionGo = {20, 0, 20};
    RunSeconds(5.9);
    EXPECT_EQ(Ma().AnimT2, "idle") << "she stands idle while stuck";
    EXPECT_EQ(HumanMa::PositionGo, (Vector3{20, 0, 20}));
    Random::Seed(3);
    const int draws[] = {Random::Range(0, 5)};
    Random::Seed(3);
    RunSeconds(0.2);
    const Vector3 spots[] = {{20, 0, 20}, {-20, 0, 20}, {20, 0, -20}, {-20, 0, -20}, {0, 0, 25}};
    EXPECT_EQ(HumanMa::PositionGo, spots[draws[0]]);
    // The draw may be table45 again, which leaves the goal as it was. The timer, near zero after
    // more than six seconds, shows that the wait started afresh.
    EXPECT_LT(Ma().TimerZastryala, 0.5f);
}

TEST_F(Grandmother, ACatchKnocksTheViewOverAndShowsTheFailurePanelOnceFourSecondsLater) {
    // The blow falls one second after the attack begins and the panel opens four seconds after the
    // blow. The checks come at about 0.95, 1.05, 3.55 and 5.05 seconds. With rewards left at its
    // default the panel is FailPanel.
    LoadHunters(On(0, 30), true, false);
    HoldStill();
    VG::SelectObject = "Crowbar";
    VG::BankaEnergyTime = 20;
    size_t mark = Mark();
    PlacePlayer(AtDistance(1.5f, {0, 0, 1}));
    RunFrames(1);
    ASSERT_EQ(Ma().State, 3);
    EXPECT_EQ(VG::PlayerHide, 1);
    EXPECT_EQ(VG::BankaEnergyTime, 0);
    EXPECT_TRUE(Shown("CameraGrandMA"));
    EXPECT_EQ(Ma().AnimT2, "attack");
    RunSeconds(0.95);
    EXPECT_EQ(VG::SelectObject, "Crowbar") << "the blow comes after one second";
    RunSeconds(0.1);
    EXPECT_EQ(Ma().State, 4);
    EXPECT_EQ(VG::SelectObject, "");
    EXPECT_EQ(VG::tCanvasBlood, 1);
    EXPECT_FALSE(Get("CameraGrandMA").GetComponent<Rigidbody>()->isKinematic());
    EXPECT_EQ(Made("sound/kickSound", mark), 1);
    EXPECT_EQ(Made("sound/deadman", mark), 1);
    const float fallenFrom = Get("CameraGrandMA").transform.position().y;
    RunSeconds(2.5);
    EXPECT_LT(Get("CameraGrandMA").transform.position().y, fallenFrom - 0.8f) << "the view falls to the floor";
    EXPECT_FALSE(Shown("FailPanel"));
    RunSeconds(1.5);
    // ExpectLog takes the entry out of the log, which is why HasLog further down can show that no
    // second one came.
    EXPECT_TRUE(ExpectLog(LogLevel::Info, "被抓到了"));
    EXPECT_TRUE(Shown("FailPanel"));
    EXPECT_FALSE(Shown("RevivePanel"));
    EXPECT_EQ(engine().time().timeScale, 0.0f);
    EXPECT_TRUE(ExpectLog(LogLevel::Info, "changeState3"));
    engine().SetTimeScale(1);  // a panel opens once per catch, however long she waits
    RunSeconds(5);
    EXPECT_FALSE(HasLog("被抓到了"));
    EXPECT_EQ(engine().time().timeScale, 1.0f);
}

TEST_F(Grandmother, AWatchedReviveVideoBringsEveryoneBackAndTheNextCatchOffersItAgain) {
    LoadHunters(On(0, 30), true, false, "", "test", true);
    HoldStill();
    const Vector3 camPos = engine().FindIncludingInactive("CameraGrandMA")->transform.localPosition();
    // The second round shows that a revive resets the catch: the panel can open again, the camera
    // is back in its place, and Death goes from 1 to 2.
    for (int catchNumber = 1; catchNumber <= 2; ++catchNumber) {
        SCOPED_TRACE(catchNumber);
        PlacePlayer(AtDistance(1.5f, {0, 0, 1}));
        RunSeconds(5.1);
        ASSERT_TRUE(Shown("RevivePanel"));
        EXPECT_FALSE(Shown("FailPanel"));
        EXPECT_EQ(engine().time().timeScale, 0.0f);
        EXPECT_TRUE(ExpectLog(LogLevel::Info, "changeState8"));
        ASSERT_TRUE(Get("ButtonRevive").GetComponent<ui::Button>()->Click());
        RunFrames(2);  // the host rewards the video on its next frame
        EXPECT_EQ(engine().time().timeScale, 1.0f);
        EXPECT_FALSE(Shown("RevivePanel"));
        EXPECT_EQ(VG::Death, catchNumber);
        EXPECT_EQ(DisplayedText(Get("IcoSkullText")), std::to_string(catchNumber));
        EXPECT_EQ(VG::PlayerHide, 0);
        EXPECT_EQ(VG::tCanvasBlood, 0);
        EXPECT_EQ(Ma().State, 0);
        EXPECT_TRUE(Ma().B);
        EXPECT_FALSE(Shown("CameraGrandMA"));
        GameObject* cam = engine().FindIncludingInactive("CameraGrandMA");
        EXPECT_TRUE(cam->GetComponent<Rigidbody>()->isKinematic());
        EXPECT_LT(Vector3::Distance(cam->transform.localPosition(), camPos), 1e-3f);
        EXPECT_LT(Vector3::Distance(Get("FPSController").transform.position(), kSpawn), 0.2f);
        EXPECT_LT(Vector3::Distance(Her(), kMaStart), 0.2f);
        // The revive leaves her at her start in state 0, so her goal has to be pinned again before
        // the next round measures distances from her.
        HoldStill();
    }
}

TEST_F(Grandmother, AReviveAnsweredAfterSheIsGoneDoesNothing) {
    LoadHunters(On(0, 30), true, false, "", "test", true);
    HoldStill();
    PlacePlayer(AtDistance(1.5f, {0, 0, 1}));
    RunSeconds(5.1);
    ASSERT_TRUE(Shown("RevivePanel"));
    // The order matters: the request is made while she exists, and the answer arrives after she is
    // destroyed. A revive would have set the time scale to 1 and closed the panel.
    Ma().Revive();  // the host answers on its next frame
    engine().Destroy(&Get("GrandMA"));
    RunFrames(2);
    EXPECT_EQ(engine().time().timeScale, 0.0f) << "nobody was revived";
    EXPECT_TRUE(Shown("RevivePanel"));
}

TEST_F(Grandmother, AHardModeReviveRequestsHerBadEnding) {
    VG::GameMode = 2;
    LoadHunters(On(0, 30), true, false, "", "test", true);
    HoldStill();
    PlacePlayer(AtDistance(1.5f, {0, 0, 1}));
    RunSeconds(5.1);
    ASSERT_TRUE(Shown("RevivePanel"));
    Ma().Revive();
    RunFrames(2);
    // BadEndNumber starts at -1, and her ending is 0. This test has no "badend" scene among its
    // assets, so the attempt to load it shows up as an expected error.
    EXPECT_EQ(VG::BadEndNumber, 0);
    EXPECT_TRUE(ExpectError("no scene \"badend\""));
}

TEST_F(Grandmother, HerLaughFollowsAboutOneBlowInThree) {
    LoadHunters(On(0, 30), true, false);
    HoldStill();
    Random::Seed(5);
    const size_t mark = Mark();
    for (int i = 0; i < 300; ++i) {
        // State 3 with a nearly spent timer lands a blow in a single frame. The fixed seed makes
        // the run repeatable; one chance in three gives about 100 laughs in 300 blows, and the
        // limits leave 30 on both sides.
        Ma().State = 3;
        Ma().TimerAttack = 0.001f;
        RunFrames(1);
        ASSERT_EQ(Ma().State, 4);
    }
    EXPECT_EQ(Made("sound/kickSound", mark), 300);
    EXPECT_EQ(Made("sound/deadman", mark), 300);
    const int laughs = Made("soundHuman/SoundGrannyLaught2", mark);
    EXPECT_GT(laughs, 70);
    EXPECT_LT(laughs, 130);
}

TEST_F(Grandmother, AHardReviveGrantedAtOnceLoadsTheBadEndingFromTheButton) {
    WriteScene("badend", R"({"objects": [{"name": "Film"}]})");
    VariblesGlobal::GameMode = 2;
    LoadHunters(On(0, 30), true, false);
    HoldStill();
    // A bridge in test mode grants the video while the button is still being clicked.
    Get("Constant").GetComponent<Constant>()->isTest = true;
    PlacePlayer(AtDistance(1.5f, {0, 0, 1}));
    RunSeconds(5.1);
    ASSERT_TRUE(Shown("FailPanel"));
    // The catch opened FailPanel, so the revive panel is opened by hand to reach its button.
    engine().FindIncludingInactive("RevivePanel")->SetActive(true);
    ASSERT_TRUE(Get("ButtonRevive").GetComponent<ui::Button>()->Click());
    RunFrames(1);
    EXPECT_EQ(engine().activeSceneName(), "badend");
    EXPECT_EQ(VG::BadEndNumber, 0);
    EXPECT_EQ(engine().time().timeScale, 1.0f);
}

TEST_F(Grandmother, AStunHitKnocksHerOutUnlessSheIsAttackingOrHasCaught) {
    LoadHunters(On(0, 30), true, false);
    HoldStill();
    GameObject& bullet = engine().CreateObject("Bullet");
    bullet.tag = "bullet";
    GameObject& ball = engine().CreateObject("Ball");
    struct Case {
        int state;
        GameObject* body;
        int stateAfter;
    };
    // The direct calls run no frame, so her update cannot alter the state in between. A TimerDie
    // still at 7 marks an ignored hit, as in state 3; in state 2 a new hit restarts the 120
    // seconds. The ball lacks the bullet tag.
    const Case cases[] = {{0, &bullet, 2}, {1, &bullet, 2}, {2, &bullet, 2}, {3, &bullet, 3}, {4, &bullet, 4}, {1, &ball, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        Ma().State = c.state;
        Ma().TimerDie = 7;
        Ma().OnTriggerEnter(*c.body);
        EXPECT_EQ(Ma().State, c.stateAfter);
        EXPECT_EQ(Ma().TimerDie, c.stateAfter == 2 ? 120.0f : 7.0f);
    }
}

TEST_F(Grandmother, AFlyingBulletKnocksHerOutForTwoMinutesBlindToThePlayer) {
    LoadHunters(On(0, 30), true, false,
                R"({"name": "Shot", "tag": "bullet", "position": [0, 1.2, 3], "collider": {"shape": "sphere", "radius": 0.05},
                    "rigidbody": {"mass": 0.05, "useGravity": false, "velocity": [0, 0, -20]}})");
    HoldStill();
    RunSeconds(0.5);
    ASSERT_EQ(Ma().State, 2);
    EXPECT_EQ(Ma().AnimT2, "die");
    // She would see the player at 5 units if she were awake, so MaSee at 0 shows the blindness. It
    // is also beyond her reach, so waking does not lead to an attack.
    PlacePlayer(On(0, 5));
    RunSeconds(118);
    EXPECT_EQ(Ma().State, 2);
    EXPECT_EQ(VG::MaSee, 0);
    RunSeconds(2);
    EXPECT_EQ(Ma().State, 0);
}

TEST_F(Grandmother, ModesSetHerSpeedSightAndEasyRunsAtNormalSpeed) {
    struct Case {
        int mode;
        float angle;
        float speed;
    };
    const float sceneSpeed = 2.2f;  // the prefab's
    const Case cases[] = {{0, 130, sceneSpeed}, {1, 130, sceneSpeed}, {2, 160, 3.5f}, {3, 90, 1.8f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        VG::GameMode = c.mode;
        // A scale of 0.5 is neither normal nor stopped, so modes that leave it alone can be told
        // from easy mode, which sets it to 1.
        engine().SetTimeScale(0.5f);
        LoadHunters(On(0, 30), true, false);
        EXPECT_EQ(Ma().AngleSee, c.angle);
        EXPECT_FLOAT_EQ(Ma().navMeshAgent->speed, c.speed);
        EXPECT_EQ(engine().time().timeScale, c.mode == 3 ? 1.0f : 0.5f);
    }
}

TEST_F(Grandmother, TheGamePauseHoldsHerInPlace) {
    LoadHunters(On(0, -40), true, false, "", "game");
    // Time itself runs on under this flag, so the two seconds do pass. Walking would have covered
    // about 4.4 units in them.
    VG::PauseGame = true;
    const Vector3 before = Her();
    RunSeconds(2);
    EXPECT_LT(Vector3::Distance(Her(), before), 0.5f) << "held, not walking on";
    VG::PauseGame = false;
    RunSeconds(1);
    EXPECT_GT(Vector3::Distance(Her(), before), 1.0f);
}

}  // namespace
}  // namespace hush::test
