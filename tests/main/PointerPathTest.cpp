// The game's set-up joins the input layer to the world: a touch that no UI element takes goes along the
// active camera's ray to the first collider, and its release goes to the same object.
#include <gtest/gtest.h>

#include <sstream>

#include "main/GameSetup.h"
#include "main/ScenarioRunner.h"
#include "platform/core/Registry.h"
#include "support/GameFixture.h"

using namespace hush;

namespace {

class Tappable : public Behaviour {
public:
    void OnPointerDown() override { ++Presses; }
    void OnPointerUp() override { ++Releases; }
    int Presses = 0;
    int Releases = 0;
};

class PointerPath : public test::GameFixture {
protected:
    PointerPath() {
        static bool once = [] {
            Registry::Instance().Add<Tappable>("Tappable").Field("Presses", &Tappable::Presses).Field("Releases", &Tappable::Releases);
            return true;
        }();
        (void)once;
        // A camera at the origin looking down +Z at a crate 5 m away; a wall stands behind the crate.
        WriteScene("room", R"({"objects": [
          {"name": "Eye", "tag": "MainCamera", "camera": {}},
          {"name": "Crate", "position": [0, 0, 5], "collider": {"shape": "box"}, "components": [{"type": "Tappable"}]},
          {"name": "Wall", "position": [0, 0, 9], "scale": [20, 20, 1], "collider": {"shape": "box"},
           "components": [{"type": "Tappable"}]},
          {"name": "Canvas", "canvas": {}},
          {"name": "Panel", "parent": "Canvas",
           "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [300, 300]},
           "image": {"color": [0, 0, 0, 1]}}
        ]})");
    }
    int Run(const std::string& script) {
        ScenarioRunner runner(engine(), out_);
        AddInputCommands(runner);
        return runner.Run("pointer.scn", script);
    }
    std::ostringstream out_;
};

}  // namespace

TEST_F(PointerPath, TouchesReachTheFirstColliderAlongTheCameraRay) {
    int code = Run(R"(scene room
frames 1
# The screen centre looks at the crate; the release, far off to the side, still goes to it.
touch 960 540
expect Crate.Tappable.Presses == 1
touch 1900 100
untouch
expect Crate.Tappable.Releases == 1
expect Wall.Tappable.Presses == 0
# To the right of the crate the ray goes on to the wall.
touch 1500 540
untouch
expect Wall.Tappable.Presses == 1
expect Wall.Tappable.Releases == 1
# Over the UI panel the world still gets the press (the game guards its own buttons).
touch 100 100
untouch
expect Wall.Tappable.Presses == 2
)");
    EXPECT_EQ(code, 0) << out_.str();
}

TEST_F(PointerPath, AKeyMustBeAKeyName) {
    EXPECT_EQ(Run("scene room\nkey Delete\nkey Escape\n"), 0) << out_.str();
    out_.str("");
    EXPECT_EQ(Run("scene room\nkey Delet\n"), 2);
    EXPECT_NE(out_.str().find("pointer.scn:2: script error: key: \"Delet\" is not a key name"), std::string::npos)
        << out_.str();
}
