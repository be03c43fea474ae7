/*
 * Answers the bridge's calls from a set of options. Command-line flags become HostOptions, and
 * ConfigureHost installs a host built from them. Calls arrive by method name and are recorded
 * first, then answered, acted on or logged as unknown. A watched video is not rewarded inside the
 * call: the reward is posted to the engine as a message.
 */
#include "publisher/StandInHost.h"

#include <charconv>

#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace hush {

namespace {
// The match is exact, so "Yes" is an error; `flag` serves only the message.
Result<bool> YesNo(const std::string& flag, const std::string& v) {
    if (v == "yes" || v == "true" || v == "1") return true;
    if (v == "no" || v == "false" || v == "0") return false;
    return Error{Str("hush: --", flag, ": expected yes or no, got \"", v, "\"")};
}
}  // namespace

// Flags are applied in order over the defaults, so of two host-age flags the later one counts. The
// first bad flag ends the parse, and the caller gets the error instead of partly filled options.
Result<HostOptions> ParseHostOptions(const std::vector<std::pair<std::string, std::string>>& flags) {
    HostOptions o;
    for (const auto& [flag, value] : flags) {
        if (flag == "host-channel") {
            if (value.empty()) return Error{"hush: --host-channel: expected a channel name"};
            o.channel = value;
        } else if (flag == "host-age") {
            int age = -1;
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), age);
            // Besides text that is no number, this rejects trailing characters ("12x" stops before
            // the end) and values outside the range, such as 100.
            if (ec != std::errc() || end != value.data() + value.size() || age < 0 || age > 99)
                return Error{Str("hush: --host-age: expected a whole number 0..99, got \"", value, "\"")};
            o.age = age;
        } else if (flag == "host-rewards" || flag == "host-watch") {
            Result<bool> b = YesNo(flag, value);
            if (!b) return Error{b.error()};
            (flag == "host-rewards" ? o.rewardsAvailable : o.watchVideos) = b.value();
        } else {
            return Error{Str("hush: --", flag, ": not an option of the stand-in host")};
        }
    }
    return o;
}

std::string DefaultHostChannel() {
    // rfind from position 0 is a prefix test: a longer language name that begins with "Chinese"
    // matches too.
    return Application::systemLanguage().rfind("Chinese", 0) == 0 ? "none" : "overseas";
}

void ConfigureHost(const HostOptions& options) { SetHostActivity(std::make_unique<StandInHost>(options)); }

StandInHost::StandInHost(HostOptions options) : options_(std::move(options)) {
    // The channel is settled once here, so a later change of system language does not alter what
    // getChannel answers.
    if (options_.channel.empty()) options_.channel = DefaultHostChannel();
}

void StandInHost::Unknown(std::string_view method) {
    Log::Error(Str("stand-in host: the game called \"", method, "\", which the host does not offer"));
}

bool StandInHost::CallBool(std::string_view method) {
    // Recorded before the name is checked, so calls() also shows requests that the host does not
    // offer.
    calls_.emplace_back(method);
    if (method == "getReward") return options_.rewardsAvailable;
    if (method == "getAdProj") return false;
    Unknown(method);
    return false;
}

int StandInHost::CallInt(std::string_view method) {
    calls_.emplace_back(method);
    if (method == "getAge") return options_.age;
    if (method == "getStatus" || method == "getPlan") return 0;
    Unknown(method);
    return 0;
}

std::string StandInHost::CallString(std::string_view method) {
    calls_.emplace_back(method);
    if (method == "getChannel") return options_.channel;
    Unknown(method);
    return {};
}

void StandInHost::Call(std::string_view method) {
    calls_.emplace_back(method);
    if (method == "openVideo") {
        // One video plays at a time: asked again before its answer arrived, the host shows the same video
        // and answers once.
        bool answerPending = Engine::HasCurrent() && Engine::Current().HostMessageQueued(options_.receiverObject,
                                                                                         options_.receiverMethod);
        // With watchVideos off nothing is posted: the game gets no message that the video was
        // refused.
        if (options_.watchVideos && !answerPending) SendRewardSuccess();
    } else if (method == "exit") {
        Application::Quit();
    } else if (method != "clickYS" && method != "clickAge" && method != "moreGame" && method != "openNativeIcon" &&
               method != "closeNativeIcon" && method != "wuchu") {
        // The names listed in the condition above are recorded but otherwise have no effect.
        Unknown(method);
    }
    // The privacy, age-rating, more-games and native-icon screens belong to the phone's shell; a desktop
    // host has none to show.
}

void StandInHost::Call(std::string_view method, int argument) {
    // The argument becomes part of the record: changeState with 3 is stored as "changeState(3)",
    // and screenState() then returns 3.
    calls_.push_back(Str(method, "(", argument, ")"));
    if (method == "changeState") screenState_ = argument;
    else Unknown(method);
}

void StandInHost::Call(std::string_view method, std::string_view argument) {
    calls_.push_back(Str(method, "(", argument, ")"));
    // The tip is not displayed; its text remains only in the call record.
    if (method != "showTip") Unknown(method);
}

void StandInHost::SendRewardSuccess(std::string message) {
    // Without a running engine the reward is dropped, not queued for a later one.
    if (!Engine::HasCurrent()) return;
    Engine::Current().PostHostMessage(options_.receiverObject, options_.receiverMethod, std::move(message));
}

}  // namespace hush
