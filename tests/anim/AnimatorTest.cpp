#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/anim/Animator.h"
#include "support/EngineFixture.h"

using namespace hush;

namespace {

const char* const kGranny = R"({"objects": [
  {"name": "Granny", "animator": {"rig": "human"}, "children": [
    {"name": "Hips", "position": [0, 0.9, 0], "children": [
      {"name": "Spine", "position": [0, 0.1, 0], "children": [
        {"name": "Head", "position": [0, 0.6, 0]},
        {"name": "ArmL", "position": [-0.25, 0.5, 0]},
        {"name": "ArmR", "position": [0.25, 0.5, 0]}]},
      {"name": "LegL", "position": [-0.1, 0, 0]},
      {"name": "LegR", "position": [0.1, 0, 0]}]}]}]})";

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
    Vector3 d = limb.localRotation() * Vector3::down();
    return std::atan2(d.z, -d.y) * Mathf::Rad2Deg;
}

class AnimatorTest : public test::EngineFixture {
protected:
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
        float lo = 1e9f, hi = -1e9f;
        for (int i = 0; i < int(seconds * 60); ++i) {
            RunFrames(1);
            lo = std::min(lo, sample());
            hi = std::max(hi, sample());
        }
        return {lo, hi};
    }
};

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
        opposition = std::max(opposition, std::fabs(Swing(Part("LegL")) + Swing(Part("LegR"))));
        return Swing(Part("LegL"));
    });
    EXPECT_GT(hi, 20.0f);
    EXPECT_LT(lo, -20.0f);
    EXPECT_LT(opposition, 1.0f) << "one leg forward while the other goes back";
    EXPECT_EQ(a.currentPose(), "walk");
}

TEST_F(AnimatorTest, DieLaysTheFigureDownAndOutranksTheOtherFlags) {
    LoadScene(kGranny);
    Animator& a = AnimatorOf("Granny");
    a.SetBool("walk", true);
    a.SetBool("die", true);
    RunSeconds(0.5);
    EXPECT_EQ(a.currentPose(), "die");
    EXPECT_LT(std::fabs(Part("Hips").up().y), 0.1f) << "the body is horizontal";
    EXPECT_LT(Part("Hips").position().y, 0.3f);
    EXPECT_LT(Part("Head").position().y, 0.5f) << "the head is down on the ground, not up in the air";
    a.SetBool("die", false);
    RunSeconds(0.5);
    EXPECT_GT(Part("Head").position().y, 1.4f) << "back on its feet, walking";
}

TEST_F(AnimatorTest, AttackRaisesTheArmsAndChopsDown) {
    LoadScene(kGranny);
    AnimatorOf("Granny").SetBool("attack", true);
    auto [lo, hi] = Range(1.0, [&] { return (Part("ArmR").localRotation() * Vector3::down()).y; });
    EXPECT_GT(hi, 0.5f) << "over the head";
    EXPECT_LT(lo, -0.3f) << "down in front";
}

TEST_F(AnimatorTest, AChangeOfPoseBlendsInsteadOfJumping) {
    LoadScene(kGranny);
    Animator& a = AnimatorOf("Granny");
    a.SetBool("idle", true);
    RunSeconds(0.5);
    const Quaternion standing = Part("Hips").localRotation();
    a.SetBool("idle", false);
    a.SetBool("die", true);  // from upright to flat on the back: 90 degrees
    RunFrames(1);
    EXPECT_LT(Quaternion::Angle(standing, Part("Hips").localRotation()), 10.0f);
    RunSeconds(0.1);
    const float midway = Quaternion::Angle(standing, Part("Hips").localRotation());
    EXPECT_GT(midway, 20.0f);
    EXPECT_LT(midway, 70.0f);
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
    const Quaternion tail = Part("Tail").localRotation();
    AnimatorOf("Dog").SetBool("isEat", true);  // a flag raised while paused shows once the game runs again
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
    auto only = [&](const char* f) {
        for (const char* g : flags) a.SetBool(g, false);
        a.SetBool(f, true);
        RunSeconds(0.4);
    };
    only("isEat");
    EXPECT_LT((Part("Head").rotation() * Vector3::forward()).y, -0.5f) << "the head is down at the food";
    only("die");
    EXPECT_GT(std::fabs(Part("Body").right().y), 0.9f) << "lying on its side";
    EXPECT_LT(Part("Body").position().y, 0.25f);
    only("isAttacking");
    EXPECT_GT((Part("Tail").localRotation() * Vector3::back()).y, 0.5f) << "the tail is up";

    // Walking moves diagonal legs together; the second walk is a faster run.
    auto crossings = [&](const char* f) {
        only(f);
        int n = 0;
        float last = Swing(Part("LegFL"));
        for (int i = 0; i < 120; ++i) {
            RunFrames(1);
            float s = Swing(Part("LegFL"));
            EXPECT_NEAR(s, Swing(Part("LegBR")), 0.5f) << f;
            EXPECT_NEAR(s, -Swing(Part("LegFR")), 0.5f) << f;
            n += (s > 0) != (last > 0);
            last = s;
        }
        return n;
    };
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
        poses.push_back({Part("Palm").localRotation(), Part("Fingers").localRotation(), Part("Thumb").localRotation()});
    }
    for (size_t i = 0; i < poses.size(); ++i)
        for (size_t j = i + 1; j < poses.size(); ++j) {
            float d = 0;
            for (int k = 0; k < 3; ++k) d += Quaternion::Angle(poses[i][k], poses[j][k]);
            EXPECT_GT(d, 20.0f) << flags[i] << " and " << flags[j] << " look alike";
        }
}

TEST_F(AnimatorTest, AnUnknownFlagWarnsOncePerObjectAndIsIgnored) {
    LoadScene(kDog);
    Animator& a = AnimatorOf("DogGrandPa");
    a.SetBool("jump", true);
    a.SetBool("jump", true);
    a.SetBool("walk", true);  // the dog's controller knows the old people's "walk" (the standing pose)
    int warnings = 0;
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
    EXPECT_FALSE(test::HasLog("no flag"));

    WriteScene("bad", R"({"objects": [{"name": "Robot", "animator": {"rig": "robot"}}]})");
    Result<void> r = engine().LoadSceneNow("bad");
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().find("\"Robot\""), std::string::npos) << r.error();
    EXPECT_NE(r.error().find("robot"), std::string::npos) << r.error();

    LoadScene(R"({"objects": [{"name": "Statue", "animator": {"rig": "human"}}]})", "bare");
    EXPECT_TRUE(test::ExpectLog(LogLevel::Warning, "Animator on \"Statue\": none of the human rig's parts"));
    AnimatorOf("Statue").SetBool("walk", true);
    RunFrames(3);  // nothing to move, nothing breaks
}

}  // namespace
