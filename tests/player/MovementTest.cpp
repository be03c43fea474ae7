// Walking and looking: the speed table, the joystick, the look drag and its limits, falling and footsteps.
#include <cmath>

#include "PlayerFixture.h"
#include "platform/ui/DragField.h"
#include "platform/ui/Joystick.h"
#include "player/FirstPersonController.h"
#include "publisher/Constant.h"
#include "publisher/StandInHost.h"
#include "state/VariblesGlobal.h"

namespace hush::test {
namespace {

using VG = VariblesGlobal;

// Adds to the rig a few helpers that act through the joystick and touch field and then read the
// transforms. The default start puts the body's centre at 0.9, half its height of 1.8, so the feet
// meet the floor's top at y = 0.
class Movement : public PlayerFixture {
protected:
    void SetUp() override {
        LoadRig();
        RunFrames(5);  // settle on the floor
    }
    FirstPersonController& Controller() { return *Player().GetComponent<FirstPersonController>(); }
    ui::Joystick& Stick() { return *Get("Fixed Joystick").GetComponent<ui::Joystick>(); }
    // Runs frames after injecting the drag, so the look scripts have turned the rig before a test
    // reads an angle.
    void Drag(Vector2 screenPixels) {
        Get("TouchField").GetComponent<ui::DragField>()->InjectDrag(screenPixels);
        RunFrames(4);
    }
    float Pitch() {
        // Camera tilt in degrees, positive looking up.
        Vector3 f = Get("FirstPersonCharacter").transform.forward();
        // The clamp matters when rounding leaves f.y just above 1, where asin would return NaN. A
        // forward y of 0.5 gives 30 degrees.
        return std::asin(std::clamp(f.y, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    float Yaw() { return Player().transform.eulerAngles().y; }
    // Measures the straight line from start to end and leaves y out, so a fall does not count as
    // walking. The stick is released afterwards, so the next measurement starts without input.
    float HorizontalDistanceIn(float seconds, Vector2 stick) {
        Vector3 start = Player().transform.position();
        Stick().SetInput(stick);
        RunSeconds(seconds);
        Stick().SetInput({});
        Vector3 d = Player().transform.position() - start;
        return std::sqrt(d.x * d.x + d.z * d.z);
    }
};

TEST_F(Movement, SpeedFollowsPostureDrinkAndReward) {
    struct Case {
        bool standing;
        float energy;
        float runSpeed;  // 8 while the speed reward lasts
        float expected;
    };
    // Standing adds the drink's 2 to the run speed, 4 + 2 = 6. Crouched rows stay at 2 or 3
    // whatever the reward: with the drink, run speeds 4 and 8 both give 3.
    const Case cases[] = {{true, 0, 4, 4},  {true, 2, 4, 6}, {true, 0, 8, 8}, {true, 2, 8, 10},
                          {false, 0, 4, 2}, {false, 2, 4, 3}, {false, 2, 8, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.standing << " " << c.energy << " " << c.runSpeed);
        VG::PositionUP = c.standing;
        VG::BankaEnergyTime = c.energy > 0 ? 30.0f : 0.0f;  // the player script sets EnergySpeed from it
        Controller().RunSpeed = c.runSpeed;
        // With two frames, an EnergySpeed set during the first is seen by the controller in the
        // second, whichever script runs first.
        RunFrames(2);
        EXPECT_FLOAT_EQ(Controller().m_RunSpeed, c.expected);
    }
}

TEST_F(Movement, AnyDeflectionOfTheJoystickWalksAtFullSpeedAlongTheBody) {
    VG::PositionUP = true;
    // At the fixture's sensitivity of 0.4, 225 pixels make 90 degrees.
    Drag({225, 0});  // turn to face +x
    Vector3 start = Player().transform.position();
    float half = HorizontalDistanceIn(1.0f, {0, 0.5f});
    EXPECT_NEAR(half, 4.0f, 0.25f);
    // Checked before the second walk, so the distance along x comes from the half deflection
    // alone.
    EXPECT_GT(Player().transform.position().x - start.x, 3.5f);  // forward is +x after the turn
    float full = HorizontalDistanceIn(1.0f, {0, 1});
    EXPECT_NEAR(full, half, 0.2f);
}

TEST_F(Movement, HidingFreezesTheJoystickButNotTheLook) {
    VG::PositionUP = true;
    VG::PlayerHide = 1;
    EXPECT_LT(HorizontalDistanceIn(0.5f, {1, 0}), 0.01f);
    float before = Yaw();
    Drag({50, 0});
    // Adding 360 before fmod handles a turn across zero: from 350 to 10 the difference is -340,
    // which becomes 20.
    EXPECT_NEAR(std::fmod(Yaw() - before + 360.0f, 360.0f), 20.0f, 0.01f);
}

TEST_F(Movement, AHundredPixelDragAtDefaultSensitivityTurnsFortyDegrees) {
    float before = Yaw();
    Drag({100, 0});
    EXPECT_NEAR(std::fmod(Yaw() - before + 360.0f, 360.0f), 40.0f, 0.01f);
    Drag({0, -50});  // screen y grows downwards: this drags up, which looks up
    EXPECT_NEAR(Pitch(), 20.0f, 0.01f);
}

TEST_F(Movement, TheCameraNeverTiltsPastStraightUpOrDown) {
    // Asks for 800 degrees, far past the limit; the next drag then pushes on against it.
    Drag({0, -2000});
    // The tolerance is wider here because asin is steep near 1: one float step below 1 already
    // reads about 0.02 degrees off.
    EXPECT_NEAR(Pitch(), 90.0f, 0.05f);
    Drag({0, -300});
    EXPECT_NEAR(Pitch(), 90.0f, 0.05f);
    Drag({0, 5000});
    EXPECT_NEAR(Pitch(), -90.0f, 0.05f);
}

TEST_F(Movement, ATurnGivenByOtherCodeIsKeptAndTheLookGoesOnFromIt) {
    Player().transform.SetEulerAngles({0, 45, 0});  // e.g. put back at a spawn point
    // These frames give the look code the chance to write back a yaw of its own, which would undo
    // the turn.
    RunFrames(3);
    EXPECT_NEAR(Yaw(), 45.0f, 0.01f);
    Drag({25, 0});
    EXPECT_NEAR(Yaw(), 55.0f, 0.01f);
}

TEST_F(Movement, LookIsIgnoredWhileMouseLookIsOff) {
    VG::MouseLookControll = false;
    // Both rotations are kept because the drag has a sideways and an upward part, and either could
    // leak through.
    Quaternion body = Player().transform.rotation();
    Quaternion eyes = Get("FirstPersonCharacter").transform.rotation();
    Drag({120, -80});
    EXPECT_NEAR(Quaternion::Angle(body, Player().transform.rotation()), 0.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(eyes, Get("FirstPersonCharacter").transform.rotation()), 0.0f, 1e-3f);
}

TEST_F(Movement, FootstepsNeverRepeatTheSoundBefore) {
    VG::PositionUP = true;
    Controller().m_StepInterval = 1.0f;
    std::vector<std::string> steps;
    Stick().SetInput({0, 1});
    for (int i = 0; i < 240; ++i) {
        int before = Controller().footsteps();
        RunFrames(1);
        // The count tells that a step happened; the name alone could not reveal a repeated sound.
        if (Controller().footsteps() != before) steps.push_back(Controller().lastFootstep());
    }
    ASSERT_GE(steps.size(), 5u);
    for (size_t i = 1; i < steps.size(); ++i) EXPECT_NE(steps[i], steps[i - 1]) << i;
}

TEST_F(Movement, WalkingOffAnEdgeFallsAndLandsWithTheLandingBob) {
    // The ledge's top is at 1.5 + 0.5 = 2, so a centre at 2.9 stands on it. Its edge is 1 unit
    // ahead, and half a second at speed 4 covers about 2.
    LoadRig(R"({"name": "Ledge", "position": [0, 1.5, 0], "collider": {"size": [2, 1, 2]}})", {0, 2.9f, 0});
    RunSeconds(0.5);
    // The player must be at rest first, or settling on the ledge could be counted as the landing
    // under test.
    ASSERT_TRUE(Controller().m_PreviouslyGrounded);
    VG::PositionUP = true;
    int landings = Controller().landings();
    float eyes = Get("FirstPersonCharacter").transform.localPosition().y;
    Stick().SetInput({0, 1});
    RunSeconds(0.5);
    Stick().SetInput({});
    float lowest = eyes;
    for (int i = 0; i < 90; ++i) {
        RunFrames(1);
        // The dip is short, so the height is sampled on each frame and the minimum kept.
        lowest = std::min(lowest, Get("FirstPersonCharacter").transform.localPosition().y);
    }
    EXPECT_NEAR(Player().transform.position().y, 0.9f, 0.1f);
    EXPECT_EQ(Controller().landings(), landings + 1);
    EXPECT_LT(lowest, eyes - 0.05f);  // the camera dipped on landing
    EXPECT_NEAR(Get("FirstPersonCharacter").transform.localPosition().y, eyes, 1e-3f);
    EXPECT_FALSE(Controller().m_Jumping);
}

TEST_F(Movement, TheSpeedRewardLastsThirtySecondsFromTheFirstReward) {
    Controller().OnLiftingSpeedReward();  // the test bridge grants the video at once
    EXPECT_FLOAT_EQ(Controller().RunSpeed, 8.0f);
    RunSeconds(20);
    Controller().OnLiftingSpeedReward();
    // Now at 29.8 s after the first reward; the next step passes 30 s, and the last one passes 50
    // s, when a timer of the second reward would end.
    RunSeconds(9.8);
    EXPECT_FLOAT_EQ(Controller().RunSpeed, 8.0f);
    RunSeconds(0.3);
    EXPECT_FLOAT_EQ(Controller().RunSpeed, 4.0f);  // the first reward's timer, not the second's
    RunSeconds(20);
    EXPECT_FLOAT_EQ(Controller().RunSpeed, 4.0f);
}

TEST_F(Movement, ASpeedRewardAnsweredAfterTheSceneIsGoneChangesNothing) {
    Constant* bridge = Constant::instance.get();
    // The bridge has to survive the load, because it holds the reward action registered by the
    // controller that goes away.
    engine().DontDestroyOnLoad(&bridge->gameObject());
    // In test mode the reward would be granted at once, before the scene changes.
    bridge->isTest = false;
    HostOptions slow;
    slow.watchVideos = false;  // the answer comes later, from outside
    SetHostActivity(std::make_unique<StandInHost>(slow));
    Controller().OnLiftingSpeedReward();
    LoadScene(R"({"objects": [{"name": "Floor", "collider": {"size": [10, 1, 10]}}]})", "after");
    ASSERT_EQ(Constant::instance, bridge);
    // Plays the late answer by hand: the stored action runs although its controller's scene has
    // been replaced.
    bridge->RunRewardEvent();
    RunFrames(2);
    SetHostActivity(nullptr);
    EXPECT_FALSE(HasLog("Invoke"));
}

}  // namespace
}  // namespace hush::test
