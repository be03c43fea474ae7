/*
 * Forwards velocity, force, pose and sleep requests to the Bullet body of the object's primary
 * collider. The body is looked up through collider() in each call and no pointer to it is kept
 * here, so a rebuild leaves nothing stale behind. Without such a collider in the world, linear
 * velocity is held in pendingVelocity_, a move changes just the transform, and forces are dropped.
 */
#include "platform/physics/Rigidbody.h"

#include <functional>

#include "platform/core/Log.h"
#include "platform/physics/BulletBridge.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace hush {

void Rigidbody::OnEnable() {
    // Cleared before the rebuild, so that code reading it during the rebuild already sees the body
    // as enabled; OnDisable keeps the same order.
    off_ = false;
    RebuildColliders();
}

void Rigidbody::OnDisable() {
    off_ = true;
    RebuildColliders();
}

std::string Rigidbody::ValidateSceneValues() const {
    // The negated test also rejects NaN, which mass <= 0 would let through.
    if (!(mass > 0)) return "mass must be greater than 0";
    if (drag < 0 || angularDrag < 0) return "drag must not be negative";
    return {};
}

void Rigidbody::RebuildColliders() {
    // Every collider in the world on this object and below it changes kind with the body.
    std::function<void(GameObject&)> visit = [&](GameObject& o) {
        for (const auto& comp : o.components())
            if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->inWorld()) c->world_->Rebuild(*c);
        for (Transform* child : o.transform.children()) visit(child->gameObject());
    };
    visit(gameObject());
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    // SetVelocity stores its value here while the body is kinematic. It is dropped before the
    // rebuild, so that the new dynamic body cannot pick it up.
    if (!kinematic) pendingVelocity_ = {};
    if (Collider* c = collider()) c->world_->Rebuild(*c);
}

Collider* Rigidbody::collider() const {
    for (const auto& comp : gameObject().components())
        if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->primary_ && c->inWorld()) return c;
    return nullptr;
}

Vector3 Rigidbody::velocity() const {
    Collider* c = collider();
    return c ? FromBt(c->body()->getLinearVelocity()) : pendingVelocity_;
}

void Rigidbody::SetVelocity(Vector3 v) {
    Collider* c = collider();
    if (!c || c->kind() != BodyKind::Dynamic) {
        pendingVelocity_ = v;
        return;
    }
    c->body()->setLinearVelocity(ToBt(v));
    // Setting a velocity does not wake a sleeping Bullet body, so without this it could stay where
    // it is.
    c->body()->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    Collider* c = collider();
    return c ? FromBt(c->body()->getAngularVelocity()) : Vector3{};
}

void Rigidbody::SetAngularVelocity(Vector3 v) {
    if (Collider* c = collider(); c && c->kind() == BodyKind::Dynamic && !freezeRotation) {
        c->body()->setAngularVelocity(ToBt(v));
        c->body()->activate(true);
    }
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    Collider* c = collider();
    if (!c || c->kind() != BodyKind::Dynamic) return;  // kinematic bodies ignore forces
    btRigidBody& b = *c->body();
    // For a body of mass 2 and a value of 10: Force accelerates it by 5 m/s², Acceleration becomes
    // a force of 20 and gives 10 m/s², Impulse adds 5 m/s and VelocityChange adds 10 m/s.
    switch (mode) {
        case ForceMode::Force: b.applyCentralForce(ToBt(force)); break;
        case ForceMode::Acceleration: b.applyCentralForce(ToBt(force * mass)); break;
        case ForceMode::Impulse: b.applyCentralImpulse(ToBt(force)); break;
        case ForceMode::VelocityChange: b.setLinearVelocity(b.getLinearVelocity() + ToBt(force)); break;
    }
    b.activate(true);
}

void Rigidbody::MovePosition(Vector3 position) {
    transform().SetPosition(position);
    if (Collider* c = collider()) c->world_->SyncOne(*c);
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    transform().SetRotation(rotation);
    if (Collider* c = collider()) c->world_->SyncOne(*c);
}

bool Rigidbody::IsSleeping() const {
    Collider* c = collider();
    // A kinematic body, or one with no collider in the world, reports false.
    return c && c->kind() == BodyKind::Dynamic && !c->body()->isActive();
}

void Rigidbody::WakeUp() {
    if (Collider* c = collider()) c->body()->activate(true);
}

}  // namespace hush
