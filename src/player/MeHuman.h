#pragma once
// The player script: makes the hand, the buttons and the items in the world agree with the item in hand,
// VariblesGlobal::SelectObject, every frame. Whoever gives an item writes its name and hides its world
// object; whoever takes it away writes "" with ActionDropDown 1; whoever uses it up writes "" and makes
// the item's used-up condition true in the same frame. In the frame the name changes, the previous item is
// put down at the drop point "FPSimpulse" (or vanishes, when used up); the new one is held from the next.
// Also shows the blood overlay and the crouch buttons from their flags and runs the energy-drink timer.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjectRef.h"
#include "player/HeldItems.h"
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

    ObjectRef Player;
    ObjectRef MyHand;
    ObjectRef FPSimpulse;
    ObjectRef FPS_keyDark;
    ObjectRef FPS_keyGreen;
    ObjectRef FPS_keyRed;
    ObjectRef FPS_saw;
    ObjectRef FPS_pistol;
    ObjectRef FPS_crowbar;
    ObjectRef FPS_axe;
    ObjectRef FPS_screwdriver;
    ObjectRef FPS_knife;
    ObjectRef FPS_wrench01;
    ObjectRef FPS_kusachki;
    ObjectRef FPS_wood;
    ObjectRef FPS_tabcode;
    ObjectRef FPS_molotok;
    ObjectRef FPS_wheel;
    ObjectRef FPS_jerrycan;
    ObjectRef FPS_keycar;
    ObjectRef FPS_canoe_paddle;
    ObjectRef FPS_map;
    ObjectRef FPS_meat;
    ObjectRef gm_KeyDark;
    ObjectRef gm_KeyGreen;
    ObjectRef gm_KeyRed;
    ObjectRef gm_Saw;
    ObjectRef gm_Pistol;
    ObjectRef gm_crowbar;
    ObjectRef gm_axe;
    ObjectRef gm_screwdriver;
    ObjectRef gm_knife;
    ObjectRef gm_wrench01;
    ObjectRef gm_kusachki;
    ObjectRef gm_wood;
    ObjectRef gm_tabcode;
    ObjectRef gm_molotok;
    ObjectRef gm_wheel1;
    ObjectRef gm_wheel2;
    ObjectRef gm_jerrycan;
    ObjectRef gm_keycar;
    ObjectRef gm_canoe_paddle;
    ObjectRef gm_map;
    ObjectRef gm_meat;
    std::string AnimT2;            // the hand flag raised last; empty: none
    std::string TMP_selectObject;  // the item handled in this frame
    ObjectRef IcoShoot;
    ObjectRef IcoDropDown;
    ObjectRef IcoBullet;
    ObjectRef CanvasBlood;
    ObjectRef icoDownUp;
    ObjectRef PropsTipsPanel;  // set in the scene

    using Item = HeldItem;
    // The items, by the value of SelectObject; nullptr for an empty hand or an unknown name.
    static const Item* FindItem(std::string_view name) { return FindHeldItem(name); }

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
