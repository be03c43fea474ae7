#pragma once
// One orientation's set of reward panels. Its child "RewardPanel" is the container the panels pop up in;
// `rewardPanels` lists them (each with a RewardPanel component). One panel shows at a time. The panel
// buttons of the scene call the three click actions with the panel's object name.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Registry.h"

namespace hush {

class RewardPanel;

class RewardCanvas : public Behaviour {
public:
    void Start() override;

    ObjectRefList rewardPanels;
    ObjectRef rewardPanel;  // the container, found at scene start

    // Hides the other panels and pops the named one in (real time, so it runs over a paused game).
    void ShowThisRewardPanel(const std::string& name);
    void OnCloseBtnClick(const std::string& panelName);
    void OnGetRewardBtnClick(const std::string& panelName);
    void OnDoubleRewardBtnClick(const std::string& panelName);

    static void Register();

private:
    RewardPanel* Panel(const std::string& panelName);
    void Close(RewardPanel& panel);
    void RewardVideo(const std::string& panelName, const char* granted);
    Coroutine PopIn(ObjectRef panel);
};

}  // namespace hush
