#pragma once
// Small calls the world objects share: the grandmother's walk target (written by name through the
// registry, so the world never depends on the hunters' code), one-shot sounds and UI pieces by path.
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/math/Vector.h"

namespace hush {

// Sends the grandmother towards `where` (the static "PositionGo" of "HumanMa"). Without that class in
// this build the call is logged once per run and otherwise does nothing.
void CallGrandmother(Vector3 where);

// A one-shot sound from `path`, at the position its resource carries, or at `where`.
void PlaySound(std::string_view path);
void PlaySound(std::string_view path, Vector3 where);

// A UI piece from `path` named `name` under "Canvas"; nullptr (logged) without a canvas.
GameObject* CreateUnderCanvas(std::string_view path, std::string_view name);

// Switches the mesh renderer on `object` itself (not its children) on or off.
void SetOwnRenderer(GameObject& object, bool on);

// Opens or shuts the navmesh area `object` stands for (its NavArea), so the hunters' paths follow what the
// player can pass: a door they cannot open, a wall before it breaks. Objects without one are left alone.
void SetNavArea(GameObject& object, bool open);

// The village finale's two films, by the escape taken.
enum class VillageFilm { Canoe, Walk };
// The film "final2" plays: the walk after the bridge (game2_Final 1), else the canoe. A value that is neither
// 0 nor 1 is logged and read as the canoe, so that one film, and one camera, always plays.
VillageFilm VillageFinaleFilm();
// Takes a film that does not play out of the scene: `film`'s object at once and its camera `camera`, so the
// other film's camera is the only one left to draw.
void RemoveFinaleFilm(Behaviour& film, std::string_view camera);

// Shows the localized text `key` on the scene object `object` (found as required, from `from`).
void SetTextFromKey(std::string_view object, std::string_view key, std::string_view from);

}  // namespace hush
