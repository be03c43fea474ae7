#pragma once
// Doors and locks, obstacles and repairs, the keypad, the stun gun, the car and its finale, the chapter
// bands, the breathing light and the signs.
namespace hush {

// Registers every class of this folder with the Registry. Idempotent.
void RegisterWorldBehaviours();

}  // namespace hush
