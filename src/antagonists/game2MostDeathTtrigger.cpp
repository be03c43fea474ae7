/*
 * Moves a player who enters the volume to the spawn point, using the player reference that Start
 * looked up; if either object is missing, nothing happens.
 */
#include "antagonists/game2MostDeathTtrigger.h"

#include "antagonists/CameraZone.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/physics/CharacterBody.h"

namespace hush {

void game2MostDeathTtrigger::Start() {
    Player = engine().FindRequired("FPSController", gameObject().name);
    HideOwnMesh(gameObject());
}

void game2MostDeathTtrigger::OnTriggerEnter(GameObject& other) {
    if (!other.CompareTag("Player") || !Player) return;
    GameObject* spawn = engine().FindRequired("SpawnPoint", gameObject().name);
    if (!spawn) return;
    // The character body is switched off around the position write, so it is not active during the
    // jump, and back on afterwards. A player without one is still moved.
    CharacterBody* body = Player->GetComponent<CharacterBody>();
    if (body) body->SetEnabled(false);
    Player->transform.SetPosition(spawn->transform.position());
    if (body) body->SetEnabled(true);
}

// The static local makes repeated calls register the class once.
void game2MostDeathTtrigger::Register() {
    static const bool done = [] {
        Registry::Instance()
            .Add<game2MostDeathTtrigger>("game2MostDeathTtrigger")
            .Field("Player", &game2MostDeathTtrigger::Player)
            .Field("Timer", &game2MostDeathTtrigger::Timer);
        return true;
    }();
    (void)done;
}

}  // namespace hush
