/*
 * Runs one button of the level list: it shows the level's number and lock, and a click loads the
 * level, offers a video that unlocks it, or shows a tip. The highest unlocked level is a
 * preference that the buttons share, so an unlock made through one of them reaches the others.
 * Start fills in the parts and hooks the click, FixedUpdate keeps the lock in step with the
 * preference, and LoadSelectScene decides what a click does.
 */
#include "menus/LevelSelectBtn.h"

#include <string>

#include "menus/PrefKeys.h"
#include "platform/app/Preferences.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/ui/Button.h"
#include "publisher/Constant.h"
#include "state/DisplayText.h"

namespace hush {

namespace {
int UnlockedUpTo() { return PlayerPrefs::GetInt(PrefKeys::kUnlockLevel, PrefKeys::kUnlockLevelDefault); }
bool Chinese() { return PlayerPrefs::GetString(PrefKeys::kLang) == "zh"; }

GameObject* Child(GameObject& parent, std::string_view name) {
    Transform* t = parent.transform.Find(name);
    return t ? &t->gameObject() : nullptr;
}
}  // namespace

void LevelSelectBtn::Start() {
    // References set in the scene win; a child is looked up by name just for those left empty.
    if (!lockImg) lockImg = Child(gameObject(), "Lock");
    if (!buttonNum) buttonNum = Child(gameObject(), "Num");
    if (buttonNum) SetDisplayedText(*buttonNum, std::to_string(levelName));
    if (levelName == 1) {
        if (lockImg) lockImg->SetActive(false);
        // Lifts a stored 0 to 1, so level 1 passes the check in LoadSelectScene.
        if (UnlockedUpTo() == 0) PlayerPrefs::SetInt(PrefKeys::kUnlockLevel, 1);
    }
    // The button lives and dies with this object, so the listener never outlives it.
    if (auto* button = gameObject().GetComponent<ui::Button>()) {
        button->AddListener([self = ComponentRef<LevelSelectBtn>(this)] {
            if (self) self->LoadSelectScene();
        });
    } else {
        Log::Warning(Str("LevelSelectBtn on \"", gameObject().name, "\": the object has no button to click"));
    }
}

void LevelSelectBtn::FixedUpdate() {
    if (!lockImg) return;
    const bool locked = UnlockedUpTo() < levelName;
    // Checked on each fixed step, so the lock goes once a video has raised the preference;
    // SetActive is called just when the state differs.
    if (locked != lockImg->activeSelf()) lockImg->SetActive(locked);
}

// Reads "isReward" through the registry, from the first RewardController whose object is not
// destroyed. `known` separates "rewards are off" from "no controller found", where the result
// false means nothing.
bool LevelSelectBtn::RewardsEnabled(bool& known) const {
    known = false;
    const ClassInfo* cls = Registry::Instance().Find("RewardController");
    const FieldInfo* field = cls ? cls->FindField("isReward") : nullptr;
    if (field)
        for (const auto& o : engine().objects())
            for (const auto& c : o->components())
                if (c->classInfo() == cls && !o->isDestroyed()) {
                    known = true;
                    return std::get<bool>(field->get(c.get()));
                }
    Log::Error(Str("'RewardController' not found (from '", gameObject().name, "')"));
    return false;
}

void LevelSelectBtn::LoadSelectScene() {
    const int unlocked = UnlockedUpTo();
    if (unlocked >= levelName) {
        // Outside a frame the load replaces the scene at once, this button with it.
        const int level = levelName;
        engine().LoadScene(std::to_string(level));
        PlayerPrefs::SetInt(PrefKeys::kCurrentLevel, level);
        return;
    }
    bool known = false;
    const bool rewards = RewardsEnabled(known);
    if (!known) return;
    if (!Constant::instance) {
        Log::Error(Str("LevelSelectBtn on \"", gameObject().name, "\": there is no host bridge (Constant)"));
        return;
    }
    if (!rewards) {
        Constant::instance->showTip(Chinese() ? "关卡还未解锁" : "Levels have not been unlocked");
        return;
    }
    // Unlocking goes one level at a time: with 3 unlocked, level 4 may play the video, but level 5
    // gets the tip.
    if (levelName != unlocked + 1) {
        Constant::instance->showTip(Chinese() ? "请先解锁之前的关卡" : "Please unlock the previous level first");
        return;
    }
    const int level = levelName;
    // The callback holds the number, not this button, which may be gone when the video ends. It
    // unlocks without loading, so the level needs another click.
    Constant::instance->openVideo([level] { PlayerPrefs::SetInt(PrefKeys::kUnlockLevel, level); });
}

void LevelSelectBtn::Register() {
    static const bool done = [] {
        Registry::Instance()
            .Add<LevelSelectBtn>("LevelSelectBtn")
            .Field("levelName", &LevelSelectBtn::levelName)
            .Field("lockImg", &LevelSelectBtn::lockImg)
            .Field("buttonNum", &LevelSelectBtn::buttonNum)
            .Action("LoadSelectScene", &LevelSelectBtn::LoadSelectScene);
        return true;
    }();
    (void)done;
}

}  // namespace hush
