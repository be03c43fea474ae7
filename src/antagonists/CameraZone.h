#pragma once
// The surveillance zones: a player walking in while the grandfather is at home shows the camera icon and
// calls him to where the player stands. Zone1's camera stops once its red cable is cut (Camera01);
// Zone2 has no cable. The zones stay and call again on every entry.
#include "platform/core/Behaviour.h"

namespace hush {

class CameraZone : public Behaviour {
public:
    void Start() override;
    void OnTriggerEnter(GameObject& other) override;

protected:
    virtual bool CameraWorks() const = 0;
};

class Zone1 : public CameraZone {
public:
    static void Register();

protected:
    bool CameraWorks() const override;
};

class Zone2 : public CameraZone {
public:
    static void Register();

protected:
    bool CameraWorks() const override { return true; }
};

// Trigger volumes are invisible in play: each hides its own mesh at scene start.
void HideOwnMesh(GameObject& volume);

}  // namespace hush
