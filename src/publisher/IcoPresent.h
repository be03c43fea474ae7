#pragma once
// The present icon of the menus. At scene start it asks a web page whether the network is there; a network
// error (no answer at all, or none in time) removes the icon at once, as its reward needs the network.
// The request never holds up a frame. The address: the flag --present-url, else the preference
// "PresentUrl", else the publisher's probe page; an empty address sends nothing and keeps the icon.
#include <chrono>
#include <optional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/net/HttpClient.h"

namespace hush {

class IcoPresent : public Behaviour {
public:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Bound to the icon.
    void ShowRewad();

    static constexpr const char* kProbePage = "https://www.baidu.com/";
    static constexpr std::chrono::milliseconds kTimeout{3000};
    // Set from the command line; wins over the preference when set.
    static inline std::optional<std::string> addressOverride;
    static std::string Address();

    static void Register();

private:
    HttpRequestId request_ = 0;
};

}  // namespace hush
