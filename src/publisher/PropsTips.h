#pragma once
// The found-item tip. Each time its object is shown while the bridge asks for the tip (the player took an
// item), the count of found items goes up by one and the tip panel opens over a paused game; its close
// button (CloseTipPanel) clears the request and lets the game run again. A tip whose object is hidden
// while it is open (the item left the hand, a catch) closes the same way, so the game never stays paused
// behind a tip nobody can see.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjectRef.h"

namespace hush {

class PropsTips : public Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    ObjectRef PropsTipPanel;
    ObjectRef PropsNum;  // a text

    void CloseTipPanel();

    static void Register();

private:
    bool open_ = false;  // this tip paused the game and has not been closed
    std::string line_;   // the log line of the last find
};

}  // namespace hush
