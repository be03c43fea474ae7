#pragma once
// The reward panels' controller: one for the process (the first made survives scene loads; a later one
// removes itself). Its object holds two canvases, "RewardCanvas_Portrait" and "RewardCanvas_Landscape";
// the one for the screen's orientation is shown and serves every request. A screen that changes state asks
// ChangeThePanelState: with rewarded videos on offer it opens the named reward panel (and the host's native
// icon) instead of only telling the host the new state.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjectRef.h"

namespace hush {

class RewardCanvas;

class RewardController : public Behaviour {
public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static inline ComponentRef<RewardController> Instance;

    bool isPortrait = true;
    bool isShowAni = true;
    bool isDelayShows = true;
    bool isReward = false;
    ComponentRef<RewardCanvas> currentCanvas;

    void ChangeThePanelState(int state, const std::string& panelName);
    // The scene binding's form: "STATE" or "STATE/PanelName".
    void ChangeThePanelStateAction(const std::string& argument);

    static void Register();
};

}  // namespace hush
