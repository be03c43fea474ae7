/*
 * Sets the data folder and registers the classes before installing the headless systems on the
 * base fixture's engine.
 */
#include "support/GameFixture.h"

#include "main/GameSetup.h"
#include "platform/app/Application.h"

namespace hush::test {

GameFixture::GameFixture() {
    Application::SetDataDir(assetsRoot() / "data");
    RegisterAllClasses();
    LaunchOptions headless;
    headless.headless = true;
    InstallSystems(engine(), headless);
}

}  // namespace hush::test
