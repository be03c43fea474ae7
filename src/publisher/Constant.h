#pragma once
// The one gateway from the game to the host application: queries (channel, age rating, rewarded-video
// availability), commands (privacy, age rating, more games, exit, tips, native icon, screen state) and
// rewarded videos. Each call is logged as the host sees it. Three paths:
//   isTest            fixed answers, no host calls, a requested video is granted at once;
//   a host activity   the host answers (CurrentHostActivity(): the phone's, or the desktop stand-in);
//   no host at all    the cached answers, a requested video is granted at once.
// The first bridge created is `instance` while it exists.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjectRef.h"

namespace hush {

class Constant : public Behaviour {
public:
    void Awake() override;
    void OnDestroy() override;

    static inline ComponentRef<Constant> instance;
    // The registered bridge; nullptr, logged as "'Constant' not found (from 'from')", when there is none.
    static Constant* Required(std::string_view from);

    // Desktop builds talk to the configured host; a scene sets true to get the fixed test answers.
    bool isTest = false;
    int nStatus = 0;
    bool bAdProj = true;
    bool bReward = true;
    int nPlan = 0;
    std::string sChannel = "xiaomi";
    int nAge = 8;
    std::vector<std::function<void()>> rewardEvent;  // run when a rewarded video is granted
    bool PropsTips = false;                          // the found-item tip is requested

    bool getReward();
    std::string getChannel();
    int getAge();
    int getStatus();
    bool getAdProj();
    int getPlan();

    void exit();
    void clickYS();
    void clickAge();
    void moreGame();
    void wuchu();
    void changeState(int state);
    void showTip(const std::string& text);
    void openNativeIcon();
    void closeNativeIcon();
    // Replaces the waiting reward action with `action` and asks for a video; the action runs when the host
    // reports the reward (at once in test mode and without a host). It stays registered after it ran.
    void openVideo(std::function<void()> action);
    // Runs the waiting reward actions (the host's "RewardSuccess").
    void RunRewardEvent();

    static void Register();

private:
    void Command(std::string_view method, bool logInTestMode);
};

}  // namespace hush
