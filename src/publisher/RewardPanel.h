#pragma once
// One reward panel. Each time it is shown, its close button stays away for `delayTime` seconds of real
// time (when the controller delays it) and then pops in, so the offer is seen before it can be dismissed.
// Closing it tells the host the screen state `panelState` when `isChangeState`.
#include "platform/core/Behaviour.h"
#include "platform/core/ObjectRef.h"

namespace hush {

class RewardPanel : public Behaviour {
public:
    void OnEnable() override;

    int panelState = 1;
    bool isChangeState = true;
    ObjectRef closeBtn;  // the child "CloseBtn" when not set
    float delayTime = 3.0f;

    static void Register();

private:
    Coroutine ShowCloseButton();
};

}  // namespace hush
