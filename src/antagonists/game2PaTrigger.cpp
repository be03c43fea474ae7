/*
 * Waits for an object tagged "Bot" to touch the volume, by trigger or collision, then sets a
 * global flag and destroys itself, making the release a single event.
 */
#include "antagonists/game2PaTrigger.h"

#include "antagonists/CameraZone.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "state/VariblesGlobal.h"

namespace hush {

void game2PaTrigger::Start() { HideOwnMesh(gameObject()); }

void game2PaTrigger::OnTriggerEnter(GameObject& other) { Release(other); }

void game2PaTrigger::OnCollisionEnter(GameObject& other) { Release(other); }

void game2PaTrigger::Release(GameObject& other) {
    // Other objects leave both flag and volume untouched, so the trigger stays armed.
    if (!other.CompareTag("Bot")) return;
    VariblesGlobal::game2_PosGrandPA = 1;
    engine().Destroy(&gameObject());
}

void game2PaTrigger::Register() {
    static const bool done = (Registry::Instance().Add<game2PaTrigger>("game2PaTrigger"), true);
    (void)done;
}

}  // namespace hush
