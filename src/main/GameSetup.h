#pragma once
// Puts the game together: registers every component class and installs the platform systems an engine
// needs for the way it runs (headless for scenarios and tests, or with a window, sound and input).
#include <ostream>

#include "main/CommandLine.h"
#include "platform/app/DataFolders.h"
#include "platform/core/Engine.h"

namespace hush {

class ScenarioRunner;

// Registers every engine and game class with the registry; safe to call more than once.
void RegisterAllClasses();
// Adds the systems (physics, navigation, audio, input, rendering) to a fresh engine.
void InstallSystems(Engine& engine, const LaunchOptions& options);
// Adds the scenario commands that need the input and UI layers.
void AddInputCommands(ScenarioRunner& runner);
// Takes the data folder (--data-dir or the default) for this process: a second copy of the game started
// on the same folder gets the error instead of writing saves over the first one's.
Result<InstanceLock> LockDataFolder(const LaunchOptions& options);
// Applies the flags that configure the application: language, data folder, seed, preferences and the
// stand-in publisher host; an error names a bad host flag.
Result<void> ConfigureApplication(const LaunchOptions& options);

}  // namespace hush
