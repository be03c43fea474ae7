/*
 * Decides at scene start whether a publisher button is visible, and gives it a click action if the
 * scene gave none. Start binds the click, hides the object, asks the Constant bridge what this
 * kind of button needs to know, and shows the object again only if ShownOn agrees; the two age
 * kinds also choose a badge image. Most click handlers look the bridge up afresh and forward to
 * it, while changeLang goes through the language preference instead. The bridge must exist before
 * Start runs, or the button stays hidden.
 */
#include "publisher/ButtonMgr.h"

#include <array>
#include <utility>

#include "platform/app/Preferences.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Registry.h"
#include "platform/ui/Button.h"
#include "publisher/Constant.h"
#include "publisher/ImageResource.h"
#include "publisher/LocalizationManager.h"

namespace hush {

namespace {
// The single table of accepted names: button() translates with it and Register builds the allowed
// values from it, so a new kind added here reaches both. ShownOn and BindOwnButton still need
// their own case.
constexpr std::array<std::pair<const char*, BTN>, 10> kNames{{{"REWARD", BTN::REWARD},
                                                               {"MOREGAME", BTN::MOREGAME},
                                                               {"YINSI", BTN::YINSI},
                                                               {"KEFU", BTN::KEFU},
                                                               {"EXIT", BTN::EXIT},
                                                               {"AGE", BTN::AGE},
                                                               {"LANG", BTN::LANG},
                                                               {"AgeBt", BTN::AgeBt},
                                                               {"yemnq", BTN::yemnq},
                                                               {"vivo", BTN::vivo}}};
}  // namespace

BTN ButtonMgr::button() const {
    // The match is exact and case-sensitive.
    for (const auto& [text, value] : kNames)
        if (name == text) return value;
    return BTN::EXIT;  // the registry only lets the names above in
}

// A pure rule without host calls. In the bridge's test mode the answers are no rewards, channel
// "none" and age 18, so only EXIT and AGE pass.
bool ButtonMgr::ShownOn(BTN button, const std::string& c, bool rewards, int age) {
    switch (button) {
        case BTN::REWARD: return rewards;
        case BTN::MOREGAME: return c == "oppo";
        case BTN::YINSI: return c != "none" && c != "overseas";
        case BTN::KEFU: return c == "oppo" || c == "vivo" || c == "hwedu";
        case BTN::EXIT: return true;
        case BTN::AGE: return c != "overseas";
        case BTN::LANG: return c == "hw";
        case BTN::AgeBt: return (c == "hwiaa" || c == "hw") && age != 18;
        case BTN::yemnq: return c == "oppo" || c == "xiaomi";
        case BTN::vivo: return c == "vivo";
    }
    return false;
}

void ButtonMgr::Start() {
    BindOwnButton();
    // Hiding first means that every early return below leaves the button hidden.
    gameObject().SetActive(false);
    Constant* bridge = Constant::Required("ButtonMgr");
    if (!bridge) return;
    const BTN b = button();
    // Each rule asks the host only what it needs, as the host sees one call per question.
    const bool rewards = b == BTN::REWARD && bridge->getReward();
    // REWARD and EXIT ignore the channel in their rules, so they pass an empty one instead of
    // asking.
    const std::string channel = b == BTN::REWARD || b == BTN::EXIT ? std::string() : bridge->getChannel();
    // The default of 18 is the value that keeps AgeBt hidden. On "hw" a rating of 16 passes the
    // rule and leads to the image "My/Textrues/16"; on another channel the host is not asked for
    // the age at all.
    const int age = b == BTN::AgeBt && (channel == "hwiaa" || channel == "hw") ? bridge->getAge() : 18;
    if (!ShownOn(b, channel, rewards, age)) return;
    gameObject().SetActive(true);
    if (b == BTN::AGE) {
        const int rating = bridge->getAge();
        Transform* text = gameObject().transform.Find("Text");
        Transform* img = gameObject().transform.Find("img");
        // Ratings up to 17 replace the text with an image named after the number, so 12 loads
        // "My/Textrues/12". From 18 on the image is hidden and the text is left as the scene set
        // it.
        if (rating <= 17) {
            if (text) text->gameObject().SetActive(false);
            if (!img) {
                Log::Error(Str("'img' not found (from '", gameObject().name, "')"));
                return;
            }
            img->gameObject().SetActive(true);
            ShowImageResource(img->gameObject(), Str(kAgeImages, rating), gameObject().name);
        } else if (img) {
            img->gameObject().SetActive(false);
        }
    } else if (b == BTN::AgeBt) {
        // AgeBt carries the badge on its own object, where AGE uses the child "img".
        ShowImageResource(gameObject(), Str(kAgeImages, age), gameObject().name);
    }
}

void ButtonMgr::BindOwnButton() {
    ui::Button* own = gameObject().GetComponent<ui::Button>();
    // Bindings made by the scene take precedence, so one click does not run two actions.
    if (!own || !own->onClick.empty()) return;
    void (ButtonMgr::*action)() = nullptr;
    switch (button()) {
        case BTN::REWARD: action = &ButtonMgr::clickReward; break;
        case BTN::MOREGAME: action = &ButtonMgr::more; break;
        case BTN::YINSI: action = &ButtonMgr::clickYS; break;
        case BTN::EXIT: action = &ButtonMgr::exit; break;
        case BTN::AGE:
        case BTN::AgeBt: action = &ButtonMgr::ClickAge; break;
        case BTN::LANG: action = &ButtonMgr::changeLang; break;
        case BTN::KEFU:
        case BTN::yemnq:
        case BTN::vivo: return;  // shown for the channel's sake, no action of their own
    }
    // The button may outlive this component (which can be destroyed on its own).
    own->AddListener([self = ComponentRef<ButtonMgr>(this), action] {
        if (self) (self.get()->*action)();
    });
}

void ButtonMgr::clickReward() {
    // The callback only writes a log line; nothing is granted to the player here. In test mode or
    // without a host, openVideo runs it at once.
    if (Constant* bridge = Constant::Required("ButtonMgr")) bridge->openVideo([] { Log::Info("激励回调成功"); });
}

void ButtonMgr::more() {
    if (Constant* bridge = Constant::Required("ButtonMgr")) bridge->moreGame();
}

void ButtonMgr::clickYS() {
    if (Constant* bridge = Constant::Required("ButtonMgr")) bridge->clickYS();
}

void ButtonMgr::exit() {
    if (Constant* bridge = Constant::Required("ButtonMgr")) bridge->exit();
}

void ButtonMgr::ClickAge() {
    if (Constant* bridge = Constant::Required("ButtonMgr")) bridge->clickAge();
}

void ButtonMgr::changeLang() {
    // Any value other than "zh" switches to "zh", so the first press does so even if a third
    // language was stored.
    const std::string next = PlayerPrefs::GetString("lang") == "zh" ? "en" : "zh";
    LocalizationManager::GetInstance().setLang(next);
}

void ButtonMgr::Register() {
    std::vector<std::string> names;
    for (const auto& [text, value] : kNames) names.emplace_back(text);
    Registry::Instance()
        .Add<ButtonMgr>("ButtonMgr")
        .Field("name", &ButtonMgr::name)
        .OneOf(std::move(names))
        .Action("clickReward", &ButtonMgr::clickReward)
        .Action("more", &ButtonMgr::more)
        .Action("clickYS", &ButtonMgr::clickYS)
        .Action("exit", &ButtonMgr::exit)
        .Action("ClickAge", &ButtonMgr::ClickAge)
        .Action("changeLang", &ButtonMgr::changeLang);
}

}  // namespace hush
