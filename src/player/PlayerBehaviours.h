#pragma once

namespace hush {

// Registers the player's behaviours: the player script, movement and look, the pickups and the action
// buttons. Idempotent; the game's set-up and the tests call it.
void RegisterPlayerBehaviours();

}  // namespace hush
