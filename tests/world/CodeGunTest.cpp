// The keypad of the code door, and the stun gun from its two parts to a shot that hits.
#include "WorldFixture.h"
#include "platform/core/Registry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "state/DisplayText.h"
#include "state/VariblesGlobal.h"
#include "world/CODE.h"
#include "world/DoorCode.h"
#include "world/warbench.h"

namespace hush::test {
namespace {

using VG = VariblesGlobal;

class Keypad : public WorldFixture {
protected:
    // The player stands one unit from the keypad, within reach of its keys.
    Keypad() { Stage(R"({"name": "Keypad", "prefab": "World/Keypad", "position": [1, 1, 0]})", {0, 1, 0}); }
    // Each digit is a separate short tap on the object named CODE plus that digit. The 0.1 seconds
    // must stay well under the 0.4 at which a release no longer types.
    void Type(const std::string& digits) {
        for (char d : digits) Tap(std::string("CODE") + d, 0.1f);
    }
    bool Lit(const char* lamp) { return Get(lamp).GetComponent<MeshRenderer>()->enabled(); }
};

// The entry is a sliding window of four digits, compared after each key. With the code 4711,
// typing 94711 passes 9471 and then opens at 4711; 47124711 slides through 4712, 7124, 1247 and
// 2471 before it matches.
TEST_F(Keypad, TheLastFourDigitsTypedDecide) {
    struct Case {
        const char* typed;
        const char* window;
        const char* lock;
    };
    const Case cases[] = {
        {"9471", "9471", "CLOSE"}, {"94711", "4711", "OPEN"}, {"47124711", "4711", "OPEN"},
        {"12345", "2345", "CLOSE"}, {"4", "4", "CLOSE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // These globals survive a new stage, so each case sets them by hand, and does so before
        // staging because the lamps are checked straight after it.
        VG::CODEnumber.clear();
        VG::CODEnumberGenerateOpen = "CLOSE";
        VG::CODEnumberGenerate = "4711";
        Stage(R"({"name": "Keypad", "prefab": "World/Keypad", "position": [1, 1, 0]})", {0, 1, 0});
        EXPECT_TRUE(Lit("CodeColorRed"));
        EXPECT_FALSE(Lit("CodeColorGreen"));
        size_t mark = Mark();
        Type(c.typed);
        EXPECT_EQ(VG::CODEnumber, c.window);
        EXPECT_EQ(VG::CODEnumberGenerateOpen, c.lock);
        const bool open = std::string(c.lock) == "OPEN";
        EXPECT_EQ(Lit("CodeColorGreen"), open);
        EXPECT_EQ(Lit("CodeColorRed"), !open);
        // One beep for each key, whether or not the entry matches; the opening sound comes once,
        // with the completing key.
        EXPECT_EQ(Made("Sound/soundBeep", mark), static_cast<int>(std::string(c.typed).size()));
        EXPECT_EQ(Made("Sound/openCode", mark), open ? 1 : 0);
    }
}

TEST_F(Keypad, AKeyPushesInAndALateReleaseSpringsItBackWithoutTyping) {
    GameObject& key = Get("CODE5");
    const float rest = key.transform.position().x;
    Press("CODE5");
    // Pressing moves the key 0.015 along +x, away from the player.
    EXPECT_NEAR(key.transform.position().x, rest + 0.015f, 1e-5f);
    size_t mark = Mark();
    // Held this long, the release returns the key to its place but enters no digit.
    Hold(0.4f);
    Release("CODE5");
    EXPECT_NEAR(key.transform.position().x, rest, 1e-5f);
    EXPECT_EQ(VG::CODEnumber, "");
    EXPECT_EQ(Made("Sound/soundBeep", mark), 0);
    // From beyond reach nothing moves and nothing sounds.
    MovePlayer({-3, 1, 0});
    Tap("CODE5");
    EXPECT_NEAR(key.transform.position().x, rest, 1e-5f);
    EXPECT_EQ(Made("Sound/soundBeep", mark), 0);
}

TEST_F(Keypad, AfterTheCodeTheCompletingKeyOnlyBeepsAndOthersStillType) {
    Type("4711");
    ASSERT_EQ(VG::CODEnumberGenerateOpen, "OPEN");
    // The code ended in 1, so the key CODE1 is the one that carries the completed state.
    EXPECT_TRUE(Get("CODE1").GetComponent<CODE>()->ActivateCode);
    size_t mark = Mark();
    Type("1");
    // A typed 1 would have pushed the window on to 7111; it stays as it was although the key
    // beeps.
    EXPECT_EQ(VG::CODEnumber, "4711");
    EXPECT_EQ(Made("Sound/soundBeep", mark), 1);
    VG::CODEnumberGenerate = "7114";  // a window that matches again through another key
    // CODE4 did not complete the first code, so it still types: 4711 becomes 7114, which matches
    // and sounds the opening again.
    Type("4");
    EXPECT_EQ(VG::CODEnumber, "7114");
    EXPECT_EQ(Made("Sound/openCode", mark), 1);
}

TEST_F(Keypad, BrokenSceneValuesAreRefusedAtLoadNamingObjectAndField) {
    struct Case {
        const char* component;
        const char* field;
    };
    // NameB must be present and two characters are refused; a door with Lock set must also name
    // its key.
    const Case cases[] = {
        {R"({"type": "CODE", "NameB": "12"})", "NameB"},
        {R"({"type": "CODE"})", "NameB"},
        {R"({"type": "Door", "Lock": true})", "LockNameKey"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        WriteScene("bad", std::string(R"({"objects": [{"name": "Broken", "components": [)") + c.component + "]}]}");
        Result<void> r = engine().LoadSceneNow("bad");
        ASSERT_FALSE(r.ok());
        EXPECT_NE(r.error().find("Broken"), std::string::npos) << r.error();
        EXPECT_NE(r.error().find(c.field), std::string::npos) << r.error();
    }
}

class NewGame : public WorldFixture {};

// The leftovers are put in place first, then a scene named "game" is staged. The name matters:
// loading it is what starts a new game and resets these values.
TEST_F(NewGame, AnEarlierGamesLockPartsAndCutCableDoNotCarryOver) {
    VG::CODEnumber = "4711";
    VG::CODEnumberGenerateOpen = "OPEN";
    VG::PartPistol = 2;
    VG::Camera01 = 1;
    Stage(R"({"name": "DoorCode", "prefab": "World/Door", "position": [2, 0, 0], "components": [{"type": "DoorCode"}]},
             {"name": "Workbench", "prefab": "World/Workbench", "position": [0, 0, 2]},
             {"name": "RedCabel", "prefab": "World/Cable", "position": [-2, 0, 0]})",
          {0, 0, 0}, "game");
    EXPECT_EQ(VG::CODEnumber, "");
    EXPECT_EQ(VG::CODEnumberGenerateOpen, "CLOSE");
    EXPECT_EQ(VG::PartPistol, 0);
    EXPECT_EQ(VG::Camera01, 0);
    Tap("DoorCode");
    // With the lock back at CLOSE, a tap leaves the door shut, so the reset reaches behaviour and
    // not just the globals.
    EXPECT_FALSE(Get("DoorCode").GetComponent<DoorCode>()->Open);
}

class StunGun : public WorldFixture {
protected:
    // Two parts, the workbench with its gun, two charges, the shoot button and the view with its muzzle.
    void StageGun() {
        Stage(R"({"name": "PartPistol1", "prefab": "World/GunPart", "position": [1, 0, 0]},
                 {"name": "PartPistol2", "prefab": "World/GunPart", "position": [-1, 0, 0]},
                 {"name": "Workbench", "prefab": "World/Workbench", "position": [2.5, 0, 1]},
                 {"name": "Battery1", "prefab": "World/Battery", "position": [0, 0, -1]},
                 {"name": "Battery2", "prefab": "World/Battery", "position": [0, 0, -1.5]},
                 {"name": "FirstPersonCharacter", "position": [0, 0.8, 0], "children": [{"name": "BulletPos", "position": [0, 0, 0.7]}]},
                 {"name": "IcoShoot", "parent": "Canvas", "rect": {}, "image": {}, "button": {"onClick": ["IcoShoot/IcoShoot/Shoot"]}, "components": [{"type": "IcoShoot"}]},
                 {"name": "IcoBulletText", "parent": "Canvas", "rect": {}, "text": {"text": "0"}})",
              {0, 0, 0});
    }
    // Runs the action by name on the component, without a pointer press. It relies on IcoShoot
    // being the last component of its object, and the extra frame lets the shot take effect before
    // anything is checked.
    void Shoot() {
        GameObject& button = Get("IcoShoot");
        const ClassInfo* cls = Registry::Instance().Find("IcoShoot");
        CallAction(*cls->FindAction("Shoot"), button.components().back().get(), "");
        RunFrames(1);
    }
    // The question mark stands for no displayed text and cannot equal an expected number.
    std::string Counter() { return DisplayedText(Get("IcoBulletText")).value_or("?"); }
};

TEST_F(StunGun, TwoPartsMakeTheGunAppearOnTheBenchOnce) {
    StageGun();
    GameObject& gun = Get("gm_Pistol");
    warbench* bench = Get("Workbench").GetComponent<warbench>();
    EXPECT_LT(gun.transform.position().y, -90);  // parked below the level
    Tap("Workbench");
    EXPECT_EQ(InfoText(), "Find two parts of the gun and assemble them on the workbench.");
    // A message still on screen would keep the next one from showing, as the second gun part
    // demonstrates below.
    ClearInfoBox();
    Tap("PartPistol1");
    EXPECT_EQ(VG::PartPistol, 1);
    EXPECT_EQ(InfoText(), "You found the first part of the stun gun.");
    Tap("PartPistol2");  // a message is still up: counted, but not said
    EXPECT_EQ(VG::PartPistol, 2);
    EXPECT_EQ(InfoText(), "You found the first part of the stun gun.");
    EXPECT_EQ(engine().Find("PartPistol2"), nullptr);
    size_t mark = Mark();
    Tap("Workbench");
    EXPECT_EQ(bench->State, 1);
    // The small tolerance is there because the gun is already settling under physics when the
    // tap's frames have run.
    EXPECT_LT(Vector3::Distance(gun.transform.position(), bench->PosPistol), 0.02f);  // back, settling on the bench
    EXPECT_EQ(Made("Sound/metalhit", mark), 1);
    RunSeconds(1);  // it lies on the bench, it does not fall through it
    EXPECT_GT(gun.transform.position().y, 0.05f);
    Tap("Workbench");
    // The count stays at 1, so a second tap does not bring the gun out again.
    EXPECT_EQ(Made("Sound/metalhit", mark), 1);
    EXPECT_EQ(VG::PartPistol, 2);  // the parts are not used up
}

TEST_F(StunGun, TheGunIsTakenWithItsMessage) {
    StageGun();
    // Both parts are granted directly, since collecting them has its own test.
    VG::PartPistol = 2;
    Tap("Workbench");
    ClearInfoBox();
    // Half a unit below and half a unit in front of the gun, which brings it within reach.
    MovePlayer(Get("gm_Pistol").transform.position() - Vector3{0, 0.5f, 0.5f});
    Tap("gm_Pistol");
    EXPECT_EQ(VG::SelectObject, "Pistol");
    EXPECT_EQ(engine().Find("gm_Pistol"), nullptr);
    EXPECT_EQ(InfoText(), "You picked up the stun gun. It can knock a man out for a short time.");
}

TEST_F(StunGun, ChargesCountUpAndEachShotSendsAGlowingChargeAlongTheView) {
    StageGun();
    Tap("Battery1");
    EXPECT_EQ(InfoText(), "You picked up the stun gun ammunition.");
    Tap("Battery2");
    // The second battery counts although the first one's message is still up.
    EXPECT_EQ(VG::Ammo, 2);
    EXPECT_EQ(Counter(), "2");
    VG::SelectObject = "Pistol";
    VG::PlayerHide = 1;  // hiding: no shot, no charge spent
    size_t mark = Mark();
    Shoot();
    EXPECT_EQ(VG::Ammo, 2);
    EXPECT_EQ(Made("bullet", mark), 0);
    VG::PlayerHide = 0;
    Shoot();
    EXPECT_EQ(VG::Ammo, 1);
    EXPECT_EQ(Counter(), "1");
    EXPECT_EQ(Made("Sound/electricsound", mark), 1);
    GameObject* bullet = engine().Find("bullet");
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->tag, "bullet");
    RunSeconds(0.25);
    Vector3 p = bullet->transform.position();
    // The muzzle is 0.7 ahead of the player, so passing 3 within a quarter of a second takes more
    // than 9 units a second.
    EXPECT_GT(p.z, 3.0f);  // flown along the view (+z), from the muzzle
    EXPECT_NEAR(p.x, 0, 0.05f);
    Shoot();
    EXPECT_EQ(Counter(), "0");
    // The ammunition message has been up since the first battery and would hide the one expected
    // here.
    ClearInfoBox();
    Shoot();
    EXPECT_EQ(InfoText(), "No more bullets.");
    // Two charges, two bullets: neither the shot while hiding nor the one without ammunition made
    // any.
    EXPECT_EQ(Made("bullet", mark), 2);
    RunSeconds(3.1);
    EXPECT_EQ(engine().Find("bullet"), nullptr);  // the charges fade out
}

// A volume that notes what enters it, as a hunter's stun volume does.
class StunVolume : public Behaviour {
public:
    // Counts by tag, so the player or a loose object entering the volume does not add a hit.
    void OnTriggerEnter(GameObject& other) override {
        if (other.CompareTag("bullet")) ++hits;
    }
    int hits = 0;
};

TEST_F(StunGun, TheChargeReachesWhatStandsInTheLineOfFire) {
    StageGun();
    GameObject& granny = engine().CreateObject("GrannyVolume");
    // The same height as the view, 0.8, and straight ahead on +z, so a shot with no aiming passes
    // through it.
    granny.transform.SetPosition({0, 0.8f, 8});
    Collider& volume = granny.AddComponent<Collider>();
    volume.shape = ColliderShape::Capsule;
    volume.SetTrigger(true);
    // Called after the shape and the trigger flag are set, so that it works from their final
    // values.
    volume.Refresh();
    StunVolume& seen = granny.AddComponent<StunVolume>();
    // With a single charge, a count of 1 means that this shot arrived and was noted exactly once.
    VG::Ammo = 1;
    VG::SelectObject = "Pistol";
    Shoot();
    RunSeconds(1);
    EXPECT_EQ(seen.hits, 1);
}

}  // namespace
}  // namespace hush::test
