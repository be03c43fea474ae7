#pragma once
// The controls of the revive offer and the failure panel: decline the offer (the failure panel opens
// over it), play the level again from its start, or go back to the main menu. Both scene changes run the
// game at normal speed again. The revive button itself calls HumanMa's Revive.
#include "platform/core/Behaviour.h"
#include "platform/core/ObjectRef.h"

namespace hush {

class GameOver : public Behaviour {
public:
    std::string ValidateSceneValues() const override;

    void No();
    void Restart();
    void Home();
    void Revive() {}  // the offer's own button calls the grandmother

    ObjectRef FailPanel;

    static void Register();
};

}  // namespace hush
