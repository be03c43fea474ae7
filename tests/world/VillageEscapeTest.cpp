// The village's two ways out (the canoe with the paddle, the far end of the bridge), their saves and the
// sequence they choose for the finale; the fly-in at the village's start.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "WorldFixture.h"
#include "menus/SaveLoadG.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/MeshRenderer.h"
#include "state/InfoBox.h"
#include "state/VariblesGlobal.h"
#include "world/PromoGame2.h"

namespace hush::test {
namespace {

using VG = VariblesGlobal;

// Returns the save file as one string. A file that cannot be opened gives an empty string, so a
// missing save fails the SavedHas checks instead of stopping the test.
std::string Saved() {
    std::ifstream in(SaveLoadG::FilePath());
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A plain text search that depends on the file having no space after the colon. The opening quote
// keeps a longer name with the same ending from matching.
bool SavedHas(const std::string& member, int value) {
    return Saved().find("\"" + member + "\":" + std::to_string(value)) != std::string::npos;
}

class VillageEscape : public WorldFixture {
protected:
    VillageEscape() {
        // An escape loads "final2", so a small scene of that name has to exist before any test can
        // leave the village.
        WriteScene("final2", R"({"objects": [{"name": "FinaleMarker"}]})");
        // These globals outlive a test, so an achievement won in one would otherwise count in the
        // next.
        VG::Achievement2 = VG::Achievement3 = 0;
        VG::game2_Final = 5;  // neither sequence, so the escape's choice shows
    }
    void StageCanoe() { Stage(R"({"name": "Canoe", "position": [0, 0.3, 3], "collider": {"size": [0.8, 0.5, 3]}, "components": [{"type": "canoe"}]})"); }
    // The bridge's end and a body (tagged `tag`) that walks into it.
    void StageBridge(const char* tag) {
        // The volume is 1 deep around z = 10, so its near face is at 9.5; the body starts at z =
        // 6, well clear of it.
        Stage(std::string(R"({"name": "Game2FinishMost", "position": [0, 1, 10], "mesh": {"primitive": "box"},
  "collider": {"size": [4, 2, 1], "trigger": true}, "components": [{"type": "Game2FinishMost"}]},
{"name": "Body", "tag": ")") + tag + R"(", "position": [0, 1, 6], "collider": {"shape": "capsule", "radius": 0.3, "height": 1.8},
  "rigidbody": {"isKinematic": true}})");
    }
    void WalkBodyIn() {
        // Steps of 0.5 from z = 6: at 9 the body's front is at 9.3, still outside, and at 9.5 it
        // is in. The loop must stop when the scene changes, because Body belongs to "test" and is
        // no longer there to be moved.
        for (float z = 6; z <= 10.01f && engine().activeSceneName() == "test"; z += 0.5f) {
            Get("Body").transform.SetPosition({0, 1, z});
            RunFrames(1);
        }
    }
};

TEST_F(VillageEscape, TheCanoeLeavesOnlyWithThePaddleAndWithinReach) {
    struct Case {
        const char* what;
        const char* hand;
        float distance;  // from the canoe's centre
        bool escapes;
        const char* said;
    };
    // The reach lies between 3.9 and 4.2, and it covers the message too: out of reach the canoe
    // says nothing, with or without the paddle.
    const Case cases[] = {
        {"paddle at the water's edge", "canoePaddle", 3.9f, true, ""},
        {"no paddle", "", 2.0f, false, "Need a paddle.\n I can't sail away without it."},
        {"another tool", "Knife", 2.0f, false, "Need a paddle.\n I can't sail away without it."},
        {"paddle, a step too far", "canoePaddle", 4.2f, false, ""},
        {"nothing, too far to be told", "", 4.2f, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each row, since the first one escapes and would leave its achievement and
        // level to the rows that must not.
        VG::Achievement3 = 0;
        VG::Level = 0;
        StageCanoe();
        // The player is put at the canoe's own height and x, so the distance runs along z alone:
        // 3.9 gives z = -0.9.
        MovePlayer({0, 0.3f, 3 - c.distance});
        VG::SelectObject = c.hand;
        size_t mark = Mark();
        Tap("Canoe");
        EXPECT_EQ(engine().activeSceneName(), c.escapes ? "final2" : "test");
        EXPECT_EQ(VG::Achievement3, c.escapes ? 1 : 0);
        EXPECT_EQ(VG::Level, c.escapes ? 2 : 0);
        EXPECT_EQ(Made("UI/PanelLoad", mark), c.escapes ? 1 : 0);
        EXPECT_EQ(Made("Sound/SoundComplete", mark), c.escapes ? 1 : 0);
        if (c.escapes) {
            // The constructor set 5, so a 0 here was written by the escape itself.
            EXPECT_EQ(VG::game2_Final, 0);
        } else {
            // Checked only without an escape, when the staged scene and its info box are still
            // there.
            EXPECT_EQ(InfoText(), c.said);
        }
    }
}

TEST_F(VillageEscape, TheCanoeNeverStacksItsMessageOnAShownOneAndASlowTapDoesNotCount) {
    StageCanoe();
    MovePlayer({0, 0.3f, 1});
    ASSERT_NE(ShowInfoBox("The dog is near."), nullptr);
    // From 2 away and without the paddle this tap would normally bring up the canoe's own message;
    // the one already shown has to survive it.
    Tap("Canoe");
    EXPECT_EQ(InfoText(), "The dog is near.");
    VG::SelectObject = "canoePaddle";
    // The paddle is in hand and the player in reach, so only the hold of 0.5 s can make this tap
    // fail.
    Tap("Canoe", 0.5f);
    EXPECT_EQ(engine().activeSceneName(), "test");
    EXPECT_EQ(VG::SelectObject, "canoePaddle");
}

TEST_F(VillageEscape, EitherWayOutSavesItsAchievementAndLevelTwoButNeverLowersTheLevel) {
    struct Case {
        const char* way;
        int levelBefore, levelAfter;
    };
    // Level 1 is raised to 2, while 2 and 3 stay as they are: the new level is the larger of the
    // old one and 2.
    for (Case c : {Case{"canoe", 1, 2}, Case{"canoe", 3, 3}, Case{"bridge", 2, 2}, Case{"bridge", 3, 3}}) {
        SCOPED_TRACE(std::string(c.way) + " from level " + std::to_string(c.levelBefore));
        VG::Level = c.levelBefore;
        VG::Achievement2 = VG::Achievement3 = 0;
        const bool canoe = std::string(c.way) == "canoe";
        if (canoe) {
            StageCanoe();
            MovePlayer({0, 0.3f, 1});
            VG::SelectObject = "canoePaddle";
            Tap("Canoe");
        } else {
            StageBridge("Player");
            WalkBodyIn();
        }
        // The escape has to have happened before the globals and the file mean anything, so a
        // failure ends the test here.
        ASSERT_EQ(engine().activeSceneName(), "final2");
        EXPECT_EQ(VG::Level, c.levelAfter);
        EXPECT_EQ(VG::game2_Final, canoe ? 0 : 1);
        EXPECT_EQ(VG::Achievement3, canoe ? 1 : 0);
        EXPECT_EQ(VG::Achievement2, canoe ? 0 : 1);
        // The file is checked apart from the globals, as an escape that set them without saving
        // would pass the lines above.
        EXPECT_TRUE(SavedHas("Level", c.levelAfter)) << Saved();
        EXPECT_TRUE(SavedHas(canoe ? "Achievement3" : "Achievement2", 1)) << Saved();
    }
}

TEST_F(VillageEscape, TheBridgeAfterAnEarlierCanoeEscapeChoosesTheWalkAndKeepsBothAchievements) {
    StageCanoe();
    MovePlayer({0, 0.3f, 1});
    VG::SelectObject = "canoePaddle";
    Tap("Canoe");
    // Confirms the canoe's choice of 0 first, so that the 1 at the end is known to be the bridge
    // overwriting it.
    ASSERT_EQ(VG::game2_Final, 0);
    // Staging loads the "test" scene again after the finale, and Achievement3 is deliberately not
    // cleared, so the second save must carry both.
    StageBridge("Player");
    WalkBodyIn();
    EXPECT_EQ(engine().activeSceneName(), "final2");
    EXPECT_EQ(VG::game2_Final, 1);
    EXPECT_TRUE(SavedHas("Achievement2", 1) && SavedHas("Achievement3", 1)) << Saved();
}

TEST_F(VillageEscape, OnlyThePlayersBodyEscapesOverTheBridgeAndTheVolumeIsInvisible) {
    // "PlayerHead" is in the list because it begins with "Player": the tag has to match as a
    // whole.
    for (const char* tag : {"Bot", "Untagged", "bullet", "PlayerHead"}) {
        SCOPED_TRACE(tag);
        StageBridge(tag);
        // The scene gives the volume a box mesh, so its renderer exists and has to be switched off
        // by the time the scene is staged.
        EXPECT_FALSE(Get("Game2FinishMost").GetComponent<MeshRenderer>()->enabled());
        size_t mark = Mark();
        // Without an escape the walk runs all nine positions and ends at z = 10, in the middle of
        // the volume.
        WalkBodyIn();
        EXPECT_EQ(engine().activeSceneName(), "test");
        EXPECT_EQ(VG::game2_Final, 5);
        EXPECT_EQ(VG::Achievement2, 0);
        EXPECT_EQ(Made("UI/PanelLoad", mark), 0);
    }
}

TEST_F(VillageEscape, TheBridgeEndEscapesOnceThoughTwoPlayerBodiesReachItInOneFrame) {
    StageBridge("Player");
    // This load replaces the scene staged above with one that has two player bodies, at x = -1 and
    // 1, both within the volume's width of 4.
    LoadScene(R"({"objects": [
  {"name": "FPSController", "tag": "Player", "position": [0, 0.9, 0]},
  {"name": "Canvas", "canvas": {}},
  {"name": "Game2FinishMost", "position": [0, 1, 10], "collider": {"size": [4, 2, 1], "trigger": true}, "components": [{"type": "Game2FinishMost"}]},
  {"name": "Body", "tag": "Player", "position": [-1, 1, 6], "collider": {"shape": "capsule", "radius": 0.3, "height": 1.8}, "rigidbody": {"isKinematic": true}},
  {"name": "Body2", "tag": "Player", "position": [1, 1, 6], "collider": {"shape": "capsule", "radius": 0.3, "height": 1.8}, "rigidbody": {"isKinematic": true}}
]})", "test");
    RunFrames(1);
    size_t mark = Mark();
    // Both bodies are moved before the single frame runs, so both entries fall into the same
    // frame; walking them in one after the other would not test this.
    Get("Body").transform.SetPosition({-1, 1, 10});
    Get("Body2").transform.SetPosition({1, 1, 10});
    RunFrames(1);
    EXPECT_EQ(engine().activeSceneName(), "final2");
    EXPECT_EQ(Made("UI/PanelLoad", mark), 1);
    EXPECT_EQ(Made("Sound/SoundComplete", mark), 1);
}

class FlyIn : public WorldFixture {
protected:
    FlyIn() {
        Stage(R"({"name": "PanelBlock", "parent": "Canvas", "rect": {}, "image": {"color": [0, 0, 0, 0]}},
{"name": "PromoSphere", "position": [30, 2, 0]},
{"name": "FlyInCamera", "position": [0, 2, 0], "audio": {"clip": "wind", "loop": true, "volume": 1},
  "components": [{"type": "PromoGame2"}]})");
    }
    // The reference points into the fly-in camera, which is destroyed about 17 s in, so it must
    // not be used after that.
    PromoGame2& Promo() { return *Get("FlyInCamera").GetComponent<PromoGame2>(); }
};

TEST_F(FlyIn, TheHuntersWaitUntilItsLastSecondThenTheBlockerAndTheFlyInGo) {
    PromoGame2& promo = Promo();
    EXPECT_TRUE(VG::PauseGame);
    // The sphere lies straight along +x from the camera, which is a yaw of 90.
    EXPECT_NEAR(promo.Yrot, 90, 1e-4f);
    // Stops 0.1 s short of the 16 s mark, and the next 0.2 s crosses it, so the release of the
    // hunters is pinned between 15.9 and 16.1 s.
    RunSeconds(15.9);
    EXPECT_TRUE(VG::PauseGame);
    EXPECT_FLOAT_EQ(Get("FlyInCamera").GetComponent<AudioSource>()->volume, 1);
    EXPECT_NE(engine().Find("PanelBlock"), nullptr);
    RunSeconds(0.2);
    EXPECT_FALSE(VG::PauseGame);
    EXPECT_LT(Get("FlyInCamera").GetComponent<AudioSource>()->volume, 0.95f);  // fading out
    EXPECT_NE(engine().Find("FlyInCamera"), nullptr);
    // 17.1 s in total: the last second, with its fading sound, is over and both objects are gone.
    RunSeconds(1.0);
    EXPECT_EQ(engine().Find("FlyInCamera"), nullptr);
    EXPECT_EQ(engine().Find("PanelBlock"), nullptr);
    EXPECT_FALSE(VG::PauseGame);
}

TEST_F(FlyIn, ALevelStartThatClearsThePauseAfterItDoesNotLetTheHuntersGo) {
    VG::PauseGame = false;  // the level start's reset, run after the fly-in's scene start
    RunFrames(1);
    // The pause came back within one frame, so the fly-in has to keep setting it while it runs;
    // setting it once at its start would not be enough.
    EXPECT_TRUE(VG::PauseGame);
    RunSeconds(16.1);
    EXPECT_FALSE(VG::PauseGame);
}

// Built on WorldFixture and not on FlyIn, whose constructor would already stage a scene with the
// sphere in it.
TEST_F(WorldFixture, AFlyInWithoutItsSphereSaysSoAndStillHandsTheViewBack) {
    Stage(R"({"name": "PanelBlock", "parent": "Canvas", "rect": {}, "image": {"color": [0, 0, 0, 0]}},
{"name": "FlyInCamera", "position": [0, 2, 0], "components": [{"type": "PromoGame2"}]})");
    EXPECT_TRUE(ExpectError("'PromoSphere' not found (from 'FlyInCamera')"));
    // The same 17.1 s as a complete fly-in: the missing sphere must not keep the blocker or the
    // pause in place.
    RunSeconds(17.1);
    EXPECT_EQ(engine().Find("FlyInCamera"), nullptr);
    EXPECT_EQ(engine().Find("PanelBlock"), nullptr);
    EXPECT_FALSE(VG::PauseGame);
}

TEST_F(FlyIn, ItSinksGlidesAndSlowsThenLiftsTheSphereWhileWatchingIt) {
    PromoGame2& promo = Promo();
    GameObject& camera = Get("FlyInCamera");
    const Vector3 start = camera.transform.position();
    EXPECT_NEAR(start.y, 5, 0.02f);  // raised by 3 m over its place (one frame of sinking ago)
    RunSeconds(2);
    // 1.8 m lost in 2 s is a sinking speed of 0.9 m/s. From 5 m down to 1.8 m that takes about 3.6
    // s, so the first phase is over at the 4.05 s checked next.
    EXPECT_NEAR(camera.transform.position().y, 5 - 1.8f, 0.05f);
    EXPECT_NEAR(camera.transform.position().x, 10, 0.1f);  // 5 m/s along x
    RunSeconds(2.05);
    EXPECT_EQ(promo.State1, 1);
    // Sinking stopped at 1.8 m; the second phase slows the glide to 1 m/s and drifts forward on z.
    EXPECT_NEAR(camera.transform.position().y, 1.8f, 0.05f);
    RunSeconds(6.0);
    EXPECT_EQ(promo.State2, 1);
    EXPECT_NEAR(promo.SpeedX, 1, 0.02f);
    EXPECT_NEAR(camera.transform.position().z, 4.0f, 0.1f);  // 0.9 m/s for the 4.4 s of slowing
    // The camera climbs again while it slows down, 1.2 m above the height where the sinking
    // stopped.
    EXPECT_NEAR(camera.transform.position().y, 1.8f + 1.2f, 0.06f);
    const float sphere = Get("PromoSphere").transform.position().y;
    RunSeconds(2);
    // Measured from the height read just before these 2 s, so the sphere rises at 1.5 m/s.
    EXPECT_NEAR(Get("PromoSphere").transform.position().y, sphere + 3, 0.05f);
    const Vector3 toSphere = (Get("PromoSphere").transform.position() - camera.transform.position()).normalized();
    // Both vectors have length 1, so the dot product is the cosine of the angle between them;
    // 0.999 allows about 2.5 degrees off the sphere.
    EXPECT_GT(Vector3::Dot(camera.transform.forward(), toSphere), 0.999f);
}

}  // namespace
}  // namespace hush::test
