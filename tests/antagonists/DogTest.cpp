// The village dog on a small floor: what it sees in each mode, the sprint and the bite with both of its
// endings, following the grandfather and patrolling, the meal, the stun, the village triggers, and what a
// broken scene gets.
#include <cmath>
#include <set>

#include "HunterFixture.h"
#include "antagonists/DogGrandpa.h"
#include "menus/VariblesGlobalText.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "state/DisplayText.h"
#include "state/VariblesGlobal.h"

namespace hush::test {
namespace {

using VG = VariblesGlobal;

// The dog starts at the origin facing +Z; its spots lie in the four corners, the dark shed in a fifth
// place, the meat far off until a test drops it.
constexpr Vector3 kDogStart{0, 0, 0};
// The index is the digit in the marker's name: LoadDog pairs entry i with "DogPos" and i, and the
// broken-village test reads that digit back out of the name, so the order must not change.
constexpr Vector3 kSpots[] = {{-20, 0, -20}, {20, 0, -20}, {-20, 0, 20}, {20, 0, 20}};
// LoadDog spells the same coordinates out in its scene text for gm_meat, so a change here has to
// be made there too.
constexpr Vector3 kMeatHome{26, 0.2f, -26};
constexpr Vector3 kGrandpaMark{-8, 0, 8};

// Builds the dog's scene on top of HunterFixture and gives the tests short ways to pose, feed and
// shoot the dog. A test calls LoadDog first, then places the player or the meat and runs frames.
// The state it checks is partly in the dog component and partly in static fields, which outlive a
// scene.
class Dog : public HunterFixture {
protected:
    Dog() {
        // These are statics, so what one test leaves in them would reach the next. They are reset
        // here once per test and not by LoadDog, which means that a test loading several scenes
        // carries them over unless it sets them itself.
        VG::DogSee = 0;
        VG::game2_PosGrandPA = 0;
        VG::game2_meatCoor = kMeatHome;
        DogGrandpa::PositionGo = DogGrandpa::PositionOld = {};
        WritePrefab("sound/soundDogAttack", R"({"objects": [{"name": "Sound", "components": [{"type": "Destroy", "DestroyTimer": 0.5}]}]})");
        WritePrefab("UI/PanelLoad", R"({"objects": [{"name": "PanelLoad", "rect": {}, "image": {}}]})");
    }

    // The rig with the dog, its four spots, the dark shed (locked or not), the meat and the grandfather:
    // a bare marker "GrandPA" the test can move, or the real grandfather at home. The player is out of
    // sight during the first frame, so each test decides when the dog first sees them.
    void LoadDog(Vector3 player, bool locked = true, bool realGrandpa = false, std::string_view extra = "",
                 const std::string& sceneName = "game2") {
        std::string s;
        const char* names[] = {"DogPos0", "DogPos1", "DogPos2", "DogPos3"};
        for (int i = 0; i < 4; ++i) s += Marker(names[i], kSpots[i]) + ",\n";
        s += std::string(R"({"name": "doorKeyDark", "position": [28, 0, 28], "components": [{"type": "Door", "Lock": )") +
             (locked ? "true" : "false") + R"(, "LockNameKey": "KeyDark"}]},
  {"name": "gm_meat", "position": [26, 0.2, -26], "collider": {"size": [0.3, 0.2, 0.3]}, "components": [{"type": "meat"}]},
  {"name": "DogGrandPa", "prefab": "Hunters/DogGrandPa", "position": [0, 0, 0]})";
        if (!realGrandpa) s += ",\n" + Marker("GrandPA", kGrandpaMark);
        if (!extra.empty()) s += ",\n" + std::string(extra);
        // Since the flag is back at 0 when LoadDog returns, a test that wants the player to stay
        // unseen has to set it to 1 after the call, not before.
        VG::PlayerHide = 1;
        LoadHunters(player, false, realGrandpa, s, sceneName);
        VG::PlayerHide = 0;
    }
    // std::to_string writes six decimals, so the whole-number coordinates of kSpots and
    // kGrandpaMark survive the trip through the scene text exactly. The tests that compare
    // PositionGo with them by == rely on that.
    static std::string Marker(std::string_view name, Vector3 at) {
        return std::string(R"({"name": ")") + std::string(name) + R"(", "position": [)" + std::to_string(at.x) + ", " +
               std::to_string(at.y) + ", " + std::to_string(at.z) + "]}";
    }

    // Looked up anew on each call, because many tests load one scene after another and a kept
    // reference would point into a scene that is gone.
    DogGrandpa& D() { return *Get("DogGrandPa").GetComponent<DogGrandpa>(); }
    Vector3 It() { return Get("DogGrandPa").transform.position(); }
    float Speed() { return D().navMeshAgent->speed; }
    bool Flag(const char* flag) { return Get("DogGrandPa").GetComponent<Animator>()->GetBool(flag); }
    // Back at the start, facing +Z, waiting (a fresh look: no memory of earlier sightings).
    void ResetPose() {
        D().TeleporteT(kDogStart);
        Get("DogGrandPa").transform.SetEulerAngles({0, 0, 0});
        // With its goal set to where it stands, the dog has nowhere to walk in the frame that
        // follows, so distances and angles measured from the origin hold.
        DogGrandpa::PositionGo = kDogStart;
        D().State = 0;
        VG::DogSee = 0;
    }
    // The answer comes from a single frame after a full reset. Because ResetPose puts State back
    // to 0, a test that wants to look in another state has to repeat these steps itself and set
    // the state after the reset.
    bool SeenAt(Vector3 where) {
        ResetPose();
        PlacePlayer(where);
        RunFrames(1);
        return VG::DogSee == 1;
    }
    // A body centre `distance` units from the dog's feet (as it measures) along the flat `direction`.
    static Vector3 AtDistance(float distance, Vector3 direction) {
        // The body centre is 0.9 above the feet, so the flat part is the other short side of a
        // right triangle: for 1.5 it is the root of 2.25 - 0.81, which is 1.2. A distance below
        // 0.9 would take the root of a negative number and place the player at NaN.
        const float flat = std::sqrt(distance * distance - 0.9f * 0.9f);
        return Vector3{0, 0.9f, 0} + direction.normalized() * flat;
    }
    template <class F>
    bool RunUntil(F done, double seconds) {
        // The condition is checked about every 0.05 s, so it can have been true for that long
        // before this returns, and one that is true just between two checks is missed. Timings
        // measured after a RunUntil need that much slack.
        for (double t = 0; t < seconds; t += 0.05) {
            if (done()) return true;
            RunSeconds(0.05);
        }
        return done();
    }
    void DropMeat(Vector3 at) { Get("gm_meat").transform.SetPosition(at); }
    void Shoot() {
        // The handler is called directly, without physics, so the hit takes effect before this
        // returns and does not depend on where the bullet or the dog is.
        GameObject& bullet = engine().CreateObject("Bullet");
        bullet.tag = "bullet";
        D().OnTriggerEnter(bullet);
    }
};

TEST_F(Dog, SightAndConeByMode) {
    struct Case {
        const char* what;
        int mode;
        float distance;
        float degrees;  // from its nose, about the vertical axis
        bool seen;
    };
    // Kept in order of mode, since the loop below loads a new scene each time the mode changes.
    const Case cases[] = {
        {"classic: straight behind at 30", 1, 30, 180, true},
        {"classic: behind at 49", 1, 49, 180, true},
        {"classic: 51 units is too far", 1, 51, 0, false},
        {"hard: behind at 45", 2, 45, 180, true},
        {"easy: 11 behind, within its near range", 3, 11, 180, true},
        {"easy: 13 behind, in its blind cone", 3, 13, 180, false},
        {"easy: 13 ahead", 3, 13, 0, true},
        {"easy: 130 degrees at 20 is inside the cone of 140", 3, 20, 130, true},
        {"easy: 150 degrees at 20 is outside it", 3, 20, 150, false},
        {"ghost: never, even at 3", 0, 3, 0, false},
    };
    // Indexed by mode. The cases at 130 and 150 degrees show that 140 is the limit to either side
    // of the nose, not the full width of the cone. No direction is more than 180 degrees from the
    // nose, so 210 and 240 leave no blind side.
    const float angles[] = {210, 210, 240, 140};
    int loaded = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The mode is set before the load because the angle that goes with it is expected to be in
        // place right after. The starting value -1 matches no mode, so the first case loads too.
        if (c.mode != loaded) {
            VG::GameMode = c.mode;
            LoadDog(On(25, 25));
            EXPECT_EQ(D().AngleSee, angles[c.mode]);
            EXPECT_FLOAT_EQ(Speed(), 3.6f) << "its speed does not depend on the mode";
            loaded = c.mode;
        }
        // Zero degrees is +Z, the way ResetPose turns the dog. For 130 degrees at 20 units the
        // direction is (0.77, 0, -0.64), which puts the player at about x 15.3, z -12.8: to its
        // right and somewhat behind.
        const float r = c.degrees * 3.14159265f / 180;
        EXPECT_EQ(SeenAt(AtDistance(c.distance, {std::sin(r), 0, std::cos(r)})), c.seen);
        if (c.seen) {
            EXPECT_FLOAT_EQ(Speed(), 9.0f) << "it sprints once it sees the player";
            EXPECT_EQ(DogGrandpa::PositionGo, Get("FPSController").transform.position());
        }
    }
}

TEST_F(Dog, AWallHidesThePlayerAndSoDoEatingAndTheStun) {
    // The wall spans x from -2 to 2 at z 5. The line to (0, 10) crosses it in the middle, while
    // the line to (8, 8) passes z 5 at x 5, well clear of its end.
    LoadDog(On(25, 25), true, false, Wall("Wall", {0, 1.5f, 5}, {4, 3, 0.3f}));
    EXPECT_FALSE(SeenAt(On(0, 10))) << "behind the wall";
    EXPECT_TRUE(SeenAt(On(8, 8)));
    // State 2 is the stun and 5 the meal. The player stands where the dog has just seen them, so
    // only the state can make the difference, and timers of 10 s keep either state from ending
    // within the frame.
    for (int state : {2, 5}) {
        SCOPED_TRACE(state);
        ResetPose();
        D().State = state;
        D().TimerDie = D().TimerEat = 10;
        PlacePlayer(On(8, 8));
        RunFrames(1);
        EXPECT_EQ(VG::DogSee, 0);
    }
}

TEST_F(Dog, KeepsSightForFourSecondsThenHeadsForWhereThePlayerIsThen) {
    LoadDog(On(25, 25), true, false, Wall("Wall", {0, 1.5f, 5}, {40, 3, 0.3f}));
    ASSERT_TRUE(SeenAt(On(0, 3.5f)));
    // Standing still, the dog can neither round the wall and see the player again nor run up to
    // the remembered spot, so what follows depends on the timer alone.
    D().navMeshAgent->SetSpeed(0);
    PlacePlayer(On(0, 12));  // behind the wall
    RunSeconds(3.9);
    EXPECT_EQ(VG::DogSee, 1);
    EXPECT_EQ(DogGrandpa::PositionGo, On(0, 3.5f));
    // The second hiding place tells three possible goals apart: where the player was last seen (0,
    // 3.5), where they hid first (0, 12) and where they are when the memory runs out at 4 s (3,
    // 14).
    PlacePlayer(On(3, 14));
    RunSeconds(0.2);
    EXPECT_EQ(VG::DogSee, 0);
    EXPECT_EQ(DogGrandpa::PositionGo, On(3, 14));
}

TEST_F(Dog, SprintsFromFurtherAndAttacksWithinTwoUnits) {
    LoadDog(On(25, 25));
    const size_t mark = Mark();
    EXPECT_TRUE(SeenAt(AtDistance(2.1f, {0, 0, 1})));
    EXPECT_NE(D().State, 3) << "at 2.1 units it runs at the player";
    EXPECT_EQ(Made("sound/soundDogAttack", mark), 0);
    EXPECT_TRUE(SeenAt(AtDistance(1.99f, {0, 0, 1})));
    EXPECT_EQ(D().State, 3);
    EXPECT_EQ(Made("sound/soundDogAttack", mark), 1) << "it snarls as it goes for the player";
    RunFrames(1);
    EXPECT_EQ(Made("sound/soundDogAttack", mark), 1) << "once per attack";
    EXPECT_TRUE(ExpectLog(LogLevel::Info, "111"));
}

TEST_F(Dog, TheBiteComesAfterOneAndAHalfSecondsAndDropsTheItem) {
    // At 1.5 units the player is already within biting range, and LoadDog keeps them hidden while
    // loading, so the attack starts in the first frame run below. That frame is the zero of the
    // timings that follow.
    LoadDog(AtDistance(1.5f, {0, 0, 1}));
    VG::SelectObject = "Crowbar";
    const size_t mark = Mark();
    RunFrames(1);
    ASSERT_EQ(D().State, 3);
    EXPECT_EQ(VG::PlayerHide, 1);
    EXPECT_EQ(VG::tCanvasBlood, 1);
    EXPECT_TRUE(Shown("CameraDogPA"));
    EXPECT_TRUE(Flag("isAttacking"));
    // The two waits lie on either side of the 1.5 s: the item is still in hand after about 1.4 s
    // and gone after about 1.55 s.
    RunSeconds(1.4);
    EXPECT_EQ(VG::SelectObject, "Crowbar");
    RunSeconds(0.15);
    EXPECT_EQ(D().State, 4);
    EXPECT_EQ(VG::SelectObject, "");
    // The timer is wound back to its full length once it has run out, ready for another attack.
    EXPECT_EQ(D().TimerAttack, 1.5f);
    EXPECT_EQ(Made("sound/deadman", mark), 1);
    EXPECT_EQ(Made("sound/kickSound", mark), 0);
    EXPECT_EQ(D().AnimT2, "isIdle");
    EXPECT_FALSE(Get("CameraDogPA").GetComponent<Rigidbody>()->isKinematic());
    const float from = Get("CameraDogPA").transform.position().y;
    RunSeconds(2);
    EXPECT_LT(Get("CameraDogPA").transform.position().y, from - 0.3f) << "the view falls to the ground";
}

TEST_F(Dog, TheBiteRestartsTheVillageWhileTheDarkShedIsLockedAndElseSendsThePlayerBack) {
    for (const bool locked : {true, false}) {
        SCOPED_TRACE(locked ? "locked" : "unlocked");
        // The count is static and the unlocked pass expects exactly 1, so the bite of the locked
        // pass must not be carried into it.
        VG::Death = 0;
        LoadDog(AtDistance(1.5f, {0, 0, 1}), locked);
        engine().CreateObject("OldVillage");  // goes with the scene when the village is loaded again
        RunSeconds(1.6);
        ASSERT_EQ(D().State, 4);
        // The waits add up to 5.5 s: 1.5 s of attack and 4 s lying bitten. The end is due in the
        // eight frames after this, about 0.13 s.
        RunSeconds(3.9);
        ASSERT_EQ(D().State, 4) << "four seconds after the bite";
        RunFrames(8);
        EXPECT_EQ(engine().time().timeScale, 1.0f);
        EXPECT_FALSE(Shown("FailPanel") || Shown("RevivePanel")) << "no panel after a bite";
        if (locked) {
            EXPECT_EQ(engine().activeSceneName(), "game2");
            EXPECT_TRUE(engine().Find("OldVillage") == nullptr) << "the village was loaded again";
            // The panel can go with the old scene, so the record of what was instantiated is
            // searched instead of the scene.
            bool panel = false;
            for (const auto& made : engine().instantiations()) panel = panel || made.path == "UI/PanelLoad";
            EXPECT_TRUE(panel) << "the loading panel shows before the reload";
        } else {
            EXPECT_TRUE(engine().Find("OldVillage") != nullptr);
            EXPECT_EQ(VG::PlayerHide, 0);
            EXPECT_EQ(VG::Death, 1);
            EXPECT_EQ(DisplayedText(Get("IcoSkullText")), "1");
            EXPECT_LT(Vector3::Distance(Get("FPSController").transform.position(), kSpawn), 0.2f);
            EXPECT_LT(Vector3::Distance(It(), kDogStart), 3.0f) << "the dog is back at its start";
            // The fallen view is hidden and kinematic again, the blood is cleared and the timer is
            // full, so another bite in the same scene starts from the same state as the first.
            EXPECT_FALSE(Shown("CameraDogPA"));
            EXPECT_TRUE(FindAny("CameraDogPA")->GetComponent<Rigidbody>()->isKinematic());
            EXPECT_EQ(VG::tCanvasBlood, 0);
            EXPECT_EQ(D().TimerAttackOfftime, 4.0f);
        }
    }
}

TEST_F(Dog, FollowsTheGrandfatherWithoutWaitingUntilReleased) {
    // In mode 0 the dog never sees the player, so nothing can draw it away from the grandfather
    // during the long runs below.
    VG::GameMode = 0;
    LoadDog(On(25, 25));
    EXPECT_EQ(DogGrandpa::PositionGo, kGrandpaMark);
    EXPECT_TRUE(engine().FindIncludingInactive("DogPos0") == nullptr) << "the spot markers go";
    RunFrames(5);
    EXPECT_EQ(D().AnimT2, "isWalking");
    EXPECT_GT(D().StepSound->volume, 0.5f);
    ASSERT_TRUE(RunUntil([&] { return Vector3::Distance(It(), kGrandpaMark) < 2.6f; }, 10));
    RunSeconds(3);
    EXPECT_LT(Vector3::Distance(It(), kGrandpaMark), 2.6f) << "it stays at his side";
    EXPECT_TRUE(Flag("isIdle")) << "standing, not walking on the spot";
    EXPECT_EQ(D().StepSound->volume, 0.0f);
    const Vector3 moved{10, 0, -5};
    Get("GrandPA").transform.SetPosition(moved);
    ASSERT_TRUE(RunUntil([&] { return Vector3::Distance(It(), moved) < 2.6f; }, 15)) << "no wait: it follows him at once";
    EXPECT_EQ(DogGrandpa::PositionGo, moved);
}

TEST_F(Dog, ReleasedItPatrolsTwoSpotsWhileTheShedIsLockedAllFourAfterAndWatchesTheWayOut) {
    struct Case {
        bool locked;
        const char* held;
        std::set<int> spots;
    };
    const Case cases[] = {{true, "", {0, 1}}, {false, "", {0, 1, 2, 3}}, {true, "canoePaddle", {2}},
                          {false, "Wood", {3}}, {false, "Knife", {0, 1, 2, 3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locked ? "locked, " : "unlocked, ") + c.held);
        VG::GameMode = 0;
        LoadDog(On(25, 25), c.locked);
        // 1 is the released state, in which GeneratePosition picks from the patrol spots instead
        // of going to the grandfather.
        VG::game2_PosGrandPA = 1;
        VG::SelectObject = c.held;
        std::set<int> picked;
        // If four spots are equally likely, the chance that 200 draws miss a given one is 0.75 to
        // the power of 200, about 1 in 10^25, so a spot absent from the set is one the dog does
        // not choose.
        for (int i = 0; i < 200; ++i) {
            D().GeneratePosition();
            for (int s = 0; s < 4; ++s)
                if (DogGrandpa::PositionGo == kSpots[s]) picked.insert(s);
        }
        EXPECT_EQ(picked, c.spots);
    }
}

TEST_F(Dog, AtASpotItWaitsFiveSecondsThenRunsOn) {
    VG::GameMode = 0;
    LoadDog(On(25, 25));
    VG::game2_PosGrandPA = 1;
    // A goal 6 units off takes under 2 s at the walking speed of 3.6, and it is none of the patrol
    // spots, so the next goal cannot be mistaken for it.
    DogGrandpa::PositionGo = {6, 0, 0};
    ASSERT_TRUE(RunUntil([&] { return D().State == 1; }, 10));
    EXPECT_FLOAT_EQ(Speed(), 9.0f) << "from the first spot on it runs";
    RunFrames(1);
    EXPECT_EQ(D().AnimT2, "isIdle");
    EXPECT_EQ(Get("DogGrandPa").GetComponent<Animator>()->speed, 1.0f);
    // RunUntil may notice the wait up to 0.05 s late and one frame has passed since, so at most
    // about 4.87 s are over here, and at least 5.1 s after the next step.
    RunSeconds(4.8);
    EXPECT_EQ(D().State, 1);
    RunSeconds(0.3);
    EXPECT_EQ(D().State, 0);
    EXPECT_TRUE(DogGrandpa::PositionGo == kSpots[0] || DogGrandpa::PositionGo == kSpots[1]);
    RunSeconds(0.5);
    EXPECT_EQ(D().AnimT2, "isWalking");
    // 2.5 is the running speed of 9 divided by the walking speed of 3.6.
    EXPECT_FLOAT_EQ(Get("DogGrandPa").GetComponent<Animator>()->speed, 2.5f) << "its paws keep pace with a run";
}

TEST_F(Dog, MeatWithinSevenUnitsStartsAMinutesMealThenItGoesBackToWork) {
    LoadDog(On(25, 25));
    VG::PlayerHide = 1;  // out of its sight while the meal starts
    const Vector3 meat{0, 0.2f, 6};
    DropMeat(meat);
    RunFrames(1);
    ASSERT_EQ(D().State, 5);
    EXPECT_EQ(D().TimerEat, 60.0f);
    EXPECT_FLOAT_EQ(Speed(), 3.0f);
    EXPECT_FALSE(Shown("infobox")) << "the player is not within 10 units";
    ASSERT_TRUE(RunUntil([&] { return D().AnimT2 == "isEat"; }, 5));
    EXPECT_LE(Vector3::Distance(It(), meat), 2.1f);
    VG::PlayerHide = 0;
    PlacePlayer(On(0, 9));  // right in front of it: it only has eyes for the meat
    // With at most 5 s for the walk to the meat, the meal is no more than about 55 s old here. The
    // 10 s further down take it past 60.
    RunSeconds(50);
    EXPECT_EQ(D().State, 5);
    EXPECT_EQ(VG::DogSee, 0);
    // The player is moved off and hidden again before the meal ends, or the dog could start a
    // chase as soon as it is done.
    PlacePlayer(On(25, 25));
    VG::PlayerHide = 1;
    RunSeconds(10);
    EXPECT_NE(D().State, 5) << "after a minute it is back at work";
    EXPECT_FLOAT_EQ(Speed(), 9.0f);
    EXPECT_EQ(Get("gm_meat").transform.position(), kMeatHome) << "the meat is back at its resting place";
}

TEST_F(Dog, MeatPickedUpAndDroppedInFrontOfItFeedsIt) {
    VG::GameMode = 0;  // the player walks up to it unharmed
    LoadDog(On(25, -24));
    Tap("gm_meat");
    ASSERT_EQ(VG::SelectObject, "meat");
    RunFrames(2);
    EXPECT_FALSE(Shown("gm_meat"));
    RunSeconds(1);
    EXPECT_NE(D().State, 5) << "the meat in the hand is no meal";
    // The dog has been walking after the grandfather meanwhile, so the player is placed relative
    // to where it is now. Five units puts them within 10 for the message and lets the dropped meat
    // land within the 7 at which it eats.
    PlacePlayer(It() + Vector3{0, 0.9f, -5});
    RunFrames(2);
    const size_t mark = Mark();
    ASSERT_TRUE(Get("IcoDropDown").GetComponent<ui::Button>()->Click());
    RunFrames(2);
    EXPECT_TRUE(Shown("gm_meat"));
    EXPECT_EQ(D().State, 5);
    EXPECT_EQ(Made("UI/infobox", mark), 1);
    EXPECT_EQ(VG::infoboxText, VariblesGlobalText::Text51);
}

TEST_F(Dog, TheMealMessageNeedsThePlayerNearAndNoOtherMessage) {
    struct Case {
        const char* what;
        Vector3 player;
        bool boxBefore;
        bool shown;
    };
    const Case cases[] = {{"player within 10", On(0, -8), false, true},
                          {"player at 12", On(0, -12), false, false},
                          {"a message is showing", On(0, -8), true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadDog(c.player);
        VG::PlayerHide = 1;
        // The copy is renamed to the plain name because that is how a message already on screen is
        // recognised. The mark is taken afterwards, so this box is not counted as one the meal
        // made.
        if (c.boxBefore) engine().Instantiate("UI/infobox", &Get("Canvas").transform)->name = "infobox";
        const size_t mark = Mark();
        DropMeat({0, 0.2f, 5});
        RunFrames(1);
        EXPECT_EQ(D().State, 5);
        EXPECT_EQ(Made("UI/infobox", mark), c.shown ? 1 : 0);
        if (c.shown) {
            EXPECT_EQ(VG::infoboxText, VariblesGlobalText::Text51);
        }
    }
}

TEST_F(Dog, TakingTheMeatAwayEndsTheMealAndHiddenMeatIsNoMeal) {
    LoadDog(On(25, 25));
    VG::PlayerHide = 1;
    DropMeat({0, 0.2f, 5});
    RunFrames(1);
    ASSERT_EQ(D().State, 5);
    GameObject& meat = Get("gm_meat");
    meat.SetActive(false);  // picked up: the hand hides it
    RunFrames(2);
    EXPECT_EQ(D().State, 0);
    EXPECT_EQ(meat.transform.position(), kMeatHome);
    // Held meat is hidden at its resting place; meat at rest is where a meal puts it back. Neither feeds a
    // dog that passes by (or one meal would follow another).
    for (const bool held : {true, false}) {
        // The resting place is moved to 2 units from the dog, well within the 7 at which meat
        // draws it. That leaves being hidden, or lying exactly at rest, as the reason it does not
        // eat.
        VG::game2_meatCoor = It() + Vector3{0, 0.2f, 2};
        meat.SetActive(!held);
        meat.transform.SetPosition(VG::game2_meatCoor);
        RunSeconds(1);
        EXPECT_NE(D().State, 5) << (held ? "held" : "at rest");
    }
    meat.transform.SetPosition(It() + Vector3{0, 0.2f, 1});
    RunFrames(1);
    EXPECT_EQ(D().State, 5) << "dropped a metre away, it is food";
}

TEST_F(Dog, AStunHitStopsItForFiveSecondsButNeverDuringTheBite) {
    // A charge flying at its flank, low, as a player aims at a dog.
    LoadDog(On(25, 25), true, false, R"({"name": "Shot", "tag": "bullet", "position": [3, 0.5, 0.3],
        "collider": {"shape": "sphere", "radius": 0.05}, "rigidbody": {"mass": 0.05, "useGravity": false, "velocity": [-20, 0, 0]}})");
    VG::PlayerHide = 1;
    // From 3 units away at 20 units a second the shot needs about 0.15 s. The check every 0.05 s
    // can come late by one step, hence a timer between 4.9 and 5 instead of exactly 5.
    ASSERT_TRUE(RunUntil([&] { return D().State == 2; }, 0.5)) << "the shot reaches its stun volume";
    EXPECT_LE(D().TimerDie, 5.0f);
    EXPECT_GT(D().TimerDie, 4.9f);
    RunFrames(1);
    EXPECT_TRUE(Flag("die"));
    const Vector3 down = It();
    // Late notice, one frame and this wait come to at most about 4.97 s, still short of the 5 s;
    // the 0.2 s after it go past them.
    RunSeconds(4.9);
    EXPECT_EQ(D().State, 2);
    EXPECT_LT(Vector3::Distance(It(), down), 0.01f);
    RunSeconds(0.2);
    EXPECT_EQ(D().State, 0);
    RunFrames(1);
    EXPECT_FALSE(Flag("die")) << "it gets up again";
    // State 3 is the attack and 4 the time after the bite. No frame is run between setting the
    // state and checking it, so only the hit could change it.
    for (int state : {3, 4}) {
        D().State = state;
        Shoot();
        EXPECT_EQ(D().State, state);
    }
}

TEST_F(Dog, AStunHitDuringAMealOnlyStartsTheMealAfresh) {
    LoadDog(On(25, 25));
    VG::PlayerHide = 1;
    DropMeat({0, 0.2f, 4});
    // By now the meal timer is down to about 40, so a reading of 60 after the hit means a new meal
    // and not the old one carried on.
    RunSeconds(20);
    ASSERT_EQ(D().State, 5);
    Shoot();
    RunFrames(1);
    EXPECT_EQ(D().State, 5);
    EXPECT_EQ(D().TimerEat, 60.0f);
}

TEST_F(Dog, AHunterWalkingIntoTheVillageTriggerReleasesTheDogThePlayerDoesNot) {
    VG::GameMode = 0;
    const std::string trigger = R"({"name": "game2PaTrigger", "position": [0, 1, 6], "layer": "Trigger",
        "collider": {"size": [6, 2, 1], "trigger": true}, "mesh": {"primitive": "box"}, "components": [{"type": "game2PaTrigger"}]})";
    LoadDog(On(0, 3), true, false, trigger);
    EXPECT_FALSE(Get("game2PaTrigger").GetComponent<MeshRenderer>()->enabled()) << "the volume is invisible";
    DogGrandpa::PositionGo = It();  // held until the test is ready
    // The trigger covers z 5.5 to 6.5 and x -3 to 3, so the straight way from the dog to the
    // grandfather at z 14 leads through it.
    Get("GrandPA").transform.SetPosition({0, 0, 14});
    PlacePlayer(On(0, 6));
    RunSeconds(0.5);
    PlacePlayer(On(1, 7));
    RunSeconds(0.5);
    EXPECT_EQ(VG::game2_PosGrandPA, 0) << "the player passes unnoticed";
    PlacePlayer(On(25, 25));
    ASSERT_TRUE(RunUntil([&] { return VG::game2_PosGrandPA == 1; }, 10)) << "the dog following him walks in";
    RunFrames(1);
    EXPECT_TRUE(engine().FindIncludingInactive("game2PaTrigger") == nullptr);
    ASSERT_TRUE(RunUntil([&] { return D().State == 1; }, 10));
    // Longer than the 5 s the dog waits on arriving, so by the check below it has picked its next
    // goal.
    RunSeconds(5.2);
    EXPECT_TRUE(DogGrandpa::PositionGo == kSpots[0] || DogGrandpa::PositionGo == kSpots[1]) << "released, it patrols";
}

TEST_F(Dog, ThePathTriggerCallsTheGrandfatherOnlyWhileHeIsAtHome) {
    VG::GameMode = 0;
    const std::string trigger = R"({"name": "game2PaTrigger2", "position": [5, 1, -10], "layer": "Trigger",
        "collider": {"size": [4, 2, 4], "trigger": true}, "mesh": {"primitive": "box"}, "components": [{"type": "game2PaTrigger2"}]})";
    LoadDog(On(25, 25), true, true, trigger);
    EXPECT_FALSE(Get("game2PaTrigger2").GetComponent<MeshRenderer>()->enabled());
    for (int entry = 0; entry < 2; ++entry) {
        HumanPa::CameraPosition = true;
        PlacePlayer(On(5, -10));
        RunFrames(3);
        EXPECT_EQ(HumanPa::PositionGo, Get("FPSController").transform.position()) << "it fires on every entry";
        // Goal and player are both put back, so that the second pass is a new entry and has to set
        // the goal itself. The last pass leaves the goal at its default as well, which the final
        // check relies on.
        HumanPa::PositionGo = Pa().DefaultPosition;
        PlacePlayer(On(25, 25));
        RunFrames(3);
    }
    HumanPa::CameraPosition = false;
    PlacePlayer(On(5, -10));
    RunFrames(3);
    EXPECT_EQ(HumanPa::PositionGo, Pa().DefaultPosition) << "away from home he is not called";
}

TEST_F(Dog, ABrokenVillageIsReportedAndTheDogStandsStill) {
    struct Case {
        const char* missing;
        const char* error;
    };
    const Case cases[] = {{"DogPos2", "'DogPos2' not found (from 'DogGrandPa')"},
                          {"GrandPA", "'GrandPA' not found (from 'DogGrandPa')"},
                          {"gm_meat", "'gm_meat' not found (from 'DogGrandPa')"},
                          {"door", "'doorKeyDark' has no door (from 'DogGrandPa')"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing);
        std::string missing = c.missing;
        // The village without that piece (or with a shed that is no door).
        if (missing == "door") {
            // LoadDog supplies a whole village, so LoadHunters is called directly here. In this
            // variant doorKeyDark is a bare marker, an object that is found but carries no Door.
            LoadHunters(On(0, 3), false, false,
                        Marker("DogPos0", kSpots[0]) + "," + Marker("DogPos1", kSpots[1]) + "," + Marker("DogPos2", kSpots[2]) +
                            "," + Marker("DogPos3", kSpots[3]) + "," + Marker("doorKeyDark", {28, 0, 28}) + "," +
                            Marker("gm_meat", kMeatHome) + "," + Marker("GrandPA", kGrandpaMark) +
                            R"(, {"name": "DogGrandPa", "prefab": "Hunters/DogGrandPa"})");
        } else {
            std::string s;
            // The seventh character of the name is the spot's digit: "DogPos2" gives '2' - '0',
            // entry 2 of kSpots.
            for (const char* name : {"DogPos0", "DogPos1", "DogPos2", "DogPos3"})
                if (missing != name) s += Marker(name, kSpots[name[6] - '0']) + ",";
            s += R"({"name": "doorKeyDark", "components": [{"type": "Door"}]},)";
            if (missing != "gm_meat") s += Marker("gm_meat", kMeatHome) + ",";
            if (missing != "GrandPA") s += Marker("GrandPA", kGrandpaMark) + ",";
            s += R"({"name": "DogGrandPa", "prefab": "Hunters/DogGrandPa"})";
            LoadHunters(On(0, 3), false, false, s);
        }
        EXPECT_TRUE(ExpectError(c.error));
        // The player stands 3 units in front and is not hidden, where a working dog would see them
        // at once, so State 0 after 3 s means that it takes no part at all.
        RunSeconds(3);
        EXPECT_EQ(D().State, 0) << "it neither sees nor bites";
        EXPECT_LT(Vector3::Distance(It(), kDogStart), 0.3f);
    }
}

TEST_F(Dog, ASceneThatAddsASecondDogToThePrefabIsRefused) {
    // The prefab brings its own DogGrandpa, so the component listed here is the second one. The
    // load has to fail with a message naming both the object and the reason.
    WriteScene("twodogs", R"({"objects": [
  {"name": "DogGrandPa", "prefab": "Hunters/DogGrandPa", "components": [{"type": "DogGrandpa"}]}]})");
    const Result<void> loaded = engine().LoadSceneNow("twodogs");
    ASSERT_FALSE(loaded.ok());
    EXPECT_NE(loaded.error().find("object \"DogGrandPa\""), std::string::npos) << loaded.error();
    EXPECT_NE(loaded.error().find("a second DogGrandpa on one dog"), std::string::npos) << loaded.error();
}

}  // namespace
}  // namespace hush::test
