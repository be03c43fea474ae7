#pragma once
// Marks static geometry for the navmesh, for its object and everything below it (the nearest mark wins).
// Scene section "navSurface": {"area": "walkable" | "obstacle" | "ignore"}.
//   walkable — enabled, solid colliders without a Rigidbody are built into the navmesh: their flat tops are
//              walked on, their sides block (floors, walls, stairs);
//   obstacle — they block but are never walked on (furniture tops);
//   ignore   — left out: doors and door leaves, so that doorways stay open and hunters open doors by contact.
// Unmarked colliders are not part of the navmesh.
#include <string>

#include "platform/core/Behaviour.h"

namespace hush {

class NavSurface : public Behaviour {
public:
    std::string ValidateSceneValues() const override;
    std::string area = "walkable";
};

}  // namespace hush
