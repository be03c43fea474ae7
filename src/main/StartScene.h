#pragma once
// The first scene of the start-up chain: where `hush` without --scene begins, and the scenario command
// `start`. The start-up notice leads on to the loading screen, the loading screen to the main menu.
namespace hush {

inline const char* FirstScene() { return "health"; }

}  // namespace hush
