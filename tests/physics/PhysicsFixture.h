#pragma once
// A headless engine with the physics world, plus a Probe behaviour that writes down the physics
// callbacks its object receives ("enter Wall", "exit Zone", "hit Floor").
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Registry.h"
#include "platform/physics/CharacterBody.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "support/EngineFixture.h"

namespace hush::test {

class Probe : public Behaviour {
public:
    void OnTriggerEnter(GameObject& other) override { events.push_back("enter " + other.name); }
    void OnTriggerExit(GameObject& other) override { events.push_back("exit " + other.name); }
    void OnCollisionEnter(GameObject& other) override { events.push_back("hit " + other.name); }
    std::vector<std::string> events;
};

// Moves its object by `velocity` metres per second each frame, through the transform only.
class Slider : public Behaviour {
public:
    void Update() override { transform().SetPosition(transform().position() + velocity * Time::deltaTime()); }
    Vector3 velocity{};
};

inline void RegisterPhysicsTestComponents() {
    static const bool done = [] {
        RegisterPhysicsComponents();
        Registry::Instance().Add<Probe>("Probe");
        Registry::Instance().Add<Slider>("Slider").Field("velocity", &Slider::velocity);
        return true;
    }();
    (void)done;
}

class PhysicsFixture : public EngineFixture {
protected:
    PhysicsFixture() {
        RegisterPhysicsTestComponents();
        world_ = &engine().AddSystem(std::make_unique<PhysicsWorld>());
    }
    ~PhysicsFixture() override { Physics::queriesHitTriggers = true; }

    PhysicsWorld& world() { return *world_; }
    std::vector<std::string>& EventsOf(std::string_view name) { return Get(name).GetComponent<Probe>()->events; }

private:
    PhysicsWorld* world_ = nullptr;
};

}  // namespace hush::test
