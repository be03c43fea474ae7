/*
 * Checks the Animator from outside: each test loads a small JSON scene, raises flags, runs frames
 * and reads the transforms of the named parts. AnimatorTest supplies the lookups and the frame
 * sampling, and RigData adds a rig written as an asset together with a behaviour that receives
 * pose events. The last test skips scenes and evaluates poses directly at given times. Most limits
 * are loose angles or heights, so they describe how a pose looks rather than its exact curve.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/anim/Animator.h"
#include "support/EngineFixture.h"

using namespace hush;

namespace {

// Heights add up along the chain: the head stands at 0.9 + 0.1 + 0.6 = 1.6, the figure that the
// height limits in the die test are measured against.
const char* const kGranny = R"({"objects": [
  {"name": "Granny", "animator": {"rig": "human"}, "children": [
    {"name": "Hips", "position": [0, 0.9, 0], "children": [
      {"name": "Spine", "position": [0, 0.1, 0], "children": [
        {"name": "Head", "position": [0, 0.6, 0]},
        {"name": "ArmL", "position": [-0.25, 0.5, 0]},
        {"name": "ArmR", "position": [0.25, 0.5, 0]}]},
      {"name": "LegL", "position": [-0.1, 0, 0]},
      {"name": "LegR", "position": [0.1, 0, 0]}]}]}]})";

// The legs sit at the four corners of the body, so LegFL and LegBR form one diagonal pair and
// LegFR and LegBL the other. The head is in front (+Z) and the tail behind.
const char* const kDog = R"({"objects": [
  {"name": "DogGrandPa", "animator": {"rig": "dog"}, "children": [
    {"name": "Body", "position": [0, 0.5, 0], "children": [
      {"name": "Head", "position": [0, 0.15, 0.45]},
      {"name": "Tail", "position": [0, 0.1, -0.4]},
      {"name": "LegFL", "position": [-0.12, -0.1, 0.3]},
      {"name": "LegFR", "position": [0.12, -0.1, 0.3]},
      {"name": "LegBL", "position": [-0.12, -0.1, -0.3]},
      {"name": "LegBR", "position": [0.12, -0.1, -0.3]}]}]}]})";

const char* const kHand = R"({"objects": [
  {"name": "FPSHand2", "animator": {"rig": "hand"}, "children": [
    {"name": "Palm", "children": [{"name": "Fingers", "position": [0, 0, 0.08]}, {"name": "Thumb", "position": [0.04, 0, 0.02]}]}]}]})";

// Swing of a hanging limb in degrees: positive when its end moves forward (+Z of its parent).
float Swing(const Transform& limb) {
    // An unrotated limb gives (0, -1, 0) and so atan2(0, 1) = 0 degrees; one pointing straight
    // forward gives (0, 0, 1) and 90. Sideways tilt along X does not enter the angle.
    Vector3 d = limb.localRotation() * Vector3::down();
    return std::atan2(d.z, -d.y) * Mathf::Rad2Deg;
}

class AnimatorTest : public test::EngineFixture {
protected:
    // The component types have to be registered before a test loads a scene that names them.
    AnimatorTest() { RegisterAnimComponents(); }
    Animator& AnimatorOf(std::string_view name) {
        Animator* a = Get(name).GetComponent<Animator>();
        EXPECT_NE(a, nullptr);
        return *a;
    }
    Transform& Part(std::string_view name) { return Get(name).transform; }
    // Min and max of `sample()` over `seconds` of frames.
    template <class F>
    std::pair<float, float> Range(double seconds, F sample) {
        // The start values lie far outside any angle, height or scale sampled here, so the first
        // frame replaces both.
        float lo = 1e9f, hi = -1e9f;
        // Counts 60 frames to the second, so Range(1.0) takes 60 steps. The sampler is called
        // twice per frame and must give the same answer both times.
        for (int i = 0; i < int(seconds * 60); ++i) {
            RunFrames(1);
            lo = std::min(lo, sample());
            hi = std::max(hi, sample());
        }
        return {lo, hi};
    }
};

// Idle is measured first as the baseline: the same leg that stays within 2 degrees there must pass
// 20 degrees each way when walking.
TEST_F(AnimatorTest, WalkingSwingsTheLegsInOppositionAndIdleDoesNot) {
    LoadScene(kGranny);
    Animator& a = AnimatorOf("Granny");
    a.SetBool("idle", true);
    auto [idleLo, idleHi] = Range(1.0, [&] { return Swing(Part("LegL")); });
    EXPECT_LT(idleHi - idleLo, 2.0f) << "standing still";

    a.SetBool("idle", false);
    a.SetBool("walk", true);
    RunSeconds(0.3);  // past the blend
    float opposition = 0;
    auto [lo, hi] = Range(1.0, [&] {
        // Opposed legs cancel out: +20 and -20 add up to 0. Keeping the largest sum means that a
        // single frame out of step fails the test.
        opposition = std::max(opposition, std::fabs(Swing(Part("LegL")) + Swing(Part("LegR"))));
        return Swing(Part("LegL"));
    });
    EXPECT_GT(hi, 20.0f);
    EXPECT_LT(lo, -20.0f);
    EXPECT_LT(opposition, 1.0f) << "one leg forward while the other goes back";
    EXPECT_EQ(a.currentPose(), "walk");
}

TEST_F(AnimatorTest, APartDestroyedOnItsOwnIsLeftOutAndTheRestStillMoves) {
    LoadScene(kGranny);
    Animator& a = AnimatorOf("Granny");
    a.SetBool("walk", true);
    RunSeconds(0.3);
    engine().Destroy(&Get("ArmL"));  // knocked off: the rig keeps animating what is left
    auto [lo, hi] = Range(1.0, [&] { return Swing(Part("LegL")); });
    // More than 20 degrees each way makes a span above 40, so the leg must keep its full stride
    // without the arm.
    EXPECT_GT(hi - lo, 40.0f);
    a.SetBool("walk", false);
    a.SetBool("attack", true);  // a new pose blends from every part that is still there
    RunSeconds(0.5);
    EXPECT_EQ(a.currentPose(), "attack");
}

TEST_F(AnimatorTest, DieLaysTheFigureDownAndOutranksTheOtherFlags) {
    LoadScene(kGranny);
    Animator& a = AnimatorOf("Granny");
    a.SetBool("walk", true);
    // Both flags are up at once here, so the pose shown depends on rank and not on which flag
    // happens to be set.
    a.SetBool("die", true);
    RunSeconds(0.5);
    EXPECT_EQ(a.currentPose(), "die");
    // The y of the up vector is the sine of the body's angle to the ground, so 0.1 allows about 6
    // degrees off horizontal.
    EXPECT_LT(std::fabs(Part("Hips").up().y), 0.1f) << "the body is horizontal";
    EXPECT_LT(Part("Hips").position().y, 0.3f);
    EXPECT_LT(Part("Head").position().y, 0.5f) << "the head is down on the ground, not up in the air";
    // The walk flag was never lowered, so clearing die is enough to bring the walk back.
    a.SetBool("die", false);
    RunSeconds(0.5);
    EXPECT_GT(Part("Head").position().y, 1.4f) << "back on its feet, walking";
}

TEST_F(AnimatorTest, AttackRaisesTheArmsAndChopsDown) {
    LoadScene(kGranny);
    AnimatorOf("Granny").SetBool("attack", true);
    // The y of the arm's direction is -1 when it hangs and +1 when it points straight up. Above
    // 0.5 is more than 30 degrees over the horizontal, and below -0.3 is about 17 degrees under
    // it.
    auto [lo, hi] = Range(1.0, [&] { return (Part("ArmR").localRotation() * Vector3::down()).y; });
    EXPECT_GT(hi, 0.5f) << "over the head";
    EXPECT_LT(lo, -0.3f) << "down in front";
}

TEST_F(AnimatorTest, AChangeOfPoseBlendsInsteadOfJumping) {
    LoadScene(kGranny);
    Animator& a = AnimatorOf("Granny");
    a.SetBool("idle", true);
    RunSeconds(0.5);
    // Held as a copy, so it stays the upright reference while the hips turn.
    const Quaternion standing = Part("Hips").localRotation();
    a.SetBool("idle", false);
    a.SetBool("die", true);  // from upright to flat on the back: 90 degrees
    RunFrames(1);
    // A jump would show the whole 90 degrees after one frame; a blend has covered only a small
    // part of it.
    EXPECT_LT(Quaternion::Angle(standing, Part("Hips").localRotation()), 10.0f);
    RunSeconds(0.1);
    const float midway = Quaternion::Angle(standing, Part("Hips").localRotation());
    EXPECT_GT(midway, 20.0f);
    EXPECT_LT(midway, 70.0f);
    // One frame, 0.1 s and 0.15 s come to about 0.27 s, by which time the default blend must be
    // finished.
    RunSeconds(0.15);
    EXPECT_NEAR(Quaternion::Angle(standing, Part("Hips").localRotation()), 90.0f, 0.5f) << "there after blendTime";
}

TEST_F(AnimatorTest, GameTimeZeroFreezesTheFiguresAndUnscaledControllersKeepGoing) {
    LoadScene(R"({"objects": [
        {"name": "Dog", "animator": {"rig": "dog"}, "children": [{"name": "Tail", "position": [0, 0.5, -0.4]}]},
        {"name": "PlayButton", "animator": {"rig": "pulse", "unscaledTime": true}}]})");
    AnimatorOf("Dog").SetBool("isWalking", true);
    RunSeconds(0.4);
    engine().SetTimeScale(0);
    // Sampled after time has stopped, so the exact comparison below holds only if no paused frame
    // moves the tail.
    const Quaternion tail = Part("Tail").localRotation();
    AnimatorOf("Dog").SetBool("isEat", true);  // a flag raised while paused shows once the game runs again
    // The button needs no flag, as its rig pulses at rest. One second covers a whole 0.8 s beat,
    // so the range takes in both the smallest and the largest scale.
    auto [lo, hi] = Range(1.0, [&] { return Part("PlayButton").localScale().x; });
    EXPECT_EQ(Part("Tail").localRotation(), tail);
    EXPECT_GT(hi - lo, 0.05f) << "the menu button pulses in real time";
    engine().SetTimeScale(1);
    RunSeconds(0.3);
    EXPECT_NE(Part("Tail").localRotation(), tail);
    EXPECT_EQ(AnimatorOf("Dog").currentPose(), "isEat");
}

TEST_F(AnimatorTest, TheDogsFlagsEachShowTheirOwnPose) {
    LoadScene(kDog);
    Animator& a = AnimatorOf("DogGrandPa");
    const char* flags[] = {"isIdle", "isWalking", "isWalking2", "isAttacking", "isEat", "die"};
    // Lowers every flag before raising one, so that a higher-ranked flag left from the previous
    // check cannot hide the pose under test. The 0.4 s lets the blend finish.
    auto only = [&](const char* f) {
        for (const char* g : flags) a.SetBool(g, false);
        a.SetBool(f, true);
        RunSeconds(0.4);
    };
    only("isEat");
    // A forward vector with y below -0.5 points more than 30 degrees downwards.
    EXPECT_LT((Part("Head").rotation() * Vector3::forward()).y, -0.5f) << "the head is down at the food";
    only("die");
    // On its side, the dog's right vector points straight up or down, so its y is near 1 or -1;
    // the absolute value accepts either side.
    EXPECT_GT(std::fabs(Part("Body").right().y), 0.9f) << "lying on its side";
    EXPECT_LT(Part("Body").position().y, 0.25f);
    only("isAttacking");
    // The tail extends backwards at rest, so it is the back vector that must gain height.
    EXPECT_GT((Part("Tail").localRotation() * Vector3::back()).y, 0.5f) << "the tail is up";

    // Walking moves diagonal legs together; the second walk is a faster run.
    auto crossings = [&](const char* f) {
        // Counts how often the front left leg passes the vertical in 120 frames, about 2 s. Each
        // full stride passes it twice, so 6 crossings mean three strides, and a higher count means
        // a quicker gait.
        only(f);
        int n = 0;
        float last = Swing(Part("LegFL"));
        for (int i = 0; i < 120; ++i) {
            RunFrames(1);
            float s = Swing(Part("LegFL"));
            EXPECT_NEAR(s, Swing(Part("LegBR")), 0.5f) << f;
            EXPECT_NEAR(s, -Swing(Part("LegFR")), 0.5f) << f;
            // The comparison adds 1 when the sign has changed since the previous frame and 0
            // otherwise; exactly 0 counts as not positive.
            n += (s > 0) != (last > 0);
            last = s;
        }
        return n;
    };
    // The two initialisers run from left to right, so the walk is measured completely before the
    // run starts.
    const int walk = crossings("isWalking"), run = crossings("isWalking2");
    EXPECT_GE(walk, 6);
    EXPECT_GT(run, walk);
}

TEST_F(AnimatorTest, TheHandsFourPosesAreDistinct) {
    LoadScene(kHand);
    Animator& a = AnimatorOf("FPSHand2");
    const char* flags[] = {"pistol", "keypos", "sawpos", "wood"};
    std::vector<std::array<Quaternion, 3>> poses;
    for (const char* f : flags) {
        for (const char* g : flags) a.SetBool(g, false);
        a.SetBool(f, true);
        RunSeconds(0.4);
        EXPECT_EQ(a.currentPose(), f);
        // Stores the rotations by value, since the next flag moves the same three parts.
        poses.push_back({Part("Palm").localRotation(), Part("Fingers").localRotation(), Part("Thumb").localRotation()});
    }
    // Starting j after i compares each pair once: four poses give six pairs.
    for (size_t i = 0; i < poses.size(); ++i)
        for (size_t j = i + 1; j < poses.size(); ++j) {
            float d = 0;
            // The three differences are summed, so two poses may share a palm rotation as long as
            // the fingers or thumb set them apart.
            for (int k = 0; k < 3; ++k) d += Quaternion::Angle(poses[i][k], poses[j][k]);
            EXPECT_GT(d, 20.0f) << flags[i] << " and " << flags[j] << " look alike";
        }
}

// The same unknown flag is set twice to show that the second call stays silent, and the known flag
// that follows must still work.
TEST_F(AnimatorTest, AnUnknownFlagWarnsOncePerObjectAndIsIgnored) {
    LoadScene(kDog);
    Animator& a = AnimatorOf("DogGrandPa");
    a.SetBool("jump", true);
    a.SetBool("jump", true);
    a.SetBool("walk", true);  // the dog's controller knows the old people's "walk" (the standing pose)
    int warnings = 0;
    // The whole message is compared, so the object, flag and rig names all have to appear in it.
    for (const LogEntry& e : Log::Entries())
        warnings += e.level == LogLevel::Warning && e.text == "Animator on \"DogGrandPa\": no flag \"jump\" (dog rig)";
    EXPECT_EQ(warnings, 1);
    EXPECT_FALSE(a.GetBool("jump"));
    EXPECT_TRUE(a.GetBool("walk"));
    RunFrames(1);
    EXPECT_EQ(a.currentPose(), "walk");
}

TEST_F(AnimatorTest, ExtraFlagsAndBadValuesInTheSceneFile) {
    LoadScene(R"({"objects": [{"name": "Btn", "animator": {"flags": ["Pressed"]}}]})");
    AnimatorOf("Btn").SetBool("Pressed", true);
    EXPECT_TRUE(AnimatorOf("Btn").GetBool("Pressed"));
    // A flag listed in the scene counts as known, so setting it must not produce the unknown-flag
    // warning.
    EXPECT_FALSE(test::HasLog("no flag"));

    WriteScene("bad", R"({"objects": [{"name": "Robot", "animator": {"rig": "robot"}}]})");
    // An unknown rig name makes the load fail, and the error has to name both the object and the
    // rig so that the scene can be corrected.
    Result<void> r = engine().LoadSceneNow("bad");
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().find("\"Robot\""), std::string::npos) << r.error();
    EXPECT_NE(r.error().find("robot"), std::string::npos) << r.error();

    // A known rig without any matching parts is milder than an unknown one: the scene loads and
    // only a warning is logged.
    LoadScene(R"({"objects": [{"name": "Statue", "animator": {"rig": "human"}}]})", "bare");
    EXPECT_TRUE(test::ExpectLog(LogLevel::Warning, "Animator on \"Statue\": none of the human rig's parts"));
    AnimatorOf("Statue").SetBool("walk", true);
    RunFrames(3);  // nothing to move, nothing breaks
}

}  // namespace

namespace {

// Takes the events of a pose, as a game behaviour beside the Animator would.
class Striker : public Behaviour {
public:
    // Totals since the scene was loaded, compared with the number of events the elapsed time
    // should have fired.
    int hits = 0;
    int steps = 0;
    void Hit() { ++hits; }
    void Step() { ++steps; }
};

class RigData : public AnimatorTest {
protected:
    RigData() {
        // The fixture is built anew for each test, but the static limits the registration to once
        // per process.
        static const bool registered = [] {
            // The action names must equal the event names in the rig file, since that is how a
            // pose's event finds its method.
            Registry::Instance().Add<Striker>("Striker").Action("Hit", &Striker::Hit).Action("Step", &Striker::Step);
            return true;
        }();
        (void)registered;
    }
    // The rig name is spliced between two raw strings. Striker sits on the same object as the
    // Animator, and the short blend of 0.1 s is over well before the angles are checked.
    void LoadCrane(const std::string& rig = "crane") {
        LoadScene(R"({"objects": [{"name": "Crane", "animator": {"rig": ")" + rig + R"(", "blendTime": 0.1},
            "components": [{"type": "Striker"}], "children": [{"name": "Arm", "position": [0, 1, 0]}]}]})");
    }
    // The size of the turn away from no rotation, whatever its axis or direction; the arm's scene
    // entry gives it no rotation of its own.
    float ArmAngle() { return Quaternion::Angle(Quaternion::identity(), Part("Arm").localRotation()); }
    // "swing" has a pose but no flag, so it is reached through PlayOnce. There is no "rest" entry
    // either, which leaves the arm still until a flag is raised.
    static constexpr const char* kCrane = R"({
  "parts": ["Arm"],
  "flags": ["lift", "walk"],
  "poses": {
    "lift": {"parts": {"Arm": {"rotate": [0, 0, 45], "offset": [0, {"base": 0.5, "amp": 0.1, "hz": 2, "wave": "beat"}, 0]}}},
    "walk": {"length": 0.5, "events": [{"at": 0.1, "name": "Step"}], "parts": {"Arm": {"rotate": [{"amp": 10, "hz": 2}, 0, 0]}}},
    "swing": {"length": 0.5, "events": [{"at": 0.25, "name": "Hit"}], "parts": {"Arm": {"rotate": [90, 0, 0]}}}
  }
})";
};

}  // namespace

TEST_F(RigData, ARigFileInTheAssetsDrivesTheParts) {
    // The rig has to be written before the scene is loaded, because loading the scene already
    // resolves the rig by name.
    WriteAsset("rigs", "crane", kCrane);
    LoadCrane();
    Animator& a = AnimatorOf("Crane");
    RunFrames(2);
    EXPECT_LT(ArmAngle(), 0.01f) << "no rest pose: the parts keep still";
    a.SetBool("lift", true);
    RunSeconds(0.5);
    EXPECT_NEAR(ArmAngle(), 45, 0.01f);
    // At 2 Hz one second holds two full beats, so both ends of the movement are sampled. The arm
    // rests at 1, giving 1 + 0.5 = 1.5 at the lowest and 1.6 at the highest.
    auto [lo, hi] = Range(1.0, [&] { return Part("Arm").localPosition().y; });
    EXPECT_NEAR(lo, 1.5f, 0.01f);  // rest position + base
    EXPECT_NEAR(hi, 1.6f, 0.01f);  // + the beat's amplitude
}

// Follows one swing through its 0.5 s on top of a looping walk, checking the events just before
// and just after they are due.
TEST_F(RigData, APoseCanPlayOnceAndItsEventsFireOnTime) {
    WriteAsset("rigs", "crane", kCrane);
    LoadCrane();
    Animator& a = AnimatorOf("Crane");
    Striker& s = *Get("Crane").GetComponent<Striker>();
    a.SetBool("walk", true);
    RunSeconds(1.0);
    EXPECT_EQ(s.steps, 2);  // at 0.1 s and 0.6 s of the looping walk

    ASSERT_TRUE(a.PlayOnce("swing"));
    RunFrames(1);
    EXPECT_EQ(a.currentPose(), "swing");
    EXPECT_TRUE(a.isPlayingOnce());
    // One frame plus 0.2 s is about 0.22 s, just short of the hit at 0.25 s; the next 0.1 s
    // carries the swing past it.
    RunSeconds(0.2);
    EXPECT_EQ(s.hits, 0);
    RunSeconds(0.1);
    EXPECT_EQ(s.hits, 1);
    EXPECT_GT(ArmAngle(), 80) << "swung up";
    // Read while the swing is still showing, to prove that the walk fired no step underneath it.
    const int stepsDuringSwing = s.steps;
    RunSeconds(0.3);  // past its 0.5 s: back to walking, blending down
    EXPECT_FALSE(a.isPlayingOnce());
    EXPECT_EQ(a.currentPose(), "walk");
    RunSeconds(0.2);
    // The walk turns the arm by at most 10 degrees, so an angle below 11 shows that the 90 degree
    // swing has blended away.
    EXPECT_LT(ArmAngle(), 11);
    RunSeconds(1.0);
    EXPECT_EQ(s.hits, 1) << "once means once";
    EXPECT_EQ(stepsDuringSwing, 2) << "the walk's events wait while the swing shows";
    // About 1.2 s of walking have passed since the swing, enough for at least two more rounds of
    // 0.5 s and so two more steps.
    EXPECT_GE(s.steps, 4);

    // An unknown pose is refused with false and a warning, unlike a broken rig file, which stops
    // the load.
    EXPECT_FALSE(a.PlayOnce("dance"));
    EXPECT_TRUE(test::ExpectLog(LogLevel::Warning, "no pose \"dance\" (crane rig)"));
}

TEST_F(RigData, ABrokenRigFileIsALoadErrorWithItsPlace) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Expected places are line and column, counted from 1. In the first case the bracket after the
    // stray comma is character 18; for "Leg" the column is that of its value, the brace at 39, not
    // of the key.
    const Case cases[] = {
        {"{\"parts\": [\"Arm\",]}", "broken.json:1:18: syntax error"},
        {"{\n  \"parts\": [\"Arm\"],\n  \"poses\": {\"lift\": {\"parts\": {\"Leg\": {}}}}\n}",
         R"(broken.json:3:39: "Leg" is not one of the rig's "parts")"},
        {"{\"parts\": [\"Arm\"], \"poses\": {\"p\": {\"parts\": {\"Arm\": {\"rotate\": [{\"amp\": 1, \"wave\": \"saw\"}, 0, 0]}}}}}",
         R"("wave" is one of "sin", "beat", "bounce")"},
        {"{\"parts\": [\"Arm\"], \"poses\": {\"p\": {\"parts\": {\"Arm\": {\"rotate\": [1, 2]}}}}}", "needs three channels"},
        {"{\"rest\": \"sleep\", \"poses\": {}}", R"(broken.json:1:10: no pose "sleep" in "poses")"},
        {"{\"poses\": {\"p\": {\"length\": 0.5, \"events\": [{\"at\": 0.8, \"name\": \"Hit\"}]}}}",
         R"(event "Hit" at 0.8 s is past the pose's length (0.5 s))"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Adds the rig text to any failure message, as all cases share the same checks.
        SCOPED_TRACE(c.text);
        // Each case in a folder of its own: a rig file is read once.
        const std::string folder = "rigs/case" + std::to_string(n++);
        WriteAsset(folder, "broken", c.text);
        // The scene names a rig relative to the rigs folder, so the five characters "rigs/" are
        // cut off: "rigs/case0" becomes "case0/broken".
        WriteScene("bad", R"({"objects": [{"name": "Crane", "animator": {"rig": ")" + folder.substr(5) + "/broken" + R"("}}]})");
        Result<void> r = engine().LoadSceneNow("bad");
        ASSERT_FALSE(r.ok());
        EXPECT_NE(r.error().find(c.message), std::string::npos) << r.error();
        // The message must also name the scene object, since the place in the rig file does not
        // tell who uses it.
        EXPECT_NE(r.error().find(R"(object "Crane")"), std::string::npos) << r.error();
    }
    // A rig that does not exist at all has no line or column to report, so only its name is
    // expected.
    WriteScene("bad", R"({"objects": [{"name": "Crane", "animator": {"rig": "ghost"}}]})");
    Result<void> r = engine().LoadSceneNow("bad");
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().find(R"(rig "ghost": no rig "ghost")"), std::string::npos) << r.error();
}

TEST_F(AnimatorTest, TheShippedRigsPosesKeepTheirDrawnValues) {
    // Samples of the figures' motions as first drawn; the rig files must keep them (every part's rest
    // position here is 0.5 m up).
    struct Case {
        const char* rig;
        const char* flag;
        float t;
        const char* part;
        Vector3 euler, offset;
    };
    const Case cases[] = {
        {"human", "search", 0.90f, "Head", {10.0000f, 50.4765f, 0.0000f}, {0.0000f, 0.0000f, 0.0000f}},
        {"human", "search", 0.90f, "ArmR", {-77.2897f, 0.0000f, 5.0000f}, {0.0000f, 0.0000f, 0.0000f}},
        {"human", "idle", 1.70f, "ArmL", {0.0000f, 0.0000f, -2.8744f}, {0.0000f, 0.0000f, 0.0000f}},
        {"human", "walk", 0.20f, "Hips", {0.0000f, 0.0000f, 0.0000f}, {0.0000f, -0.0022f, 0.0000f}},
        {"human", "die", 0.00f, "Hips", {-90.0000f, 0.0000f, 0.0000f}, {0.0000f, -0.3500f, 0.0000f}},
        {"dog", "isAttacking", 0.10f, "Head", {7.6127f, 0.0000f, 0.0000f}, {0.0000f, 0.0000f, 0.0452f}},
        {"dog", "isEat", 0.40f, "Head", {57.6085f, 0.0000f, 0.0000f}, {0.0000f, 0.0000f, 0.0000f}},
        {"dog", "isWalking2", 0.15f, "Body", {0.9271f, 0.0000f, 0.0000f}, {0.0000f, 0.0285f, 0.0000f}},
        {"dog", "walk", 2.30f, "Tail", {10.0000f, -14.9704f, 0.0000f}, {0.0000f, 0.0000f, 0.0000f}},
        {"hand", "keypos", 0.60f, "Palm", {0.0000f, 0.0000f, -8.1958f}, {0.0000f, 0.0040f, 0.0000f}},
        {"hand", "wood", 1.10f, "Palm", {-5.0000f, 0.0000f, 0.0000f}, {0.0000f, -0.0285f, 0.0000f}},
        {"hand", "pistol", 0.30f, "Thumb", {40.0000f, 20.0000f, 0.0000f}, {0.0000f, 0.0000f, 0.0000f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rig) + " " + c.flag + " " + c.part);
        const RigInfo* rig = FindRig(c.rig);
        ASSERT_NE(rig, nullptr);
        // Turns names into indices. A name that is not found gives the list's size, which the
        // ASSERT_LT checks below stop before it is used as an index.
        const auto flag = std::find(rig->flags.begin(), rig->flags.end(), c.flag) - rig->flags.begin();
        const auto part = std::find(rig->parts.begin(), rig->parts.end(), c.part) - rig->parts.begin();
        ASSERT_LT(static_cast<size_t>(flag), rig->flags.size());
        ASSERT_LT(static_cast<size_t>(part), rig->parts.size());
        int pose = rig->flagPose[static_cast<size_t>(flag)];
        // A negative entry marks a flag without a pose of its own, which is evaluated as the rest
        // pose.
        if (pose < 0) pose = rig->restPose;
        std::vector<Vector3> rest(rig->parts.size(), Vector3{0, 0.5f, 0});
        std::vector<PartPose> out(rig->parts.size());
        // Evaluates the pose at an exact time without frames or blending, so the result can be
        // held against fixed numbers. For "die" the hips' offset of -0.35 from a rest height of
        // 0.5 leaves them at 0.15.
        EvaluatePose(*rig, pose, c.t, rest.data(), out.data());
        EXPECT_LT(Vector3::Distance(out[static_cast<size_t>(part)].euler, c.euler), 1e-3f);
        // The table is rounded to four decimals, which can shift a vector by up to 0.00005 *
        // sqrt(3), about 0.00009, so 1e-4 is close to the tightest limit it allows.
        EXPECT_LT(Vector3::Distance(out[static_cast<size_t>(part)].offset, c.offset), 1e-4f);
    }
    // The menu button's beat: 12 % bigger at the top of each 0.8 s beat.
    const RigInfo* pulse = FindRig("pulse");
    ASSERT_NE(pulse, nullptr);
    // Only the returned scale matters for this rig, so no part arrays are passed. Halfway through
    // the beat it is 1 + 0.12, and after the full 0.8 s it is back at 1.
    EXPECT_NEAR(EvaluatePose(*pulse, pulse->restPose, 0.4f, nullptr, nullptr), 1.12f, 1e-5f);
    EXPECT_NEAR(EvaluatePose(*pulse, pulse->restPose, 0.8f, nullptr, nullptr), 1.0f, 1e-5f);
}
