/*
 * Keeps a walker's settings and its stopped and path flags, and hands the walking itself to the
 * NavWorld it joins while enabled. The world fills in world_, slot_ and destination_. A slot below
 * zero means the agent has no place on a navmesh; calls then answer false or zero, or do no more
 * than set a flag. Commands go to the world at once, and the world moves the transform later in
 * the frame.
 */
#include "platform/nav/NavAgent.h"

#include "platform/core/Engine.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace hush {

void NavAgent::Awake() {
    // An object that brings its own collider gets no Rigidbody from here either.
    if (gameObject().GetComponent<Collider>()) return;
    // The agent's body: a kinematic capsule standing on the agent's position.
    gameObject().AddComponent<Rigidbody>().SetKinematic(true);
    Collider& body = gameObject().AddComponent<Collider>();
    body.shape = ColliderShape::Capsule;
    body.radius = radius;
    body.height = height;
    body.center = {0, height / 2, 0};
    body.Refresh();
}

void NavAgent::OnEnable() {
    if (NavWorld* w = engine().GetSystem<NavWorld>()) w->Add(*this);
}

void NavAgent::OnDisable() {
    if (world_) world_->Remove(*this);
}

std::string NavAgent::ValidateSceneValues() const {
    if (speed < 0) return "speed must not be negative";
    // The form !(x > 0) turns away NaN as well.
    if (!(acceleration > 0)) return "acceleration must be greater than 0";
    if (!(radius > 0) || !(height > 0)) return "radius and height must be greater than 0";
    if (stoppingDistance < 0) return "stoppingDistance must not be negative";
    return {};
}

bool NavAgent::SetDestination(Vector3 target) {
    if (!world_ || slot_ < 0) return false;
    // A refused target leaves the flags and the earlier walk as they were.
    if (!world_->SetTarget(*this, target)) return false;
    stopped_ = false;
    hasPath_ = true;
    return true;
}

void NavAgent::Stop() {
    stopped_ = true;
    if (world_ && slot_ >= 0) world_->Halt(*this);
}

void NavAgent::Resume() {
    if (!stopped_) return;
    stopped_ = false;
    if (hasPath_ && world_ && slot_ >= 0) world_->SetTarget(*this, destination_);
}

void NavAgent::ResetPath() {
    hasPath_ = false;
    if (world_ && slot_ >= 0) world_->ClearTarget(*this);
}

bool NavAgent::Warp(Vector3 position) {
    // Place needs no slot beforehand, so this also brings back an agent that was off the navmesh.
    if (!world_ || !world_->Place(*this, position)) return false;
    hasPath_ = false;
    return true;
}

bool NavAgent::CanReach(Vector3 target) const {
    return world_ && slot_ >= 0 && world_->CanReach(transform().position(), target);
}

bool NavAgent::FindPath(Vector3 target, std::vector<Vector3>& corners) const {
    corners.clear();
    return world_ && slot_ >= 0 && world_->FindPath(transform().position(), target, corners);
}

Vector3 NavAgent::velocity() const { return world_ && slot_ >= 0 ? world_->AgentVelocity(*this) : Vector3{}; }

float NavAgent::remainingDistance() const {
    return hasPath_ && world_ && slot_ >= 0 ? world_->RemainingDistance(*this) : 0.0f;
}

void NavAgent::SetSpeed(float s) {
    speed = s;
    if (world_ && slot_ >= 0) world_->ApplyParams(*this);
}

}  // namespace hush
