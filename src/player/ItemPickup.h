#pragma once
// Pickups that put an item into the player's hand: TakeObject writes the item's name into
// VariblesGlobal::SelectObject and, for most, hides the pickup's own object (the item's world object, which
// MeHuman shows again at the drop point when the item is put down). Some also show a hint in the info box.
// The meat and the loose board stay shown; MeHuman hides them while they are held.
#include "player/ClickPickup.h"

namespace hush {

class ItemPickup : public ClickPickup {
public:
    void TakeObject() override;

    const char* item() const { return item_; }

protected:
    struct Traits {
        const char* item;
        ClickVariant variant;
        float reach = 3.0f;
        bool hide = true;
        const char* hintBefore = nullptr;  // text key shown before the item is taken
        const char* hintAfter = nullptr;   // text key shown after
    };
    explicit ItemPickup(const Traits& s)
        : ClickPickup(s.variant, s.reach), item_(s.item), hide_(s.hide), hintBefore_(s.hintBefore),
          hintAfter_(s.hintAfter) {}

private:
    const char* item_;
    bool hide_;
    const char* hintBefore_;
    const char* hintAfter_;
};

// One class per pickup: the scenes name them, and each differs from the others only in these constants.
class KeyDark : public ItemPickup { public: KeyDark() : ItemPickup({"KeyDark", ClickVariant::Guarded}) {} };
class KeyGreen : public ItemPickup { public: KeyGreen() : ItemPickup({"KeyGreen", ClickVariant::Guarded}) {} };
class KeyRed : public ItemPickup { public: KeyRed() : ItemPickup({"KeyRed", ClickVariant::Guarded}) {} };
class Knife : public ItemPickup { public: Knife() : ItemPickup({"Knife", ClickVariant::Guarded}) {} };
class Kusachki : public ItemPickup { public: Kusachki() : ItemPickup({"Kusachki", ClickVariant::Guarded}) {} };
class wrench01 : public ItemPickup { public: wrench01() : ItemPickup({"wrench01", ClickVariant::Guarded}) {} };
class Screwdriver : public ItemPickup {
public:
    Screwdriver() : ItemPickup({"Screwdriver", ClickVariant::Guarded, 3.0f, true, "Text21"}) {}
};
class Axe : public ItemPickup { public: Axe() : ItemPickup({"Axe", ClickVariant::ReachOnly}) {} };
class Crowbar : public ItemPickup { public: Crowbar() : ItemPickup({"Crowbar", ClickVariant::Plain}) {} };
class Molotok : public ItemPickup { public: Molotok() : ItemPickup({"Molotok", ClickVariant::Plain}) {} };
class Saw : public ItemPickup { public: Saw() : ItemPickup({"Saw", ClickVariant::Plain}) {} };
class canoePaddle : public ItemPickup { public: canoePaddle() : ItemPickup({"canoePaddle", ClickVariant::Plain}) {} };
class keycar : public ItemPickup { public: keycar() : ItemPickup({"keycar", ClickVariant::Plain}) {} };
class map : public ItemPickup { public: map() : ItemPickup({"map", ClickVariant::Plain}) {} };
class tabcode : public ItemPickup { public: tabcode() : ItemPickup({"Code", ClickVariant::Plain}) {} };
class meat : public ItemPickup { public: meat() : ItemPickup({"meat", ClickVariant::Plain, 3.0f, false}) {} };
class WoodGM : public ItemPickup { public: WoodGM() : ItemPickup({"Wood", ClickVariant::Plain, 5.0f, false}) {} };
class jerrycan : public ItemPickup {
public:
    jerrycan() : ItemPickup({"jerrycan", ClickVariant::Plain, 3.0f, true, nullptr, "Text16"}) {}
};
class wheel1 : public ItemPickup {
public:
    wheel1() : ItemPickup({"wheel1", ClickVariant::Plain, 3.0f, true, nullptr, "Text16"}) {}
};
class wheel2 : public ItemPickup {
public:
    wheel2() : ItemPickup({"wheel2", ClickVariant::Plain, 3.0f, true, nullptr, "Text16"}) {}
};

void RegisterItemPickups();

// Shows the localized text of `key` (a VariblesGlobalText key) in the info box.
void ShowInfoText(const char* key);

}  // namespace hush
