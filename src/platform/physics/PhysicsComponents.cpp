/*
 * Describes the physics components to the Registry by name: each component gets a scene section
 * and keys bound to members of its class. Plain members are bound directly as fields, while values
 * whose change has to go through a method are bound as a getter and setter pair.
 */
#include "platform/physics/PhysicsComponents.h"

#include "platform/core/Registry.h"
#include "platform/physics/CharacterBody.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace hush {

void RegisterPhysicsComponents() {
    // The initializer of a static local runs on the first call only, and threads that arrive
    // meanwhile wait for it, so nothing is registered twice.
    static const bool done = [] {
        Registry& r = Registry::Instance();
        // Fields are written straight into the collider without a call to the world, which finds
        // the change later by looking at ShapeChanged.
        r.Add<Collider>("Collider")
            .Section("collider")
            .Field("shape", &Collider::shape)
            .Field("size", &Collider::size)
            .Field("center", &Collider::center)
            .Field("radius", &Collider::radius)
            .Field("height", &Collider::height)
            .Field("direction", &Collider::direction)
            .Property("trigger", &Collider::isTrigger, &Collider::SetTrigger)
            .Field("mesh", &Collider::mesh);
        r.Add<Rigidbody>("Rigidbody")
            .Section("rigidbody")
            .Field("mass", &Rigidbody::mass)
            .Property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::SetKinematic)
            .Field("useGravity", &Rigidbody::useGravity)
            .Field("drag", &Rigidbody::drag)
            .Field("angularDrag", &Rigidbody::angularDrag)
            .Field("freezeRotation", &Rigidbody::freezeRotation)
            .Property("velocity", &Rigidbody::velocity, &Rigidbody::SetVelocity);
        r.Add<CharacterBody>("CharacterBody")
            .Section("character")
            .Property("height", &CharacterBody::Height, &CharacterBody::SetHeight)
            .Property("radius", &CharacterBody::Radius, &CharacterBody::SetRadius)
            .Field<Vector3>("center", &CharacterBody::center)
            .Field("stepOffset", &CharacterBody::stepOffset)
            .Field("slopeLimit", &CharacterBody::slopeLimit)
            .Field("skinWidth", &CharacterBody::skinWidth)
            .Field("minMoveDistance", &CharacterBody::minMoveDistance);
        // This value is shared by all queries and belongs to no object, so it has no scene
        // section.
        r.Add<Physics>("Physics").Static("queriesHitTriggers", &Physics::queriesHitTriggers);
        return true;
    }();
    (void)done;
}

}  // namespace hush
