#pragma once
// The settings button of the game screen: tells the host that the settings screen (state 5) is wanted.
#include "platform/core/Behaviour.h"

namespace hush {

class IcoSetup : public Behaviour {
public:
    void ShowSetup();

    static void Register();
};

}  // namespace hush
