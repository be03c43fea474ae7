/*
 * Builds and tears down a headless engine for each menu test and drives it frame by frame. The
 * constructor resets the process-wide settings, preferences and host before the engine exists, and
 * the destructor drops the engine before clearing them again. Input helpers queue an event and
 * then run a frame, so their effects can be read as soon as they return.
 */
#include "MenuFixture.h"

#include <random>

#include "main/CommandLine.h"
#include "main/GameSetup.h"
#include "menus/MenuFocus.h"
#include "platform/app/Application.h"
#include "platform/app/Preferences.h"
#include "platform/audio/AudioListener.h"
#include "platform/ui/RectTransform.h"
#include "publisher/HostActivity.h"
#include "state/DisplayText.h"
#include "state/VariblesGlobal.h"

namespace hush::test {

MenuFixture::MenuFixture() {
    std::random_device rd;
    // A random folder name keeps test processes running at the same time from sharing files.
    dataDir_ = std::filesystem::temp_directory_path() / ("hush-menus-" + std::to_string(rd()) + std::to_string(rd()));
    Application::SetDataDir(dataDir_);
    Application::SetLanguageOverride("English");
    Application::ResetQuit();
    PlayerPrefs::DeleteAll();
    // Must follow DeleteAll, which would wipe it.
    PlayerPrefs::SetString("lang", "en");
    VariblesGlobal::SelectLanguage.clear();
    VariblesGlobal::Sensitivity = 0.4f;
    VariblesGlobal::Achievement1 = VariblesGlobal::Achievement2 = VariblesGlobal::Achievement3 = VariblesGlobal::Achievement4 = 0;
    MenuFocus::HideFocus();
    AudioListener::SetVolume(1);
    RegisterAllClasses();
    UseHost(HostOptions{.channel = "overseas"});
    engine_ = std::make_unique<Engine>();
    LaunchOptions headless;
    headless.headless = true;
    InstallSystems(*engine_, headless);
}

MenuFixture::~MenuFixture() {
    engine_.reset();
    PlayerPrefs::DeleteAll();
    VariblesGlobal::SelectLanguage.clear();
    Application::ResetQuit();
    // The error_code overload reports a failed removal without throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
}

StandInHost& MenuFixture::host() { return *dynamic_cast<StandInHost*>(CurrentHostActivity()); }

void MenuFixture::UseHost(const HostOptions& options) { ConfigureHost(options); }

void MenuFixture::Open(const std::string& scene) {
    Result<void> loaded = engine_->LoadSceneNow(scene);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    Frames(1);
}

void MenuFixture::Frames(int n) { engine_->RunFrames(n); }

void MenuFixture::Seconds(double seconds) {
    // The tiny tolerance keeps rounding in the summed frame times from costing an extra frame.
    const double end = engine_->time().realTime + seconds - 1e-9;
    while (engine_->time().realTime < end) engine_->Frame(1.0f / 60.0f);
}

void MenuFixture::Tap(std::string_view name) {
    GameObject* o = engine_->Find(name);
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_NE(o, nullptr) << "no active " << name;
    const ui::Rect r = o->GetComponent<ui::RectTransform>()->ScreenRect(events().screenSize());
    // Press and release fall in separate frames, so one tap advances the game by two frames.
    input().TouchDown(0, {r.x + r.width / 2, r.y + r.height / 2});
    Frames(1);
    input().TouchUp(0);
    Frames(1);
}

void MenuFixture::Key(std::string_view name) {
    input().PressKey(name);
    Frames(1);
}

std::string MenuFixture::TextOf(std::string_view name) {
    GameObject* o = engine_->FindIncludingInactive(name);
    if (!o) return "<no " + std::string(name) + ">";
    return DisplayedText(*o).value_or("<no text>");
}

bool MenuFixture::Instantiated(std::string_view path, size_t since) const {
    const auto& made = engine_->instantiations();
    // Entries before `since`, a count taken before the action, are ignored.
    for (size_t i = since; i < made.size(); ++i)
        if (made[i].path == path) return true;
    return false;
}

}  // namespace hush::test
