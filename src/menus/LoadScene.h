#pragma once
// The loading screen at start-up: in real time (whatever the time scale), 2.5 s of title, then the
// LoadingPanel for 2.5 s, then "main" loads asynchronously. The panel's bar fills over its 2.5 s and the
// load's own progress finishes it.
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Coroutine.h"

namespace hush {

struct AsyncLoad;

class LoadScene : public Behaviour {
public:
    void Start() override;
    void Update() override;
    std::string ValidateSceneValues() const override;

    ObjectRef LoadingPanel;

    static constexpr double kTitleSeconds = 2.5;
    static constexpr double kPanelSeconds = 2.5;

    static void Register();

private:
    Coroutine Sequence();
    std::shared_ptr<AsyncLoad> load_;
    double panelShownAt_ = -1;
};

}  // namespace hush
