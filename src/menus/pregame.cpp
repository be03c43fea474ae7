/*
 * Keeps the chosen difficulty in VariblesGlobal::GameMode and mirrors it on the screen. Each
 * Select method repaints the four choice images, stores its mode and writes its description;
 * ClickPlay does the same through them and also reveals a play button. Unlocks live in the
 * preferences, and ApplyLocks turns them into hidden overlays both at the start and after a
 * granted reward. StartGame only raises ClickStart, which Update acts on.
 */
#include "menus/pregame.h"

#include "menus/LoadingBar.h"
#include "menus/PrefKeys.h"
#include "menus/VariblesGlobalText.h"
#include "platform/app/Preferences.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "publisher/Constant.h"
#include "state/DisplayText.h"
#include "state/VariblesGlobal.h"

namespace hush {

namespace {
using T = VariblesGlobalText;
// Scene object names. The Select methods pass these same strings to AllUnCheck, so a renamed
// object needs both places changed.
constexpr const char* kChoices[] = {"Ghost", "Easy", "Classic", "Hard"};
}  // namespace

void pregame::Start() {
    ClickStart = false;
    // Set before anything can fail, so a mode is chosen even when Start returns early.
    VariblesGlobal::GameMode = 1;
    struct Word {
        const char* object;
        const std::string* text;
    };
    const Word words[] = {{"TextGhost", &T::Text37}, {"TextEasy", &T::Text55},  {"TextClassic", &T::Text38},
                          {"TextHard", &T::Text39},  {"TextStart", &T::Text25}, {"TextDesc", &T::Text56},
                          {"TextTitle", &T::Text43}};
    for (const Word& w : words) {
        GameObject* o = engine().FindRequired(w.object, gameObject().name);
        // A missing label ends Start here: the locks stay as the scene has them, no choice is
        // painted and the host is not told.
        if (!o) return;
        SetDisplayedText(*o, *w.text);
    }
    if (!Constant::instance) {
        Log::Error("there is no host bridge (Constant)");
        return;
    }
    // The value 1 means open, and it is stored rather than held in memory, so these locks stay
    // open on later visits even if rewards are offered again.
    if (!Constant::instance->getReward()) {
        PlayerPrefs::SetInt(PrefKeys::kModeLock1, 1);
        PlayerPrefs::SetInt(PrefKeys::kModeLock2, 1);
    }
    // Having 12 items opens the first lock only; 30 opens both. Nothing is written below the
    // limits, so a lock opened by a reward is not closed by a low count.
    const int props = PlayerPrefs::GetInt(PrefKeys::kPropsNum, 0);
    if (props >= 10) PlayerPrefs::SetInt(PrefKeys::kModeLock1, 1);
    if (props >= 30) PlayerPrefs::SetInt(PrefKeys::kModeLock2, 1);
    // Has to come before the opening choice, which is decided by whether the Classic overlay is
    // still active.
    ApplyLocks();
    // The screen opens on Classic, marked and described; while Classic is locked, on Easy, so that START
    // never plays a locked mode.
    if (ModeLock[0] && ModeLock[0]->activeSelf()) SelectEasy();
    else SelectClassic();
    Constant::instance->changeState(6);
}

// Only hides overlays and never shows one, so it can be called again at any time. Lock numbers
// start at 1 and list positions at 0: lock 1 is ModeLock[0].
void pregame::ApplyLocks() {
    if (PlayerPrefs::GetInt(PrefKeys::kModeLock1, 0) == 1 && ModeLock[0]) ModeLock[0]->SetActive(false);
    if (PlayerPrefs::GetInt(PrefKeys::kModeLock2, 0) == 1 && ModeLock[1]) ModeLock[1]->SetActive(false);
}

void pregame::Update() {
    if (ClickStart) engine().LoadScene("chapters");
}

void pregame::Describe(const std::string& text) {
    if (GameObject* desc = engine().FindRequired("TextDesc", gameObject().name)) SetDisplayedText(*desc, text);
}

void pregame::SelectGhost() {
    AllUnCheck("Ghost");
    // The mode numbers do not follow the order on the screen: Ghost is 0, Classic 1, Hard 2 and
    // Easy 3.
    VariblesGlobal::GameMode = 0;
    Describe(T::Text40);
}

void pregame::SelectEasy() {
    AllUnCheck("Easy");
    VariblesGlobal::GameMode = 3;
    Describe(T::Text56);
}

void pregame::SelectClassic() {
    AllUnCheck("Classic");
    VariblesGlobal::GameMode = 1;
    Describe(T::Text41);
}

void pregame::SelectHard() {
    AllUnCheck("Hard");
    VariblesGlobal::GameMode = 2;
    Describe(T::Text42);
}

void pregame::AllUnCheck(const std::string& name) {
    // All four go back to the plain colour before the chosen one is painted, so no earlier mark
    // has to be remembered. Objects without an Image are passed over.
    for (const char* choice : kChoices)
        if (GameObject* o = engine().FindRequired(choice, gameObject().name))
            if (auto* image = o->GetComponent<ui::Image>()) image->color = ImgUnCheck;
    if (GameObject* chosen = engine().FindRequired(name, gameObject().name))
        if (auto* image = chosen->GetComponent<ui::Image>()) image->color = ImgCheck;
}

void pregame::ClickPlay(const std::string& name) {
    int index = -1;
    if (name == "Easy") index = 0;
    else if (name == "Classic") index = 1;
    else if (name == "Hard") index = 2;
    // Ghost has no play button, so it and unknown names leave before anything changes, including a
    // button already showing.
    if (index < 0) return;
    // Hiding all the buttons first leaves at most one visible, the one for the latest choice.
    ClosePlayBt();
    if (index == 0) SelectEasy();
    else if (index == 1) SelectClassic();
    else SelectHard();
    if (GameObject* button = PlayBt[static_cast<size_t>(index)].get()) button->SetActive(true);
}

void pregame::ClosePlayBt() {
    for (const ObjectRef& b : PlayBt)
        if (b) b->SetActive(false);
}

void pregame::UnLockMode(int n) {
    if (!Constant::instance) {
        Log::Error("UnLockMode: there is no host bridge (Constant)");
        return;
    }
    // The reward may arrive after this screen is gone; it then only stores the unlock.
    Engine* e = &engine();
    // The callback holds the engine and a copy of the name instead of `this`, because the screen
    // may be destroyed before the video ends. It looks the screen up again and skips the overlays
    // if it is not there.
    std::string self = gameObject().name;
    Constant::instance->openVideo([n, e, self] {
        // For n = 1 the key is "ModeLock1". It must equal the key ApplyLocks reads, or the unlock
        // would be stored without opening the overlay.
        PlayerPrefs::SetInt("ModeLock" + std::to_string(n), 1);
        if (GameObject* o = e->Find(self))
            if (auto* screen = o->GetComponent<pregame>()) screen->ApplyLocks();
    });
}

void pregame::StartGame() {
    ShowLoadingPanel(gameObject().name);
    ClickStart = true;
}

void pregame::Home() { engine().LoadScene("Main"); }

// Returns the first problem found, or an empty string. The sizes matter because Start, ApplyLocks
// and ClickPlay index the lists by fixed positions.
std::string pregame::ValidateSceneValues() const {
    if (ModeLock.size() != 2) return "ModeLock needs 2 objects (Classic, Hard)";
    if (PlayBt.size() != 3) return "PlayBt needs 3 objects (Easy, Classic, Hard)";
    for (const ObjectRef& o : ModeLock)
        if (!o) return "an element of ModeLock is not set";
    for (const ObjectRef& o : PlayBt)
        if (!o) return "an element of PlayBt is not set";
    return {};
}

void pregame::Register() {
    static const bool done = [] {
        Registry::Instance()
            .Add<pregame>("pregame")
            .Field("ModeLock", &pregame::ModeLock)
            .Field("ImgCheck", &pregame::ImgCheck)
            .Field("ImgUnCheck", &pregame::ImgUnCheck)
            .Field("ClickStart", &pregame::ClickStart)
            .Field("PlayBt", &pregame::PlayBt)
            .Action("SelectGhost", &pregame::SelectGhost)
            .Action("SelectEasy", &pregame::SelectEasy)
            .Action("SelectClassic", &pregame::SelectClassic)
            .Action("SelectHard", &pregame::SelectHard)
            .Action("AllUnCheck", &pregame::AllUnCheck)
            .Action("ClickPlay", &pregame::ClickPlay)
            .Action("ClosePlayBt", &pregame::ClosePlayBt)
            .Action("UnLockMode", &pregame::UnLockMode)
            .Action("StartGame", &pregame::StartGame)
            .Action("Home", &pregame::Home);
        return true;
    }();
    (void)done;
}

}  // namespace hush
