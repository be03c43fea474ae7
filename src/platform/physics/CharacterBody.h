#pragma once
// The player's body: an upright capsule (it turns with the object's heading only) moved only by Move(), which sweeps it through the world and slides
// along what it hits (Bullet convex sweeps), climbs steps up to stepOffset, refuses slopes steeper than
// slopeLimit and keeps to the ground over small drops. Scene section "character". The transform's
// position is the object's origin; with the default centre that is the capsule's bottom.
// Disabled, it leaves the world: Move does nothing and the transform can be set freely.
#include <functional>

#include "platform/physics/Collider.h"

namespace hush {

enum CollisionFlags : int { CollisionNone = 0, CollisionSides = 1, CollisionAbove = 2, CollisionBelow = 4 };

// What Move ran into; sent to the hit callback once per contact of a move.
struct ControllerHit {
    Collider* collider = nullptr;
    GameObject* object = nullptr;
    Vector3 point{};
    Vector3 normal{};
    Vector3 moveDirection{};  // unit direction of the part of the move that hit
    float moveLength = 0;     // how far that part wanted to go
};

class CharacterBody : public Collider {
public:
    CharacterBody();
    void Awake() override;
    std::string ValidateSceneValues() const override;

    float stepOffset = 0.3f;   // highest step climbed without a jump
    float slopeLimit = 45.0f;  // steepest walkable slope, degrees
    float skinWidth = 0.02f;   // gap kept to surfaces so sweeps never start in contact
    float minMoveDistance = 0.0f;

    // Moves by `delta` (world space, metres) and returns the CollisionFlags of this move.
    int Move(Vector3 delta);
    bool isGrounded() const { return grounded_; }
    int collisionFlags() const { return flags_; }
    // Velocity of the last move (delta / frame time).
    Vector3 velocity() const { return velocity_; }
    // Changes the capsule's height keeping its bottom where it is (crouch 0.2 → a sphere of the radius).
    // While the scene is still being read, these only set the value.
    void SetHeight(float newHeight);
    float Height() const { return height; }
    void SetRadius(float newRadius);
    float Radius() const { return radius; }
    // Called for each surface a move touches (e.g. to push dynamic bodies).
    std::function<void(const ControllerHit&)> onHit;

protected:
    bool forceKinematic() const override { return true; }
    Quaternion BodyRotation(Quaternion objectRotation) const override;

private:
    struct Outcome;
    Outcome Attempt(Vector3 centre, Vector3 delta, bool allowStep, Quaternion rotation);
    Vector3 Depenetrate(Vector3 centre, Quaternion rotation);
    bool awake_ = false;
    bool grounded_ = false;
    int flags_ = CollisionNone;
    Vector3 velocity_{};
};

}  // namespace hush
