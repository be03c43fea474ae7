#pragma once
// An EngineFixture set up the way the game sets itself up (main/GameSetup): every class registered and the
// headless systems installed (physics, navigation, audio without a device, UI events, input), with the
// save and preference folder inside the fixture's temporary folder. Base for tests of game behaviours.
#include "support/EngineFixture.h"

namespace hush::test {

class GameFixture : public EngineFixture {
protected:
    GameFixture();
};

}  // namespace hush::test
