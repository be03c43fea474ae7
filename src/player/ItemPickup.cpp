/*
 * Carries out the taking of an item and registers the pickup classes. TakeObject uses the
 * constants each class gave its constructor, and MeHuman reacts to the changed SelectObject in its
 * Update. ShowInfoText turns a text key into the localized text for the hints.
 */
#include "player/ItemPickup.h"

#include "menus/VariblesGlobalText.h"
#include "platform/core/Log.h"
#include "state/InfoBox.h"
#include "state/VariblesGlobal.h"

namespace hush {

void ShowInfoText(const char* key) {
    const std::string* text = VariblesGlobalText::Entry(key);
    // An unknown key is logged and leaves the info box as it was.
    if (!text) {
        Log::Error(Str("info box: no text \"", key, "\""));
        return;
    }
    ShowInfoBox(*text);
}

void ItemPickup::TakeObject() {
    if (hintBefore_) ShowInfoText(hintBefore_);
    // This is the item's name, which may differ from the class's: tabcode writes "Code" and WoodGM
    // writes "Wood", the names MeHuman compares with.
    VariblesGlobal::SelectObject = item_;
    if (hintAfter_) ShowInfoText(hintAfter_);
    if (hide_) gameObject().SetActive(false);
}

void RegisterItemPickups() {
    // The static initializer runs once, so a repeated call registers nothing twice. The flag below
    // is true for exactly the classes whose variant is Guarded.
    static const bool done = [] {
        ClickPickup::RegisterFamily<KeyDark>("KeyDark", true);
        ClickPickup::RegisterFamily<KeyGreen>("KeyGreen", true);
        ClickPickup::RegisterFamily<KeyRed>("KeyRed", true);
        ClickPickup::RegisterFamily<Knife>("Knife", true);
        ClickPickup::RegisterFamily<Kusachki>("Kusachki", true);
        ClickPickup::RegisterFamily<wrench01>("wrench01", true);
        ClickPickup::RegisterFamily<Screwdriver>("Screwdriver", true);
        ClickPickup::RegisterFamily<Axe>("Axe", false);
        ClickPickup::RegisterFamily<Crowbar>("Crowbar", false);
        ClickPickup::RegisterFamily<Molotok>("Molotok", false);
        ClickPickup::RegisterFamily<Saw>("Saw", false);
        ClickPickup::RegisterFamily<canoePaddle>("canoePaddle", false);
        ClickPickup::RegisterFamily<keycar>("keycar", false);
        ClickPickup::RegisterFamily<map>("map", false);
        ClickPickup::RegisterFamily<tabcode>("tabcode", false);
        ClickPickup::RegisterFamily<meat>("meat", false);
        ClickPickup::RegisterFamily<WoodGM>("WoodGM", false);
        ClickPickup::RegisterFamily<jerrycan>("jerrycan", false);
        ClickPickup::RegisterFamily<wheel1>("wheel1", false);
        ClickPickup::RegisterFamily<wheel2>("wheel2", false);
        return true;
    }();
    (void)done;
}

}  // namespace hush
