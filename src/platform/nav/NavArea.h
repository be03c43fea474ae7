#pragma once
// A part of the navmesh that can be shut and opened while the game runs, without a rebuild: a doorway, a
// lock, a wall that breaks. Scene section "navArea": {"name": "CellarDoor", "open": false}.
//
// The object's (and its children's) solid box colliders stand for the area: they are left out of the
// navmesh build, and the floor under them, grown by the agent radius (the navmesh's), becomes polygons of their own. While
// the area is closed those polygons are off limits to agents and path queries; opening it lets them pass.
// Give `size` (and `center`, in the object's space) to mark a box other than the colliders'.
// Areas that share a name open and close together; an empty name means the object's name.
//
// The state lives here and in the NavWorld: SetOpen (or the actions "Open"/"Close", or
// NavWorld::SetAreaOpen) switches the polygons at once and sends walking agents on a new path.
// An area added or shown after the scene's navmesh was built marks nothing until the next build; a
// disabled NavArea marks nothing, and its colliders count as any others.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/math/Vector.h"

namespace hush {

class NavArea : public Behaviour {
public:
    std::string ValidateSceneValues() const override;

    std::string name;
    Vector3 size{};    // zero: the colliders' boxes
    Vector3 center{};

    bool isOpen() const { return open_; }
    void SetOpen(bool open);
    void Open() { SetOpen(true); }
    void Close() { SetOpen(false); }
    // The name areas are switched by.
    const std::string& areaName() const { return name.empty() ? gameObject().name : name; }

private:
    friend class NavWorld;
    bool open_ = true;
};

}  // namespace hush
