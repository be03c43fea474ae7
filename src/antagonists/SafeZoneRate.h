#pragma once
// Where the safe zone shows its rating prompt: the first time in a scene load that the player walks into
// the volume, the prompt "PanelSafeZone" is made under "Canvas" (unless one is up). Closing it is the
// prompt's own business; it does not come back until the level starts again.
#include <string>

#include "platform/core/Behaviour.h"

namespace hush {

class SafeZoneRate : public Behaviour {
public:
    void Start() override;
    void OnTriggerEnter(GameObject& other) override;

    std::string Panel = "UI/PanelSafeZone";  // the prompt's resource
    bool Shown = false;

    static void Register();
};

}  // namespace hush
