#pragma once
// Small calls the world objects share: the grandmother's walk target (written by name through the
// registry, so the world never depends on the hunters' code), one-shot sounds and UI pieces by path.
#include <string_view>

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

}  // namespace hush
