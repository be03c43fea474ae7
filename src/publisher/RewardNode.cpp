/*
 * Passes the host's reward message on to the bridge and erases the preferences on the Delete key.
 * Awake claims the shared survivor reference and OnDestroy gives it up.
 */
#include "publisher/RewardNode.h"

#include "platform/app/Preferences.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/input/InputSystem.h"
#include "publisher/Constant.h"

namespace hush {

void RewardNode::Awake() {
    if (survivor_) return;
    survivor_ = this;
    engine().DontDestroyOnLoad(&gameObject());
}

void RewardNode::Update() {
    const input::InputSystem* input = input::InputSystem::Current();
    // Without a current input system the key is simply not checked.
    if (input && input->GetKeyDown("Delete")) EraseAllPreferences();
}

void RewardNode::OnDestroy() {
    // Only the holder clears the reference, so the end of an extra receiver leaves the survivor
    // registered.
    if (survivor_ == this) survivor_ = nullptr;
}

void RewardNode::RewardSuccess(const std::string& /*message*/) {
    Log::Info("RewardSuccess");
    // Without a bridge the message is logged and dropped, not kept for later.
    if (!Constant::instance) {
        Log::Error("RewardSuccess: there is no host bridge (Constant) to reward");
        return;
    }
    Constant::instance->RunRewardEvent();
}

void RewardNode::EraseAllPreferences() { PlayerPrefs::DeleteAll(); }

void RewardNode::Register() {
    static const bool done = [] {
        Registry::Instance()
            .Add<RewardNode>("RewardNode")
            .Action("RewardSuccess", &RewardNode::RewardSuccess)
            .Action("EraseAllPreferences", &RewardNode::EraseAllPreferences);
        return true;
    }();
    (void)done;
}

}  // namespace hush
