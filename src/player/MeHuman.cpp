#include "player/MeHuman.h"

#include <algorithm>
#include <array>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "player/ClickPickup.h"
#include "player/PlayerSeams.h"
#include "publisher/Constant.h"
#include "state/DisplayText.h"
#include "state/VariblesGlobal.h"

namespace hush {

namespace {
using VG = VariblesGlobal;

const std::array<MeHuman::Item, 21> kItems{{
    {"KeyDark", &MeHuman::FPS_keyDark, "FPS_keyDark", "keypos", &MeHuman::gm_KeyDark, "gm_KeyDark", {}},
    {"KeyGreen", &MeHuman::FPS_keyGreen, "FPS_keyGreen", "keypos", &MeHuman::gm_KeyGreen, "gm_KeyGreen", {}},
    {"KeyRed", &MeHuman::FPS_keyRed, "FPS_keyRed", "keypos", &MeHuman::gm_KeyRed, "gm_KeyRed", {}},
    {"keycar", &MeHuman::FPS_keycar, "FPS_keycar", "keypos", &MeHuman::gm_keycar, "gm_keycar", {}},
    {"Code", &MeHuman::FPS_tabcode, "FPS_tabcode", "keypos", &MeHuman::gm_tabcode, "gm_tabcode", {}},
    {"Saw", &MeHuman::FPS_saw, "FPS_saw", "sawpos", &MeHuman::gm_Saw, "gm_Saw", {0, 0, -0.3f}},
    {"Knife", &MeHuman::FPS_knife, "FPS_knife", "sawpos", &MeHuman::gm_knife, "gm_knife", {0.1f, 0, 0}},
    {"wrench01", &MeHuman::FPS_wrench01, "FPS_wrench01", "sawpos", &MeHuman::gm_wrench01, "gm_wrench01", {0.1f, 0, 0}},
    {"Kusachki", &MeHuman::FPS_kusachki, "FPS_kusachki", "sawpos", &MeHuman::gm_kusachki, "gm_kusachki", {0.3f, 0, 0}},
    {"Axe", &MeHuman::FPS_axe, "FPS_axe", "sawpos", &MeHuman::gm_axe, "gm_axe", {0.6f, 0, 0}},
    {"Crowbar", &MeHuman::FPS_crowbar, "FPS_crowbar", "sawpos", &MeHuman::gm_crowbar, "gm_crowbar", {0.6f, 0, 0.3f}},
    {"Screwdriver", &MeHuman::FPS_screwdriver, "FPS_screwdriver", "sawpos", &MeHuman::gm_screwdriver, "gm_screwdriver",
     {0, 0, -0.1f}},
    {"Molotok", &MeHuman::FPS_molotok, "FPS_molotok", "sawpos", &MeHuman::gm_molotok, "gm_molotok", {}},
    {"canoePaddle", &MeHuman::FPS_canoe_paddle, "FPS_canoe_paddle", "sawpos", &MeHuman::gm_canoe_paddle,
     "gm_canoe_paddle", {}},
    {"Pistol", &MeHuman::FPS_pistol, "FPS_pistol", "pistol", &MeHuman::gm_Pistol, "gm_Pistol", {}},
    {"Wood", &MeHuman::FPS_wood, "FPS_wood", "wood", &MeHuman::gm_wood, "gm_wood", {0.2f, 0.24f, -1.5f}},
    {"wheel1", &MeHuman::FPS_wheel, "FPS_wheel", "wood", &MeHuman::gm_wheel1, "gm_wheel1", {}},
    {"wheel2", &MeHuman::FPS_wheel, "FPS_wheel", "wood", &MeHuman::gm_wheel2, "gm_wheel2", {}},
    {"jerrycan", &MeHuman::FPS_jerrycan, "FPS_jerrycan", "wood", &MeHuman::gm_jerrycan, "gm_jerrycan", {}},
    {"map", &MeHuman::FPS_map, "FPS_map", "wood", &MeHuman::gm_map, "gm_map", {}},
    {"meat", &MeHuman::FPS_meat, "FPS_meat", "wood", &MeHuman::gm_meat, "gm_meat", {}},
}};

// The 20 hand models, in their declared order (both wheels share one).
constexpr std::array<ObjectRef MeHuman::*, 20> kHands{
    &MeHuman::FPS_keyDark, &MeHuman::FPS_keyGreen, &MeHuman::FPS_keyRed,   &MeHuman::FPS_saw,
    &MeHuman::FPS_pistol,  &MeHuman::FPS_crowbar,  &MeHuman::FPS_axe,      &MeHuman::FPS_screwdriver,
    &MeHuman::FPS_knife,   &MeHuman::FPS_wrench01, &MeHuman::FPS_kusachki, &MeHuman::FPS_wood,
    &MeHuman::FPS_tabcode, &MeHuman::FPS_molotok,  &MeHuman::FPS_wheel,    &MeHuman::FPS_jerrycan,
    &MeHuman::FPS_keycar,  &MeHuman::FPS_canoe_paddle, &MeHuman::FPS_map,  &MeHuman::FPS_meat};
constexpr std::array<const char*, 20> kHandNames{
    "FPS_keyDark", "FPS_keyGreen", "FPS_keyRed", "FPS_saw",     "FPS_pistol",  "FPS_crowbar",  "FPS_axe",
    "FPS_screwdriver", "FPS_knife", "FPS_wrench01", "FPS_kusachki", "FPS_wood", "FPS_tabcode", "FPS_molotok",
    "FPS_wheel", "FPS_jerrycan", "FPS_keycar", "FPS_canoe_paddle", "FPS_map", "FPS_meat"};

void Show(ObjectRef ref, bool shown) {
    GameObject* o = ref.get();
    if (o && o->activeSelf() != shown) o->SetActive(shown);
}
}  // namespace

const MeHuman::Item* MeHuman::FindItem(std::string_view name) {
    for (const Item& item : kItems)
        if (name == item.name) return &item;
    return nullptr;
}

void MeHuman::Start() {
    Engine& e = engine();
    const std::string& me = gameObject().name;
    FPSimpulse = e.FindRequired("FPSimpulse", me);
    Player = e.FindRequired("FPSController", me);
    MyHand = e.FindRequired("FPSHand2", me);
    for (size_t i = 0; i < kHands.size(); ++i) this->*kHands[i] = e.FindRequired(kHandNames[i], me);
    Show(MyHand, false);
    for (auto hand : kHands) Show(this->*hand, false);
    // Only items shown now are found; an item that its own script hid first is looked up again later.
    for (const Item& item : kItems) this->*item.world = e.Find(item.worldName);
    SetAnimate("pistol");
    IcoShoot = e.FindRequired("IcoShoot", me);
    IcoDropDown = e.FindRequired("IcoDropDown", me);
    IcoBullet = e.FindRequired("IcoBullet", me);
    CanvasBlood = e.FindRequired("CanvasBlood", me);
    Show(IcoShoot, false);
    Show(IcoDropDown, false);
    Show(IcoBullet, false);
    Show(CanvasBlood, false);
    icoDownUp = e.FindRequired("icoDownUp", me);
    // A rig placed from a prefab cannot name the canvas's panel; the game controls call it "PropsTips".
    if (!PropsTipsPanel) PropsTipsPanel = e.FindIncludingInactive("PropsTips");
}

void MeHuman::Update() {
    Show(CanvasBlood, VG::tCanvasBlood == 1);
    Show(icoDownUp, VG::tCanvasUpDown == 0);

    if (VG::BankaEnergyTime > 0) VG::BankaEnergyTime -= Time::deltaTime();
    VG::EnergySpeed = VG::BankaEnergyTime > 2.0f ? 2.0f : 0.0f;

    if (VG::SelectObjectOld != VG::SelectObject) {
        if (!VG::SelectObjectOld.empty()) engine().Instantiate("Sound/SoundPut");
        VG::ActionDropDown = 2;
        TMP_selectObject = VG::SelectObjectOld;
    } else {
        TMP_selectObject = VG::SelectObject;
    }
    VG::SelectObjectOld = VG::SelectObject;

    const Item* item = FindItem(TMP_selectObject);
    if (!item) return EmptyHand();
    Hold(*item);
    if (VG::ActionDropDown >= 1 && !usedUp_) Drop(*item);
    usedUp_ = false;
}

bool MeHuman::IsUsedUp(const Item& item) const {
    std::string_view name = item.name;
    if (name == "Wood") return engine().Find("set_wood") != nullptr;
    if (name == "wheel1") return engine().Find("NormalCar1_FrontLeftWheel") != nullptr;
    if (name == "wheel2") return engine().Find("NormalCar1_FrontRightWheel") != nullptr;
    if (name == "jerrycan") return VG::carBenzin != 0;
    return false;
}

void MeHuman::Hold(const Item& item) {
    std::string_view name = item.name;
    if (name == "Wood") {
        if (!gm_wood) gm_wood = engine().Find("gm_wood");
        Show(gm_wood, false);
    } else if (name == "meat") {
        Show(gm_meat, false);
    }
    Show(IcoDropDown, true);
    ShowPropsTips();
    Show(MyHand, true);
    Show(this->*item.hand, true);
    SetAnimate(item.flag);
    if (IsUsedUp(item)) {
        UseUp(item);
        return;
    }
    if (name == "meat" && gm_meat) gm_meat->transform.SetPosition(VG::game2_meatCoor);
    if (name == "Pistol") {
        Show(IcoShoot, true);
        Show(IcoBullet, true);
        if (GameObject* text = engine().FindRequired("IcoBulletText", gameObject().name))
            SetDisplayedText(*text, std::to_string(VG::Ammo));
    } else if (name == "Code") {
        if (GameObject* text = engine().FindRequired("FPS_textcode", gameObject().name))
            SetDisplayedText(*text, VG::CODEnumberGenerate);
    }
}

void MeHuman::Drop(const Item& item) {
    bool pistol = std::string_view(item.name) == "Pistol";
    if (pistol) Show(IcoBullet, false);
    Show(IcoDropDown, false);
    ClosePropsTips();
    if (pistol) Show(IcoShoot, false);
    VG::ActionDropDown = 0;
    Show(MyHand, false);
    Show(this->*item.hand, false);
    if (GameObject* world = (this->*item.world).get()) {
        if (FPSimpulse) world->transform.SetPosition(DropPosition(FPSimpulse->transform.position() + item.dropOffset));
        Show(world, true);
    }
    AnimT2.clear();
}

Vector3 MeHuman::DropPosition(Vector3 target) const {
    // An item put down against a wall would land in it or behind it, out of reach for good: it is kept on
    // the player's side of whatever lies between the body and the drop point.
    if (!Player) return target;
    // Loose things on the way (other items, anything that can be picked up or pushed) do not count.
    const Vector3 from = Player->transform.position();
    const Vector3 dir = (target - from).normalized();
    Vector3 start = from;
    for (int i = 0; i < 8; ++i) {
        RaycastHit hit;
        if (!Physics::Linecast(start, target, hit, Physics::AllLayers, QueryTriggers::Ignore)) return target;
        bool loose = hit.object && (hit.object->GetComponentInParent<ClickPickup>() ||
                                    (hit.collider && hit.collider->attachedRigidbody()));
        if (!loose) return from + dir * std::max(0.0f, Vector3::Distance(from, hit.point) - kWallMargin);
        start = hit.point + dir * 0.01f;
    }
    return target;
}

void MeHuman::UseUp(const Item& item) {
    usedUp_ = true;
    Show(IcoDropDown, false);
    ClosePropsTips();
    VG::ActionDropDown = 0;
    Show(MyHand, false);
    Show(this->*item.hand, false);
    VG::SelectObject.clear();
    AnimT2.clear();
}

void MeHuman::EmptyHand() {
    Show(MyHand, false);
    Show(IcoDropDown, false);
    ClosePropsTips();
    VG::ActionDropDown = 0;
    AnimT2.clear();
}

void MeHuman::SetAnimate(const std::string& name) {
    if (name == AnimT2) return;
    AnimT2 = name;
    if (!MyHand) return;
    for (const char* flag : {"pistol", "keypos", "sawpos", "wood"}) seam::SetAnimatorBool(*MyHand, flag, false);
    seam::SetAnimatorBool(*MyHand, name, true);
}

void MeHuman::ShowPropsTips() {
    if (Constant::instance) Constant::instance->PropsTips = true;
    Show(PropsTipsPanel, true);
}

void MeHuman::ClosePropsTips() { Show(PropsTipsPanel, false); }

void MeHuman::Register() {
    static const bool done = [] {
        auto b = Registry::Instance().Add<MeHuman>("MeHuman");
        b.Field("Player", &MeHuman::Player).Field("MyHand", &MeHuman::MyHand).Field("FPSimpulse", &MeHuman::FPSimpulse);
        for (size_t i = 0; i < kHands.size(); ++i) b.Field(kHandNames[i], kHands[i]);
        for (const char* world : {"gm_KeyDark", "gm_KeyGreen", "gm_KeyRed", "gm_Saw", "gm_Pistol", "gm_crowbar",
                                  "gm_axe", "gm_screwdriver", "gm_knife", "gm_wrench01", "gm_kusachki", "gm_wood",
                                  "gm_tabcode", "gm_molotok", "gm_wheel1", "gm_wheel2", "gm_jerrycan", "gm_keycar",
                                  "gm_canoe_paddle", "gm_map", "gm_meat"})
            for (const Item& item : kItems)
                if (std::string_view(item.worldName) == world) b.Field(world, item.world);
        b.Field("AnimT2", &MeHuman::AnimT2)
            .Field("TMP_selectObject", &MeHuman::TMP_selectObject)
            .Field("IcoShoot", &MeHuman::IcoShoot)
            .Field("IcoDropDown", &MeHuman::IcoDropDown)
            .Field("IcoBullet", &MeHuman::IcoBullet)
            .Field("CanvasBlood", &MeHuman::CanvasBlood)
            .Field("icoDownUp", &MeHuman::icoDownUp)
            .Field("PropsTipsPanel", &MeHuman::PropsTipsPanel)
            .Action("ShowPropsTips", &MeHuman::ShowPropsTips)
            .Action("ClosePropsTips", &MeHuman::ClosePropsTips);
        return true;
    }();
    (void)done;
}

}  // namespace hush
