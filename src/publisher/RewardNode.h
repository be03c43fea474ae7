#pragma once
// The receiving end of the host's messages: the host addresses this object by name and calls
// "RewardSuccess" when a rewarded video was watched. The first receiver survives scene loads; a receiver
// in a scene entered again stays with its scene, so there is never more than one that lasts.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjectRef.h"

namespace hush {

class RewardNode : public Behaviour {
public:
    void Awake() override;
    // The Delete key erases every stored preference (a tester's reset on a device with a keyboard).
    void Update() override;
    void OnDestroy() override;

    // Runs the bridge's waiting reward action; the message text is not used.
    void RewardSuccess(const std::string& message);
    // Erases every stored preference (the Delete key while the receiver exists).
    void EraseAllPreferences();

    static void Register();

private:
    static inline ComponentRef<RewardNode> survivor_;
};

}  // namespace hush
