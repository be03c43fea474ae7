#include "main/GameSetup.h"

#include "main/ScenarioRunner.h"
#include "platform/app/Application.h"
#include "platform/app/Preferences.h"
#include "platform/core/Random.h"

namespace hush {

void RegisterAllClasses() {}

void InstallSystems(Engine& /*engine*/, const LaunchOptions& /*options*/) {}

void AddInputCommands(ScenarioRunner& /*runner*/) {}

void ConfigureApplication(const LaunchOptions& options) {
    if (!options.language.empty()) Application::SetLanguageOverride(options.language);
    if (!options.dataDir.empty()) Application::SetDataDir(options.dataDir);
    if (options.seed) Random::Seed(*options.seed);
    Preferences::Global().Open(Application::persistentDataPath() / "prefs.json");
}

}  // namespace hush
