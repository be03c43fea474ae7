#pragma once
// The player script: makes the hand, the buttons and the items in the world agree with the item in hand,
// VariblesGlobal::SelectObject, every frame. Whoever gives an item writes its name and hides its world
// object; whoever takes it away writes "" with ActionDropDown 1; whoever uses it up writes "" and makes
// the item's used-up condition true in the same frame. In the frame the name changes, the previous item is
// put down at the drop point "FPSimpulse" (or vanishes, when used up); the new one is held from the next.
// Also shows the blood overlay and the crouch buttons from their flags and runs the energy-drink timer.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/math/Vector.h"

namespace hush {

class MeHuman : public Behaviour {
public:
    void Start() override;
    void Update() override;

    // Raises hand pose `name` (lowering the other three) unless it is the one raised last.
    void SetAnimate(const std::string& name);
    void ShowPropsTips();
    void ClosePropsTips();

    GameObject* Player = nullptr;
    GameObject* MyHand = nullptr;
    GameObject* FPSimpulse = nullptr;
    GameObject* FPS_keyDark = nullptr;
    GameObject* FPS_keyGreen = nullptr;
    GameObject* FPS_keyRed = nullptr;
    GameObject* FPS_saw = nullptr;
    GameObject* FPS_pistol = nullptr;
    GameObject* FPS_crowbar = nullptr;
    GameObject* FPS_axe = nullptr;
    GameObject* FPS_screwdriver = nullptr;
    GameObject* FPS_knife = nullptr;
    GameObject* FPS_wrench01 = nullptr;
    GameObject* FPS_kusachki = nullptr;
    GameObject* FPS_wood = nullptr;
    GameObject* FPS_tabcode = nullptr;
    GameObject* FPS_molotok = nullptr;
    GameObject* FPS_wheel = nullptr;
    GameObject* FPS_jerrycan = nullptr;
    GameObject* FPS_keycar = nullptr;
    GameObject* FPS_canoe_paddle = nullptr;
    GameObject* FPS_map = nullptr;
    GameObject* FPS_meat = nullptr;
    GameObject* gm_KeyDark = nullptr;
    GameObject* gm_KeyGreen = nullptr;
    GameObject* gm_KeyRed = nullptr;
    GameObject* gm_Saw = nullptr;
    GameObject* gm_Pistol = nullptr;
    GameObject* gm_crowbar = nullptr;
    GameObject* gm_axe = nullptr;
    GameObject* gm_screwdriver = nullptr;
    GameObject* gm_knife = nullptr;
    GameObject* gm_wrench01 = nullptr;
    GameObject* gm_kusachki = nullptr;
    GameObject* gm_wood = nullptr;
    GameObject* gm_tabcode = nullptr;
    GameObject* gm_molotok = nullptr;
    GameObject* gm_wheel1 = nullptr;
    GameObject* gm_wheel2 = nullptr;
    GameObject* gm_jerrycan = nullptr;
    GameObject* gm_keycar = nullptr;
    GameObject* gm_canoe_paddle = nullptr;
    GameObject* gm_map = nullptr;
    GameObject* gm_meat = nullptr;
    std::string AnimT2;            // the hand flag raised last; empty: none
    std::string TMP_selectObject;  // the item handled in this frame
    GameObject* IcoShoot = nullptr;
    GameObject* IcoDropDown = nullptr;
    GameObject* IcoBullet = nullptr;
    GameObject* CanvasBlood = nullptr;
    GameObject* icoDownUp = nullptr;
    GameObject* PropsTipsPanel = nullptr;  // set in the scene

    struct Item {
        const char* name;
        GameObject* MeHuman::*hand;
        const char* handName;
        const char* flag;
        GameObject* MeHuman::*world;
        const char* worldName;
        Vector3 dropOffset;
    };
    // The items, by the value of SelectObject; nullptr for an empty hand or an unknown name.
    static const Item* FindItem(std::string_view name);

    static void Register();

private:
    void Hold(const Item& item);
    void Drop(const Item& item);
    void UseUp(const Item& item);
    void EmptyHand();
    // Special conditions of the hold step; true when the item turned out to be used up.
    bool IsUsedUp(const Item& item) const;
    Vector3 DropPosition(Vector3 target) const;
    static constexpr float kWallMargin = 0.3f;
    bool usedUp_ = false;  // the item of this frame's hold step was used up: no drop follows
};

}  // namespace hush
