#pragma once
// A character that walks the navmesh (a DetourCrowd agent). Scene section "navAgent". After every
// behaviour's Update the NavWorld moves agents by the frame time (at most 0.1 s, so a pause does not make
// them jump) and writes their objects' transforms. An object with no collider gets a kinematic capsule of
// the agent's radius and height, so that its walk meets trigger volumes and touches doors.
// Setting the transform from outside is a warp to that place.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Vector.h"

namespace hush {

class NavWorld;

class NavAgent : public Behaviour {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    std::string ValidateSceneValues() const override;

    float speed = 3.5f;           // m/s
    float acceleration = 8.0f;    // m/s²
    float angularSpeed = 120.0f;  // degrees per second of turning towards the walk
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;
    bool updateRotation = true;

    // Walks to the point of the navmesh nearest `target`; false when there is none near it. A stopped
    // agent moves again.
    bool SetDestination(Vector3 target);
    void Stop();
    void Resume();
    bool isStopped() const { return stopped_; }
    void SetStopped(bool stopped) { stopped ? Stop() : Resume(); }
    // Forgets the destination; the agent slows to a halt.
    void ResetPath();
    // Moves the agent to the navmesh point nearest `position` at once, without a path.
    bool Warp(Vector3 position);
    bool hasPath() const { return hasPath_; }
    Vector3 destination() const { return destination_; }
    Vector3 velocity() const;
    Vector3 position() const { return transform().position(); }
    // Along the path; 0 without one.
    float remainingDistance() const;
    // Whether the agent could walk from where it stands to `target` now (closed areas count), and the
    // corners of that walk (see NavWorld::FindPath). False off the navmesh.
    bool CanReach(Vector3 target) const;
    bool FindPath(Vector3 target, std::vector<Vector3>& corners) const;
    // On the navmesh (false while there is no navmesh or the agent could not be placed).
    bool isOnNavMesh() const { return slot_ >= 0; }
    void SetSpeed(float s);
    float Speed() const { return speed; }

private:
    friend class NavWorld;
    NavWorld* world_ = nullptr;
    int slot_ = -1;  // index in the crowd
    bool stopped_ = false;
    bool hasPath_ = false;
    Vector3 destination_{};
    Vector3 requested_{};  // the target as asked for, before snapping: paths are planned to it again
    Vector3 written_{};  // the position last written to the transform
};

}  // namespace hush
