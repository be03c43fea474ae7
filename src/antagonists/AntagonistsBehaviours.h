#pragma once
// Registers the hunters, the hiding places, zones and hints, and the panels at the end of a catch.
namespace hush {
void RegisterAntagonistsBehaviours();
}
