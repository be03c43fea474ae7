/*
 * Makes the prompt from the resource in Panel on the player's first entry, with Shown as the latch
 * against later ones.
 */
#include "antagonists/SafeZoneRate.h"

#include "antagonists/CameraZone.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace hush {

void SafeZoneRate::Start() { HideOwnMesh(gameObject()); }

void SafeZoneRate::OnTriggerEnter(GameObject& other) {
    if (Shown || !other.CompareTag("Player")) return;
    // Set before the lookups, so an entry that finds a prompt already up, or no canvas, uses up
    // the single try too.
    Shown = true;
    if (engine().Find("PanelSafeZone")) return;
    GameObject* canvas = engine().FindRequired("Canvas", gameObject().name);
    if (!canvas) return;
    // SafeZoneRate's own check and PanelSafeZone::CloseRate both look for this name.
    if (GameObject* prompt = engine().Instantiate(Panel, &canvas->transform)) prompt->name = "PanelSafeZone";
}

void SafeZoneRate::Register() {
    static const bool done = [] {
        Registry::Instance()
            .Add<SafeZoneRate>("SafeZoneRate")
            .Field("Panel", &SafeZoneRate::Panel)
            .Field("Shown", &SafeZoneRate::Shown);
        return true;
    }();
    (void)done;
}

}  // namespace hush
