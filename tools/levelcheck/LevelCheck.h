#pragma once
// Walks a loaded level with the player's capsule and says what a player could not do: reach an item, a
// spawn marker, a door, a switch or a hint volume from "SpawnPoint"; stay inside the level; climb back out
// of a place it can drop into. The walk is a grid of columns (cell metres apart) over the real colliders:
// a ray down finds the floor, stacked sphere checks test that the capsule fits (standing, else crouched),
// steps up to the body's step offset are walked both ways, deeper drops only down, and the ladder is a link
// to its top. Doors, the obstacles the chain removes, hiding cabinets and everything that moves (items,
// the player, the hunters) are taken out of the world first; the laid boards of the floor hole are put in.
#include <string>
#include <vector>

#include "platform/math/Vector.h"

namespace hush {

class Engine;

struct LevelCheckOptions {
    float cell = 0.25f;      // grid spacing, metres
    int maxNodes = 2000000;  // a walk that grows beyond this is reported, not run on
    std::string explain;     // a thing to reach whose route the report gives
};

struct LevelCheckReport {
    std::vector<std::string> failures;  // one line each: what, its name, where
    int nodes = 0;                      // places of the walk reached from the spawn
    int targets = 0;                    // things checked for reach
    std::vector<std::string> route;     // the way to LevelCheckOptions::explain, place by place
    bool passed() const { return failures.empty(); }
};

// The capsule the walk uses, read from the scene's "FPSController" (and the crouch of IcoDown).
struct PlayerCapsule {
    float radius = 0;
    float height = 0;         // standing, end to end
    float crouchHeight = 0;   // as the crouch sets it (the capsule never gets shorter than 2 × radius)
    float stepOffset = 0;
    float slopeLimit = 0;     // degrees
    float skinWidth = 0;
    float centerY = 0;        // the capsule's centre over the object's origin
    float eyeBelowTop = 0;    // the camera's distance under the top of the body
};

// Runs the check on the scene loaded in `engine` (loaded, not yet started). The engine is left changed.
LevelCheckReport CheckLevel(Engine& engine, const LevelCheckOptions& options = {});

}  // namespace hush
