#pragma once
// The found-item tip. Each time its object is shown while the bridge asks for the tip (the player took an
// item), the count of found items goes up by one and the tip panel opens over a paused game; its close
// button (CloseTipPanel) clears the request and lets the game run again.
#include "platform/core/Behaviour.h"

namespace hush {

class PropsTips : public Behaviour {
public:
    void OnEnable() override;

    GameObject* PropsTipPanel = nullptr;
    GameObject* PropsNum = nullptr;  // a text

    void CloseTipPanel();

    static void Register();
};

}  // namespace hush
