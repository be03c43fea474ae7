/*
 * Runs the item in hand as a small per-frame state machine over VariblesGlobal. Update picks the
 * item to handle from SelectObject and SelectObjectOld, and FindItem turns the name into a row of
 * kHeldItems. Hold shows that row's hand model, then Drop puts the world object down or UseUp lets
 * it vanish; without a row EmptyHand clears up. kSlots ties each row to this object's members,
 * which Start fills before the first Update.
 */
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

// MeHuman's members for each row of kHeldItems: its hand model and its world object.
struct Slots {
    // Pointers to members, not objects, so one constant table serves any instance through
    // this->*hand and this->*world.
    ObjectRef MeHuman::*hand;
    ObjectRef MeHuman::*world;
};
// Row i belongs to row i of kHeldItems, so the two tables must change together. A row too many
// fails to compile, but swapped rows go unnoticed and a missing one leaves null member pointers at
// the end.
constexpr std::array<Slots, kHeldItems.size()> kSlots{{
    {&MeHuman::FPS_keyDark, &MeHuman::gm_KeyDark},       {&MeHuman::FPS_keyGreen, &MeHuman::gm_KeyGreen},
    {&MeHuman::FPS_keyRed, &MeHuman::gm_KeyRed},         {&MeHuman::FPS_saw, &MeHuman::gm_Saw},
    {&MeHuman::FPS_pistol, &MeHuman::gm_Pistol},         {&MeHuman::FPS_crowbar, &MeHuman::gm_crowbar},
    {&MeHuman::FPS_axe, &MeHuman::gm_axe},               {&MeHuman::FPS_screwdriver, &MeHuman::gm_screwdriver},
    {&MeHuman::FPS_knife, &MeHuman::gm_knife},           {&MeHuman::FPS_wrench01, &MeHuman::gm_wrench01},
    {&MeHuman::FPS_kusachki, &MeHuman::gm_kusachki},     {&MeHuman::FPS_wood, &MeHuman::gm_wood},
    {&MeHuman::FPS_tabcode, &MeHuman::gm_tabcode},       {&MeHuman::FPS_molotok, &MeHuman::gm_molotok},
    {&MeHuman::FPS_wheel, &MeHuman::gm_wheel1},          {&MeHuman::FPS_wheel, &MeHuman::gm_wheel2},
    {&MeHuman::FPS_jerrycan, &MeHuman::gm_jerrycan},     {&MeHuman::FPS_keycar, &MeHuman::gm_keycar},
    {&MeHuman::FPS_canoe_paddle, &MeHuman::gm_canoe_paddle}, {&MeHuman::FPS_map, &MeHuman::gm_map},
    {&MeHuman::FPS_meat, &MeHuman::gm_meat},
}};

// The row number comes from the item's address, so the argument must be an element of kHeldItems
// itself, not a copy.
const Slots& SlotsOf(const MeHuman::Item& item) { return kSlots[static_cast<size_t>(&item - kHeldItems.data())]; }

// Whether row i is the first with its hand model (both wheels share one).
bool FirstWithItsHand(size_t i) {
    // For gm_wheel2, row 15, the loop finds FPS_wheel in row 14 and returns false, so the shared
    // model is looked up and registered once.
    for (size_t j = 0; j < i; ++j)
        if (kSlots[j].hand == kSlots[i].hand) return false;
    return true;
}

// Cheap enough to call every frame: an empty reference is ignored and SetActive runs only on a
// change.
void Show(ObjectRef ref, bool shown) {
    GameObject* o = ref.get();
    if (o && o->activeSelf() != shown) o->SetActive(shown);
}
}  // namespace

void MeHuman::Start() {
    Engine& e = engine();
    const std::string& me = gameObject().name;
    FPSimpulse = e.FindRequired("FPSimpulse", me);
    Player = e.FindRequired("FPSController", me);
    MyHand = e.FindRequired("FPSHand2", me);
    for (size_t i = 0; i < kHeldItems.size(); ++i)
        if (FirstWithItsHand(i)) this->*kSlots[i].hand = e.FindRequired(kHeldItems[i].handName, me);
    Show(MyHand, false);
    for (const Slots& slots : kSlots) Show(this->*slots.hand, false);
    // Only items shown now are found; an item that its own script hid first is looked up again later.
    for (size_t i = 0; i < kHeldItems.size(); ++i) this->*kSlots[i].world = e.Find(kHeldItems[i].worldName);
    // Needs MyHand to be set already, because SetAnimate remembers the name even when there is no
    // hand to animate.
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
    // The bonus stops when two seconds are left on the timer: a timer of 60 gives about 58 seconds
    // of it.
    VG::EnergySpeed = VG::BankaEnergyTime > 2.0f ? 2.0f : 0.0f;

    // On a change the previous item is handled one last time with a forced drop request. From
    // "Knife" to "Axe", this frame drops the knife and the next one holds the axe. From an empty
    // hand the old name finds no item, and EmptyHand resets the request.
    if (VG::SelectObjectOld != VG::SelectObject) {
        if (!VG::SelectObjectOld.empty()) engine().Instantiate("Sound/SoundPut");
        VG::ActionDropDown = 2;
        TMP_selectObject = VG::SelectObjectOld;
    } else {
        TMP_selectObject = VG::SelectObject;
    }
    // Must come after the comparison, or a change would never be seen.
    VG::SelectObjectOld = VG::SelectObject;

    const Item* item = FindItem(TMP_selectObject);
    if (!item) return EmptyHand();
    // Runs in the drop frame too, since it is Hold that finds out whether the item was used up;
    // usedUp_ then keeps Drop from putting it back into the world.
    Hold(*item);
    if (VG::ActionDropDown >= 1 && !usedUp_) Drop(*item);
    usedUp_ = false;
}

// Use is recognised by its result: a named object that can now be found or, for the jerrycan, a
// nonzero carBenzin. Other items give false and can only be dropped.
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
        // Catches a board that was hidden at Start. Find has to come before the hiding below, as
        // it does not see hidden objects.
        if (!gm_wood) gm_wood = engine().Find("gm_wood");
        Show(gm_wood, false);
    } else if (name == "meat") {
        Show(gm_meat, false);
    }
    Show(IcoDropDown, true);
    ShowPropsTips();
    Show(MyHand, true);
    Show(this->*SlotsOf(item).hand, true);
    SetAnimate(item.flag);
    // Checked after the hand is shown; UseUp hides it again within the same call.
    if (IsUsedUp(item)) {
        UseUp(item);
        return;
    }
    // While held, the hidden meat is kept at game2_meatCoor; in a drop frame Drop runs later and
    // moves it on to the drop point.
    if (name == "meat" && gm_meat) gm_meat->transform.SetPosition(VG::game2_meatCoor);
    // The texts below are rewritten in each frame of the hold, so a change in Ammo shows without
    // any notification.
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
    Show(this->*SlotsOf(item).hand, false);
    if (GameObject* world = (this->*SlotsOf(item).world).get()) {
        // Moved before it is shown, so it does not appear at its old place first. Without a drop
        // point it comes back where it was.
        if (FPSimpulse) world->transform.SetPosition(DropPosition(FPSimpulse->transform.position() + item.dropOffset));
        Show(world, true);
    }
    // With the name forgotten, the next Hold raises its flag again even if it is the same one.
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
    // Each pass steps 0.01 beyond a loose hit so that the next cast does not start on the same
    // surface. After eight loose hits the target is taken as it is.
    for (int i = 0; i < 8; ++i) {
        RaycastHit hit;
        if (!Physics::Linecast(start, target, hit, Physics::AllLayers, QueryTriggers::Ignore)) return target;
        bool loose = hit.object && (hit.object->GetComponentInParent<ClickPickup>() ||
                                    (hit.collider && hit.collider->attachedRigidbody()));
        // The distance is measured from the player, not from the last start. A wall 1.0 away puts
        // the item at 0.7; one 0.2 away would give -0.1, which becomes 0, the player's own
        // position.
        if (!loose) return from + dir * std::max(0.0f, Vector3::Distance(from, hit.point) - kWallMargin);
        start = hit.point + dir * 0.01f;
    }
    return target;
}

// Like Drop, but the world object is left alone. If the name was still set, clearing it makes the
// next frame handle this item once more, so the used-up condition must still be true then or the
// item would be put down.
void MeHuman::UseUp(const Item& item) {
    usedUp_ = true;
    Show(IcoDropDown, false);
    ClosePropsTips();
    VG::ActionDropDown = 0;
    Show(MyHand, false);
    Show(this->*SlotsOf(item).hand, false);
    VG::SelectObject.clear();
    AnimT2.clear();
}

// Runs in each frame without an item, so a drop request made with an empty hand is cancelled and
// cannot hit the next item.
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
    // All four are lowered first, so at most one of these poses is up at a time.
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
        // The hand models, then the world objects, in the table's order.
        for (size_t i = 0; i < kHeldItems.size(); ++i)
            if (FirstWithItsHand(i)) b.Field(kHeldItems[i].handName, kSlots[i].hand);
        // The table's names serve both as the field names here and as the names Start searches
        // for, so changing one in kHeldItems changes both.
        for (size_t i = 0; i < kHeldItems.size(); ++i) b.Field(kHeldItems[i].worldName, kSlots[i].world);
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
