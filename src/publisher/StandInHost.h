#pragma once
// A local stand-in for the publisher's host application, so the desktop game (and its tests) runs every
// branch of the bridge. Its answers are the options below; a requested video that is "watched" is rewarded
// on the next frame by the host message "RewardSuccess" to the receiver object, as a phone's host does.
// A second request before that answer arrives is the same video: it is answered once.
//
// Desktop defaults, chosen for a player without a publisher: the channel "overseas" (English base texts and
// none of the Chinese publisher screens) unless the system language is Chinese, then "none" (Chinese base
// texts, no notice screen); age 18; no rewarded videos offered, so every mode and chapter is open at once;
// a video that is asked for anyway counts as watched.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Result.h"
#include "publisher/HostActivity.h"

namespace hush {

struct HostOptions {
    std::string channel;  // empty: chosen from the system language when the host is configured
    int age = 18;
    bool rewardsAvailable = false;
    bool watchVideos = true;
    std::string receiverObject = "RewardNode";
    std::string receiverMethod = "RewardSuccess";
};

// Reads the stand-in host's command-line flags, given without their dashes:
//   host-channel NAME, host-age N (0..99), host-rewards yes|no, host-watch yes|no.
Result<HostOptions> ParseHostOptions(const std::vector<std::pair<std::string, std::string>>& flags);
// The channel the desktop host reports when none is given.
std::string DefaultHostChannel();
// Installs a stand-in host with these options as the bridge's host activity (call after the system
// language is settled: an empty channel is resolved here).
void ConfigureHost(const HostOptions& options);

class StandInHost : public HostActivity {
public:
    explicit StandInHost(HostOptions options);

    bool CallBool(std::string_view method) override;
    int CallInt(std::string_view method) override;
    std::string CallString(std::string_view method) override;
    void Call(std::string_view method) override;
    void Call(std::string_view method, int argument) override;
    void Call(std::string_view method, std::string_view argument) override;

    // The host's answer to a watched video: "RewardSuccess" to the receiver, before the next frame.
    void SendRewardSuccess(std::string message = "reward");

    HostOptions& options() { return options_; }
    // Every call the game made, as "method" or "method(argument)", oldest first.
    const std::vector<std::string>& calls() const { return calls_; }
    int screenState() const { return screenState_; }

private:
    void Unknown(std::string_view method);
    HostOptions options_;
    std::vector<std::string> calls_;
    int screenState_ = 0;
};

}  // namespace hush
