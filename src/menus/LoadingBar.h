#pragma once
// The progress bar of a loading panel ("UI/PanelLoad", the loading screen's LoadingPanel). Its owner sets
// `progress` (0..1) while a load it started runs; left at -1 the bar creeps towards 90 % by real time, so a
// panel shown for a synchronous load still moves. The fill is `Fill`'s width, the figure `Percent`'s text.
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjectRef.h"

namespace hush {

class LoadingBar : public Behaviour {
public:
    void Awake() override;
    void Update() override;
    std::string ValidateSceneValues() const override;

    // The fraction drawn now.
    float shown() const { return shown_; }

    ObjectRef Fill;     // a stretched bar: its right anchor is the progress
    ObjectRef Percent;  // optional text "NN %"
    float progress = -1;            // set by the load's owner; -1 follows real time

    static void Register();

private:
    void Draw(float fraction);
    double shownAt_ = 0;
    float shown_ = 0;
};

// Creates the loading panel "UI/PanelLoad" as "PanelLoad" under "Canvas", unless one is already showing.
// nullptr when there is no canvas (logged with `from`) or the prefab is broken.
GameObject* ShowLoadingPanel(std::string_view from);

}  // namespace hush
