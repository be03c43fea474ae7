/*
 * Decides how a run opens and stores the text language that goes with the channel. Initialize
 * brings the run to scene "health", where Start either calls GoOn at once or shows the notice and
 * leaves GoOn to a delayed call.
 */
#include "publisher/Health.h"

#include "platform/app/Preferences.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "publisher/Constant.h"

namespace hush {

std::string Health::ValidateSceneValues() const { return health ? "" : "Health needs its notice panel \"health\""; }

void Health::Initialize(Engine& engine) {
    if (engine.activeSceneName() != "health") engine.LoadScene("health");
}

void Health::Start() {
    Constant* bridge = Constant::Required("Health");
    if (!bridge) return;
    const std::string channel = bridge->getChannel();
    // Stored before the branch below, so channels that skip the notice get their language too:
    // "none" gives "zh".
    PlayerPrefs::SetString("lang", channel == "overseas" ? "en" : "zh");
    if (channel == "none" || channel == "overseas" || channel == "hwedu") {
        health->SetActive(false);
        GoOn();
        return;
    }
    health->SetActive(true);
    // Channel "oppo" shows the child "oppo" and hides "vivo"; "xiaomi" hides both.
    for (const char* child : {"oppo", "vivo"})
        if (Transform* t = health->transform.Find(child)) t->gameObject().SetActive(channel == child);
    Invoke("GoOn", kNoticeSeconds);
}

void Health::GoOn() { engine().LoadScene("LoadScene"); }

void Health::Register() {
    Registry::Instance().Add<Health>("Health").Field("health", &Health::health).Action("GoOn", &Health::GoOn);
}

}  // namespace hush
