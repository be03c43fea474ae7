/*
 * Passes the game's questions and commands to the host activity, and answers them locally in test
 * mode. Outside test mode a getter refreshes its field from the host when there is one, and
 * otherwise returns what the field already holds. Commands travel by method name, through Command
 * or directly when they carry an argument. Awake publishes one shared instance for Required to
 * hand out, and openVideo parks its callback in rewardEvent for RunRewardEvent.
 */
#include "publisher/Constant.h"

#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "publisher/HostActivity.h"

namespace hush {

namespace {
const char* BoolText(bool b) { return b ? "true" : "false"; }
}  // namespace

void Constant::Awake() {
    Log::Info("Constant Start");
    // The first live instance keeps the role; a later one does not replace it.
    if (!instance) instance = this;
}

void Constant::OnDestroy() {
    // Only the published instance clears the pointer, so destroying a duplicate leaves the real
    // one reachable.
    if (instance == this) instance = nullptr;
}

// Logs and returns null when there is no instance, so callers must check the result.
Constant* Constant::Required(std::string_view from) {
    if (!instance) Log::Error(Str("'Constant' not found (from '", from, "')"));
    return instance.get();
}

bool Constant::getReward() {
    // Test mode overwrites the field itself, so the value set in the scene is lost after the first
    // call.
    if (isTest) bReward = false;
    else if (HostActivity* host = CurrentHostActivity()) bReward = host->CallBool("getReward");
    Log::Info(Str("getReward：", BoolText(bReward)));
    return bReward;
}

std::string Constant::getChannel() {
    // Unlike the other getters, test mode leaves the stored field untouched here.
    if (isTest) {
        Log::Info("getChannel：none");
        return "none";
    }
    if (HostActivity* host = CurrentHostActivity()) sChannel = host->CallString("getChannel");
    Log::Info(Str("getChannel：", sChannel));
    return sChannel;
}

int Constant::getAge() {
    if (isTest) nAge = 18;
    else if (HostActivity* host = CurrentHostActivity()) nAge = host->CallInt("getAge");
    Log::Info(Str("getAge：", nAge));
    return nAge;
}

int Constant::getStatus() {
    if (isTest) nStatus = 0;
    else if (HostActivity* host = CurrentHostActivity()) nStatus = host->CallInt("getStatus");
    Log::Info(Str("getStatus：", nStatus));
    return nStatus;
}

bool Constant::getAdProj() {
    if (isTest) bAdProj = false;
    else if (HostActivity* host = CurrentHostActivity()) bAdProj = host->CallBool("getAdProj");
    Log::Info(Str("getAdProj：", BoolText(bAdProj)));
    return bAdProj;
}

int Constant::getPlan() {
    if (isTest) nPlan = 0;
    else if (HostActivity* host = CurrentHostActivity()) nPlan = host->CallInt("getPlan");
    Log::Info(Str("getPlan：", nPlan));
    return nPlan;
}

// The name is both the log text and the method called on the host, so it has to match the host's
// spelling. The flag affects logging only; in test mode the host is never called.
void Constant::Command(std::string_view method, bool logInTestMode) {
    if (!isTest || logInTestMode) Log::Info(method);
    if (isTest) return;
    if (HostActivity* host = CurrentHostActivity()) host->Call(method);
}

void Constant::exit() {
    // Test mode has to quit by itself, because Command would return without doing anything.
    if (isTest) {
        Log::Info("exit");
        Application::Quit();
        return;
    }
    Command("exit", true);
}

void Constant::clickYS() { Command("clickYS", false); }
void Constant::clickAge() { Command("clickAge", true); }
void Constant::moreGame() { Command("moreGame", true); }
void Constant::wuchu() { Command("wuchu", true); }
void Constant::openNativeIcon() { Command("openNativeIcon", false); }
void Constant::closeNativeIcon() { Command("closeNativeIcon", false); }

void Constant::changeState(int state) {
    Log::Info(Str("changeState", state));
    if (isTest) return;
    if (HostActivity* host = CurrentHostActivity()) host->Call("changeState", state);
}

void Constant::showTip(const std::string& text) {
    // Returns before logging, so tips leave no trace in test mode, whereas changeState logs first.
    if (isTest) return;
    Log::Info(Str("showTip：", text));
    if (HostActivity* host = CurrentHostActivity()) host->Call("showTip", text);
}

void Constant::openVideo(std::function<void()> action) {
    Log::Info("openVideo");
    // Replaces what an earlier call left, so only the latest video's callback is kept.
    rewardEvent.clear();
    if (action) rewardEvent.push_back(std::move(action));
    HostActivity* host = isTest ? nullptr : CurrentHostActivity();
    // With a host the callback stays in the list after this call. Without one, or in test mode,
    // there is no video to wait for and the reward runs immediately.
    if (host) host->Call("openVideo");
    else RunRewardEvent();
}

void Constant::RunRewardEvent() {
    // A copy: an action may start another video, which replaces the list.
    std::vector<std::function<void()>> actions = rewardEvent;
    for (auto& action : actions) action();
}

void Constant::Register() {
    // The static initialiser runs once, so repeated calls do not register the class again.
    static const bool done = [] {
        Registry::Instance()
            .Add<Constant>("Constant")
            .Field("isTest", &Constant::isTest)
            .Field("nStatus", &Constant::nStatus)
            .Field("bAdProj", &Constant::bAdProj)
            .Field("bReward", &Constant::bReward)
            .Field("nPlan", &Constant::nPlan)
            .Field("sChannel", &Constant::sChannel)
            .Field("nAge", &Constant::nAge)
            .Field("PropsTips", &Constant::PropsTips)
            .Action("exit", &Constant::exit)
            .Action("clickYS", &Constant::clickYS)
            .Action("clickAge", &Constant::clickAge)
            .Action("moreGame", &Constant::moreGame)
            .Action("wuchu", &Constant::wuchu)
            .Action("changeState", &Constant::changeState)
            .Action("showTip", &Constant::showTip)
            .Action("openNativeIcon", &Constant::openNativeIcon)
            .Action("closeNativeIcon", &Constant::closeNativeIcon);
        return true;
    }();
    (void)done;
}

}  // namespace hush
