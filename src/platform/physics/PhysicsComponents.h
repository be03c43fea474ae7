#pragma once
// Registers the physics components and settings with the Registry. Safe to call more than once.
// Scene sections (each may also be an array, for several on one object):
//   "collider":  {"shape": "box"|"sphere"|"capsule"|"mesh", "size": [x,y,z], "center": [x,y,z], "radius",
//                 "height", "direction": 0|1|2, "trigger": bool, "mesh": primitive name, "enabled": bool}
//   "rigidbody": {"mass", "isKinematic", "useGravity", "drag", "angularDrag", "freezeRotation", "velocity"}
//   "character": {"height", "radius", "center", "stepOffset", "slopeLimit", "skinWidth", "minMoveDistance"}
// Shared value: Physics.queriesHitTriggers.
namespace hush {
void RegisterPhysicsComponents();
}
