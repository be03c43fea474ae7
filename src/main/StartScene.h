#pragma once
// The first scene of the start-up chain: where `hush` without --scene begins, and the scenario command
// `start`. The loading screen leads on to the main menu.
namespace hush {

inline const char* FirstScene() { return "LoadScene"; }

}  // namespace hush
