#pragma once
// One button of the publisher's shell whose presence depends on the host's channel (and for the age
// badges on the age rating). At scene start the button hides, then shows when its rule holds:
//   REWARD  rewarded videos offered          MOREGAME  "oppo"
//   YINSI   any channel but "none"/"overseas" KEFU     "oppo", "vivo", "hwedu"
//   EXIT    always                           AGE       any channel but "overseas" (badge image by age)
//   LANG    "hw"                             AgeBt     "hwiaa" or "hw" with an age rating other than 18
//   yemnq   "oppo" or "xiaomi"               vivo      "vivo"
// The actions are bound to the button by its scene; a button of its own without bindings (the shared
// prefabs, which may be placed under any name) gets the action that matches its kind.
#include <string>

#include "platform/core/Behaviour.h"

namespace hush {

enum class BTN { REWARD = 0, MOREGAME = 2, YINSI = 3, KEFU = 4, EXIT = 5, AGE = 6, LANG = 7, AgeBt = 8, yemnq = 9, vivo = 10 };

class ButtonMgr : public Behaviour {
public:
    void Start() override;

    std::string name = "EXIT";  // a BTN value by name

    BTN button() const;
    // Whether a button of this kind shows on `channel` (the age rule aside).
    static bool ShownOn(BTN button, const std::string& channel, bool rewards, int age);

    void clickReward();
    void more();
    void clickYS();
    void exit();
    void ClickAge();
    void changeLang();

    static constexpr const char* kAgeImages = "My/Textrues/";
    static void Register();

private:
    void BindOwnButton();
};

}  // namespace hush
