#pragma once
// Scenes of the publisher's screens, headless: a bridge and a receiver, a stand-in host whose channel,
// age and rewards each test chooses, a small "My/lang" and fresh preferences.
#include <filesystem>
#include <fstream>
#include <string>

#include "menus/MenusBehaviours.h"
#include "platform/anim/Animator.h"
#include "platform/app/Application.h"
#include "platform/app/Preferences.h"
#include "platform/core/Registry.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiComponents.h"
#include "publisher/Constant.h"
#include "publisher/IcoPresent.h"
#include "publisher/LocalizationManager.h"
#include "publisher/PublisherBehaviours.h"
#include "publisher/StandInHost.h"
#include "state/StateBehaviours.h"
#include "support/EngineFixture.h"

namespace hush::test {

// The objects every publisher scene starts with (a trailing comma for more objects).
inline constexpr const char* kBridgeObjects = R"(
    {"name": "Constant", "components": [{"type": "Constant"}]},
    {"name": "RewardNode", "components": [{"type": "RewardNode"}]},
    {"name": "Canvas", "canvas": {}},)";

inline constexpr const char* kSmallLang = "greeting=你好@@朋友=Hello@@friend\nquit=退出=Quit=ignored\n";

class PublisherFixture : public EngineFixture {
protected:
    PublisherFixture() {
        RegisterPhysicsComponents();
        RegisterAnimComponents();
        ui::RegisterUiComponents();
        RegisterStateBehaviours();
        RegisterMenusBehaviours();
        RegisterPublisherBehaviours();
        PlayerPrefs::DeleteAll();
        LocalizationManager::Reset();
        SetHostActivity(nullptr);
        IcoPresent::addressOverride = "";  // no request unless a test asks for one
        Application::ResetQuit();
        WriteLang(kSmallLang);
        Log::Clear();
    }
    ~PublisherFixture() override {
        SetHostActivity(nullptr);
        LocalizationManager::Reset();
        IcoPresent::addressOverride.reset();
        PlayerPrefs::DeleteAll();
    }

    StandInHost& UseHost(const std::string& channel, int age = 18, bool rewards = false, bool watch = true) {
        HostOptions o;
        o.channel = channel;
        o.age = age;
        o.rewardsAvailable = rewards;
        o.watchVideos = watch;
        auto host = std::make_unique<StandInHost>(o);
        StandInHost& ref = *host;
        SetHostActivity(std::move(host));
        return ref;
    }
    void WriteLang(std::string_view text) {
        std::filesystem::path file = assetsRoot() / "lang" / "My" / "lang";
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    // Loads a scene of the bridge objects followed by `objects` (a JSON list body).
    void LoadPublisherScene(const std::string& objects, const std::string& name = "test") {
        LoadScene(std::string(R"({"objects": [)") + kBridgeObjects + objects + "]}", name);
    }
    std::string TextOf(std::string_view object) {
        GameObject* o = engine().FindIncludingInactive(object);
        ui::Text* t = o ? o->GetComponent<ui::Text>() : nullptr;
        return t ? t->text : "<no text " + std::string(object) + ">";
    }
    bool Shown(std::string_view object) { return engine().Find(object) != nullptr; }
    void Click(std::string_view object) {
        GameObject* o = engine().Find(object);
        ASSERT_NE(o, nullptr) << object;
        ASSERT_TRUE(o->GetComponent<ui::Button>()->Click()) << object;
    }
};

}  // namespace hush::test
