#pragma once
// Registers the navigation components (NavAgent "navAgent", NavArea "navArea", NavSurface "navSurface") with the Registry.
// Also registers the physics components the agents' bodies use. Safe to call more than once.
namespace hush {
void RegisterNavComponents();
}
