#pragma once
// The host application around the game, as the bridge sees it: methods called by name, with no argument or
// one, returning a bool, an int, a string or nothing. On a phone it is the publisher's activity; on the
// desktop a StandInHost plays its part. The host answers a rewarded video later, by a host message
// (Engine::PostHostMessage) to the receiver object.
#include <memory>
#include <string>
#include <string_view>

namespace hush {

class HostActivity {
public:
    virtual ~HostActivity() = default;
    virtual bool CallBool(std::string_view method) = 0;
    virtual int CallInt(std::string_view method) = 0;
    virtual std::string CallString(std::string_view method) = 0;
    virtual void Call(std::string_view method) = 0;
    virtual void Call(std::string_view method, int argument) = 0;
    virtual void Call(std::string_view method, std::string_view argument) = 0;
};

// The activity the bridge talks to; nullptr when the game runs with no host at all.
HostActivity* CurrentHostActivity();
// Installs (or, with nullptr, removes) the host for the rest of the process.
void SetHostActivity(std::unique_ptr<HostActivity> host);

}  // namespace hush
