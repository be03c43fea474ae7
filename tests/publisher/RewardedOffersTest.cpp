/*
 * Plays the rewarded offers, the found-item tip, the pulsing button and the ad retry delay against
 * a scripted host, and checks what the player and the host would see. A test first loads a scene,
 * then clicks, switches objects on or sets the time scale, and then runs frames or seconds before
 * reading objects, PlayerPrefs and the host's recorded calls back. Rewards arrive a frame after
 * the click, so checks made before and after that frame differ on purpose. The retry delay is a
 * plain function and is tested without an engine.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "publisher/ButtonScaleEff.h"
#include "publisher/GameReward.h"
#include "publisher/PropsTips.h"
#include "publisher/PublisherFixture.h"
#include "publisher/max.h"
#include "state/VariblesGlobal.h"

namespace hush {
namespace {

using test::PublisherFixture;

class Offers : public PublisherFixture {
protected:
    // Puts the host in place before the scene loads, so that components starting with the scene
    // already meet it. Passing false for watch makes the host close videos early, which earns no
    // reward; a test can change this later through the host's options.
    StandInHost& StartGame(bool watch = true) {
        StandInHost& host = UseHost("oppo", 18, true, watch);
        // PropsTips and its panel both start inactive, so nothing of the tip runs until a test
        // activates the object. "PropsNum" has three meanings: a field of GameReward that points
        // at FoundCount, a field of PropsTips that points at its own child text, and the
        // PlayerPrefs key of the stored count.
        LoadPublisherScene(R"(
            {"name": "Hero_Head", "collider": {"shape": "sphere", "radius": 0.2}},
            {"name": "RewardProps", "parent": "Canvas", "rect": {}, "children": [
              {"name": "BtnInvincible", "rect": {}, "image": {}, "button": {"onClick": ["GameReward/GameReward/Invincible"]}},
              {"name": "BtnClose", "rect": {}, "image": {}, "button": {}}]},
            {"name": "UnLockLevelBt", "parent": "Canvas", "rect": {}, "image": {}, "button": {"onClick": ["GameReward/GameReward/UnLockLevels"]}},
            {"name": "FoundCount", "parent": "Canvas", "rect": {}, "text": {}},
            {"name": "GameReward", "components": [{"type": "GameReward", "btns": ["BtnInvincible", "BtnClose"],
              "RewardProps": "RewardProps", "UnLockLevelBt": "UnLockLevelBt", "Hero_Head": "Hero_Head", "PropsNum": "FoundCount"}]},
            {"name": "PropsTips", "parent": "Canvas", "active": false, "rect": {}, "components": [
              {"type": "PropsTips", "PropsTipPanel": "PropsTipPanel", "PropsNum": "PropsNum"}], "children": [
              {"name": "PropsTipPanel", "active": false, "rect": {}, "children": [
                {"name": "PropsNum", "rect": {}, "text": {}},
                {"name": "BtnTipClose", "rect": {}, "image": {}, "button": {"onClick": ["PropsTips/PropsTips/CloseTipPanel"]}}]}]})");
        RunFrames(1);
        return host;
    }
    // Invincibility shows as a disabled head collider, so true means the hero can be hit. The
    // scene from StartGame must be loaded, or the lookup has nothing to dereference.
    bool HeadCollider() { return engine().Find("Hero_Head")->GetComponent<Collider>()->enabled(); }
};

TEST_F(Offers, AnOfferButtonPutsTheOffersAwayFor30Seconds) {
    StartGame();
    Click("BtnClose");
    EXPECT_FALSE(Shown("RewardProps"));
    // isShow is true while the offers are hidden and waiting to return.
    EXPECT_TRUE(engine().Find("GameReward")->GetComponent<GameReward>()->isShow);
    RunSeconds(29.9);
    EXPECT_FALSE(Shown("RewardProps"));
    // 29.9 + 0.2 = 30.1 seconds, so the two checks close in on the 30-second mark from both sides.
    RunSeconds(0.2);
    EXPECT_TRUE(Shown("RewardProps"));
    // The timer must be back at zero, or the next time away would be shorter than 30 seconds.
    EXPECT_FLOAT_EQ(engine().Find("GameReward")->GetComponent<GameReward>()->time, 0.0f);
    // Paused, the 30 seconds do not run.
    Click("BtnClose");
    engine().SetTimeScale(0);
    // 40 seconds is longer than the wait, so a countdown on real time would have brought the
    // offers back here.
    RunSeconds(40);
    EXPECT_FALSE(Shown("RewardProps"));
}

// The offer buttons are other objects: one clicked after its GameReward is gone does nothing.
TEST_F(Offers, AnOfferButtonOutlivingItsGameRewardDoesNothing) {
    StartGame();
    engine().Destroy(engine().Find("GameReward"));
    RunFrames(1);
    Click("BtnClose");
    RunFrames(1);
    // The offers still being shown proves that the click hid nothing.
    EXPECT_TRUE(Shown("RewardProps"));
}

TEST_F(Offers, InvincibilityLasts30SecondsOfGameTime) {
    StandInHost& host = StartGame();
    Click("BtnInvincible");
    EXPECT_TRUE(HeadCollider()) << "nothing before the host rewards the video";
    RunFrames(1);
    EXPECT_FALSE(HeadCollider());
    EXPECT_EQ(host.calls().back(), "showTip(开启无敌！)");
    RunSeconds(10);
    engine().SetTimeScale(0);
    RunSeconds(60);
    EXPECT_FALSE(HeadCollider()) << "a paused game pauses the countdown";
    engine().SetTimeScale(1);
    // Only scaled time counts: 10 + 19.8 = 29.8 seconds have run and the 60 paused ones add none.
    // The next 0.3 brings the total to 30.1 and ends the effect.
    RunSeconds(19.8);
    EXPECT_FALSE(HeadCollider());
    RunSeconds(0.3);
    EXPECT_TRUE(HeadCollider());
    EXPECT_EQ(host.calls().back(), "showTip(无敌失效！)");
}

TEST_F(Offers, UnlockingEverythingNeedsAWatchedVideo) {
    StandInHost& host = StartGame(false);
    Click("UnLockLevelBt");
    // A full second is far more than the single frame a granted reward needs, so the zero below is
    // not just a late result.
    RunSeconds(1);
    EXPECT_EQ(PlayerPrefs::GetInt("ModeLock1"), 0) << "a video closed early rewards nothing";
    EXPECT_TRUE(Shown("UnLockLevelBt"));
    // The same host now lets videos run to the end, and the button must still be usable after the
    // failed try.
    host.options().watchVideos = true;
    Click("UnLockLevelBt");
    RunFrames(1);
    for (const char* key : {"ModeLock1", "ModeLock2", "LevelLock"}) EXPECT_EQ(PlayerPrefs::GetInt(key), 1) << key;
    EXPECT_FALSE(Shown("UnLockLevelBt"));
}

TEST_F(Offers, TheFoundItemTipCountsOnlyWhenTheBridgeAsks) {
    StandInHost& host = StartGame();
    // Starting from 4 tells an increment (5) from a count that begins anew (1).
    PlayerPrefs::SetInt("PropsNum", 4);
    GameObject* tips = engine().FindIncludingInactive("PropsTips");
    tips->SetActive(true);  // shown without a request: nothing happens
    EXPECT_FALSE(Shown("PropsTipPanel"));
    EXPECT_EQ(PlayerPrefs::GetInt("PropsNum"), 4);
    EXPECT_FLOAT_EQ(engine().time().timeScale, 1.0f);
    tips->SetActive(false);

    // This flag is the request. Activating the object while it is set counts the item, opens the
    // panel, informs the host and stops time.
    Constant::instance->PropsTips = true;  // the player took an item
    tips->SetActive(true);
    EXPECT_EQ(PlayerPrefs::GetInt("PropsNum"), 5);
    EXPECT_TRUE(Shown("PropsTipPanel"));
    EXPECT_EQ(TextOf("PropsNum"), "已找到5个道具");
    EXPECT_TRUE(test::HasLog("当前找到的道具数量5"));
    EXPECT_EQ(host.calls().back(), "changeState(10)");
    EXPECT_FLOAT_EQ(engine().time().timeScale, 0.0f);
    // Frames still update at time scale 0, which is how the counter can change behind the open
    // tip.
    RunFrames(1);
    EXPECT_EQ(TextOf("FoundCount"), "已找到5个道具") << "the in-game counter follows the stored count";

    Click("BtnTipClose");
    EXPECT_FALSE(Shown("PropsTipPanel"));
    EXPECT_FALSE(Constant::instance->PropsTips);
    EXPECT_FLOAT_EQ(engine().time().timeScale, 1.0f);
    tips->SetActive(false);
    tips->SetActive(true);  // the request was cleared with the close
    EXPECT_EQ(PlayerPrefs::GetInt("PropsNum"), 5);
    tips->SetActive(false);

    // A tip hidden while open (the item left the hand) closes too: the game does not stay paused.
    Constant::instance->PropsTips = true;
    tips->SetActive(true);
    EXPECT_FLOAT_EQ(engine().time().timeScale, 0.0f);
    tips->SetActive(false);
    EXPECT_FLOAT_EQ(engine().time().timeScale, 1.0f);
    EXPECT_FALSE(Constant::instance->PropsTips);
    EXPECT_FALSE(engine().FindIncludingInactive("PropsTipPanel")->activeSelf());
    // And one open when its scene goes lets the next scene run.
    Constant::instance->PropsTips = true;
    tips->SetActive(true);
    // The time scale belongs to the engine and not to the scene, so a tip that left it at 0 would
    // freeze whatever loads next.
    LoadPublisherScene(R"({"name": "Next"})", "next");
    EXPECT_FLOAT_EQ(engine().time().timeScale, 1.0f);
}

class Pulse : public PublisherFixture {
protected:
    // The values are pasted directly behind the type string, so they must be empty or start with a
    // comma.
    void LoadButton(const std::string& values) {
        LoadPublisherScene(R"({"name": "Pulse", "parent": "Canvas", "rect": {}, "components": [{"type": "ButtonScaleEff")" + values + "}]}");
    }
    float X() { return engine().Find("Pulse")->transform.localScale().x; }
};

TEST_F(Pulse, TheScaleBeatsBetweenItsBoundsWhileTheGameRuns) {
    // The controller prefab has to exist before the button loads; without it the component logs an
    // error, as the next test shows.
    WritePrefab("My/Animations/Controller/ButtonScale", R"({"objects": [{"name": "c", "animator": {"rig": "pulse"}}]})");
    LoadButton("");
    // Both start outside the expected range, so the first sample replaces them.
    float lo = 10, hi = 0;
    for (int i = 0; i < 200; ++i) {
        RunFrames(1);
        lo = std::min(lo, X());
        hi = std::max(hi, X());
    }
    // The beat has to reach 1.4 and come back to 1.0, but a frame may step past either bound by up
    // to 0.05.
    EXPECT_GE(hi, 1.4f);
    EXPECT_LE(hi, 1.45f);
    EXPECT_LE(lo, 1.0f);
    EXPECT_GE(lo, 0.95f);
    Transform& t = engine().Find("Pulse")->transform;
    EXPECT_FLOAT_EQ(t.localScale().x, t.localScale().z) << "all three axes";
    Animator* animator = engine().Find("Pulse")->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    // While the game runs the component scales the button itself, so the animator stays off. It is
    // already set to unscaled time, ready for a pause.
    EXPECT_FALSE(animator->enabled());
    EXPECT_TRUE(animator->unscaledTime);
    EXPECT_EQ(animator->rig, "pulse");

    // A pause hands the beat to the real-time controller.
    engine().SetTimeScale(0);
    RunFrames(2);
    EXPECT_TRUE(animator->enabled());
    const float paused = X();
    RunSeconds(0.4);
    EXPECT_NE(X(), paused) << "still beating over the paused game";
}

TEST_F(Pulse, BadBoundsAndAMissingControllerAreReported) {
    // The start lies above the end, so both values are dropped for 1.0 and 1.4. No controller
    // prefab is written here, which causes the second, separate error.
    LoadButton(R"(, "scaleStartValue": 2.0, "scaleEndValue": 1.5)");
    EXPECT_TRUE(test::ExpectError("缩放参数错误，请重新设置"));
    EXPECT_TRUE(test::ExpectError("no animation controller \"My/Animations/Controller/ButtonScale\""));
    ButtonScaleEff* eff = engine().Find("Pulse")->GetComponent<ButtonScaleEff>();
    EXPECT_FLOAT_EQ(eff->scaleStartValue, 1.0f);
    EXPECT_FLOAT_EQ(eff->scaleEndValue, 1.4f);
    RunSeconds(1);
    EXPECT_GT(X(), 1.0f) << "the beat goes on without the controller";
}

TEST(AdWrapper, AFailedLoadIsRetriedAfterADoublingDelayOfAtMostAMinute) {
    // The delay is two to the power of the failures, with the exponent held at 6: 5 gives 32, 6
    // gives 64, and 40 still gives 64 instead of growing out of range.
    const std::pair<int, float> cases[] = {{0, 1}, {1, 2}, {2, 4}, {5, 32}, {6, 64}, {7, 64}, {40, 64}};
    for (auto [failures, delay] : cases) EXPECT_FLOAT_EQ(max::RetryDelay(failures), delay) << failures;
}

}  // namespace
}  // namespace hush
