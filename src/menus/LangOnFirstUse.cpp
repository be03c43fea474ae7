#include "menus/LangOnFirstUse.h"

#include "menus/PrefKeys.h"
#include "platform/app/Preferences.h"
#include "platform/core/Engine.h"
#include "publisher/Constant.h"

namespace hush {

std::string SetLangOnFirstUse(Constant& bridge) {
    if (!PlayerPrefs::HasKey(PrefKeys::kLang))
        PlayerPrefs::SetString(PrefKeys::kLang, bridge.getChannel() == "overseas" ? "en" : "zh");
    return PlayerPrefs::GetString(PrefKeys::kLang);
}

std::string SetLangOnFirstUse() {
    if (PlayerPrefs::HasKey(PrefKeys::kLang)) return PlayerPrefs::GetString(PrefKeys::kLang);
    if (Constant::instance) return SetLangOnFirstUse(*Constant::instance);
    // Scene values are set before any awake hook runs, so a bridge later in the scene answers as it will.
    if (Engine::HasCurrent())
        if (Constant* sceneBridge = Engine::Current().FindComponent<Constant>()) return SetLangOnFirstUse(*sceneBridge);
    Constant standalone;
    return SetLangOnFirstUse(standalone);
}

}  // namespace hush
