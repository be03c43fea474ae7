// The shipped game scenes with the player's rig, controls and (in "game") the house: they load with every
// class registered, the level start scatters the items onto the house's markers, and the player is ready.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "main/GameSetup.h"
#include "menus/MenusBehaviours.h"
#include "platform/anim/Animator.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/physics/Physics.h"
#include "player/HeldItems.h"
#include "player/MeHuman.h"
#include "state/DisplayText.h"
#include "state/VariblesGlobal.h"

namespace hush {
namespace {

namespace fs = std::filesystem;
using VG = VariblesGlobal;

class Scenes {
protected:
    Scenes() {
        std::random_device rd;
        dataDir_ = fs::temp_directory_path() / ("hush-player-scenes-" + std::to_string(rd()));
        Application::SetDataDir(dataDir_);
        // The shipped scenes hold every folder's classes (the hunters, the world), not only the player's.
        RegisterAllClasses();
        LaunchOptions headless;
        headless.headless = true;
        InstallSystems(*engine_, headless);
    }
    ~Scenes() {
        engine_.reset();
        fs::remove_all(dataDir_);
    }
    fs::path dataDir_;
    std::unique_ptr<Engine> engine_ = std::make_unique<Engine>();
};

class ShippedScene : public Scenes, public testing::TestWithParam<const char*> {};
class ShippedHouse : public Scenes, public testing::Test {};

TEST_P(ShippedScene, TheRigAndTheControlsAreReady) {
    Engine& e = *engine_;
    VG::GameMode = 1;
    ASSERT_TRUE(e.LoadSceneNow(GetParam()).ok());
    e.RunFrames(2);
    GameObject* player = e.Find("FPSController");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->tag, "Player");
    for (const char* name : {"FirstPersonCharacter", "BulletPos", "FPSimpulse", "Fixed Joystick", "TouchField",
                             "JoyButton", "icoDownUp", "IcoDown", "IcoSkullText", "IcoSetup"})
        EXPECT_NE(e.Find(name), nullptr) << name;
    for (const char* hidden : {"FPSHand2", "FPS_saw", "FPS_meat", "IcoDropDown", "IcoShoot", "IcoBullet", "CanvasBlood", "IcoUp"}) {
        GameObject* o = e.FindIncludingInactive(hidden);
        ASSERT_NE(o, nullptr) << hidden;
        EXPECT_FALSE(o->activeInHierarchy()) << hidden;
    }
    EXPECT_NE(e.FindIncludingInactive("PropsTips"), nullptr);
    // The rig has a hidden model under the hand for every item of the table, and the player holds it by it.
    auto* me = player->GetComponent<MeHuman>();
    ASSERT_NE(me, nullptr);
    const ClassInfo* cls = me->classInfo();
    for (const HeldItem& item : kHeldItems) {
        GameObject* hand = e.FindIncludingInactive(item.handName);
        ASSERT_NE(hand, nullptr) << item.handName;
        EXPECT_TRUE(hand->transform.IsChildOf(e.FindIncludingInactive("FPSHand2")->transform)) << item.handName;
        EXPECT_EQ(std::get<GameObject*>(cls->FindField(item.handName)->get(me)), hand) << item.name;
    }
}

INSTANTIATE_TEST_SUITE_P(HouseAndVillage, ShippedScene, testing::Values("game", "game2"));

TEST_F(ShippedHouse, TheLevelStartScattersTheItemsOverTheHouseAndWritesTheCodeOnTheNote) {
    Engine& e = *engine_;
    ASSERT_TRUE(e.LoadSceneNow("game").ok());
    e.RunFrames(1);
    for (const char* tag : {"GreenKey", "RedKey", "SpawnScrewdriver", "Kusachki", "SpawnWheel"})
        EXPECT_TRUE(e.FindAllWithTag(tag).empty()) << tag;
    ASSERT_NE(e.Find("textcode"), nullptr);
    EXPECT_EQ(DisplayedText(*e.Find("textcode")), VG::CODEnumberGenerate);
    // Every item of the house is in the house's walls.
    for (const char* item : {"gm_KeyGreen", "gm_KeyRed", "gm_screwdriver", "gm_kusachki", "gm_wheel1", "gm_wheel2",
                             "gm_Saw", "gm_axe", "gm_knife", "gm_wrench01", "gm_crowbar", "gm_jerrycan", "gm_keycar",
                             "gm_tabcode", "gm_molotok"}) {
        GameObject* o = e.Find(item);
        ASSERT_NE(o, nullptr) << item;
        Vector3 p = o->transform.position();
        EXPECT_TRUE(p.x > -100 && p.x < -70 && p.z > -102 && p.z < -80 && p.y > -3.2f && p.y < 6.4f) << item;
    }
    Vector3 p = e.Find("FPSController")->transform.position();
    EXPECT_GT(p.y, 3.0f);  // the bedroom is upstairs
}

TEST_F(ShippedHouse, TheDefaultMaskFindsThePlayersHeadAndLooksPastTheBody) {
    Engine& e = *engine_;
    ASSERT_TRUE(e.LoadSceneNow("game").ok());
    e.RunFrames(2);
    GameObject* player = e.Find("FPSController");
    ASSERT_NE(player, nullptr);
    // Eyes 1.5 m in front of the player, above the head (a hunter close by) and level with it.
    const Vector3 P = player->transform.position();
    const Vector3 head = P + Vector3{0, 0.8f, 0};
    for (float eyeHeight : {1.7f, 0.8f}) {
        SCOPED_TRACE(eyeHeight);
        const Vector3 eyes = P + player->transform.forward() * 1.5f + Vector3{0, eyeHeight, 0};
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(eyes, (head - eyes).normalized(), hit, Physics::Infinity));
        EXPECT_TRUE(hit.object->CompareTag("PlayerHead")) << hit.object->name;
    }
    // The body itself is not a target: a ray at its middle passes through to whatever stands behind.
    const Vector3 middle = P + player->transform.forward() * 1.5f + Vector3{0, 0.3f, 0};
    RaycastHit hit;
    if (Physics::Raycast(middle, (P + Vector3{0, 0.3f, 0} - middle).normalized(), hit, Physics::Infinity)) {
        EXPECT_NE(hit.object, player);
        EXPECT_GT(hit.distance, 1.5f);
    }
    ASSERT_TRUE(Physics::Raycast(middle, (P + Vector3{0, 0.3f, 0} - middle).normalized(), hit, Physics::Infinity,
                                 Physics::AllLayers));
    EXPECT_EQ(hit.object, player);
}

}  // namespace
}  // namespace hush
