// A tap on an on-screen control belongs to the control: the world thing behind it is not pressed. The real
// game controls over a pickup that lies behind every pixel (the world picker returns it wherever the
// finger lands), driven through the input system as a player's fingers and mouse drive it.
#include <filesystem>

#include "PlayerFixture.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/EventSystem.h"
#include "publisher/Constant.h"
#include "state/VariblesGlobal.h"
#include "world/Door.h"

namespace hush::test {
namespace {

using VG = VariblesGlobal;
namespace fs = std::filesystem;

enum class Spot { Look, Bare, Button, Joystick };
const char* Name(Spot s) {
    switch (s) {
        case Spot::Look: return "look field";
        case Spot::Bare: return "bare screen";
        case Spot::Button: return "crouch button";
        case Spot::Joystick: return "joystick";
    }
    return "?";
}

class ControlTap : public PlayerFixture {
protected:
    ControlTap() {
        const fs::path real = Assets::DefaultRoot() / "prefabs";
        for (const char* dir : {"Player", "UI", "Sound"})
            fs::copy(real / dir, assetsRoot() / "prefabs" / dir,
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        input().SetWorldPicker([this](Vector2, Vector2) { return behind.empty() ? nullptr : engine().Find(behind); });
    }
    // The player on a floor with the real controls; `items` (Item entries) lie within reach.
    void Load(const std::string& items) {
        LoadScene(R"({"objects": [
  {"name": "Constant", "components": [{"type": "Constant", "isTest": true}]},
  {"name": "Floor", "position": [0, -0.5, 0], "collider": {"size": [40, 1, 40]}},
  {"name": "FPSController", "prefab": "Player/FPSController", "position": [0, 0.95, 0]},
  {"name": "Canvas", "prefab": "UI/GameControls"},
  )" + items + "]}");
        RunFrames(2);
    }
    input::InputSystem& input() { return input::InputSystem::Of(engine()); }

    // The middle of a drawn control, checked to be the topmost thing there.
    Vector2 Middle(const char* name) {
        for (const ui::DrawItem& d : ui().DrawList()) {
            if (d.object->name != name) continue;
            Vector2 p = d.screenRect.center();
            EXPECT_EQ(ui().Raycast(p), d.object) << name << " is covered at its middle";
            return p;
        }
        ADD_FAILURE() << name << " is not on screen";
        return {};
    }
    // A pixel no UI element catches: the strip left of the look field, clear of the joystick.
    Vector2 Bare() {
        const Vector2 screen = ui().screenSize();
        for (float y = screen.y * 0.05f; y < screen.y; y += screen.y * 0.05f)
            for (float x = screen.x * 0.02f; x < screen.x * 0.3f; x += screen.x * 0.02f)
                if (!ui().Raycast({x, y})) return {x, y};
        ADD_FAILURE() << "no bare pixel on the screen";
        return {};
    }
    Vector2 At(Spot s) {
        switch (s) {
            case Spot::Look: {
                Vector2 p = ui().screenSize() * 0.5f;
                GameObject* top = ui().Raycast(p);
                EXPECT_TRUE(top && top->name == "TouchField") << "the screen centre is the look field";
                return p;
            }
            case Spot::Bare: return Bare();
            case Spot::Button: return Middle("IcoDown");
            case Spot::Joystick: return Middle("Fixed Joystick");
        }
        return {};
    }
    // One finger down at `from`, dragged to `to`, lifted: a tap of three frames (0.05 s).
    void Touch(Vector2 from, Vector2 to, int finger = 0) {
        input().TouchDown(finger, from);
        RunFrames(1);
        input().TouchMove(finger, to);
        RunFrames(1);
        input().TouchUp(finger);
        RunFrames(1);
    }
    void Click(Vector2 at) {
        input().MouseMove(at, {});
        input().MouseDown(at);
        RunFrames(1);
        input().MouseUp();
        RunFrames(1);
    }

    std::string behind;  // the world object behind every pixel
};

TEST_F(ControlTap, WhereTheTouchWentDownDecidesWhetherTheThingBehindIsPressed) {
    struct Case {
        Spot from, to;
        bool mouse;         // the left mouse button at `from` in place of a finger
        bool stickHeld;     // another finger holds the joystick meanwhile
        bool taken;
    };
    const Case cases[] = {
        {Spot::Look, Spot::Look, false, false, true},
        {Spot::Bare, Spot::Bare, false, false, true},
        {Spot::Look, Spot::Button, false, false, true},      // began on the world: stays a world tap
        {Spot::Look, Spot::Joystick, false, false, true},
        {Spot::Look, Spot::Look, false, true, true},         // the thumb on the stick is another touch
        {Spot::Button, Spot::Button, false, false, false},
        {Spot::Button, Spot::Look, false, false, false},     // slid off the button onto the world
        {Spot::Joystick, Spot::Joystick, false, false, false},
        {Spot::Joystick, Spot::Look, false, false, false},
        {Spot::Button, Spot::Button, true, false, false},
        {Spot::Look, Spot::Look, true, false, true},
    };
    // One pickup of each variant: plain, guarded, reach only.
    for (const char* cls : {"Saw", "Knife", "Axe"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << cls << ": " << (c.mouse ? "mouse" : "touch") << " from the "
                                            << Name(c.from) << " to the " << Name(c.to)
                                            << (c.stickHeld ? ", stick held" : ""));
            VG::SelectObject.clear();
            Load(Item("item", cls, {1, 0.9f, 0}));
            behind = "item";
            input().SetCursorCaptured(false);  // the last case's mouse look ended with Escape
            const bool standing = VG::PositionUP;
            if (c.stickHeld) {
                input().TouchDown(1, At(Spot::Joystick));
                RunFrames(1);
            }
            if (c.mouse) Click(At(c.from));
            else Touch(At(c.from), At(c.to));
            if (c.stickHeld) input().TouchUp(1);
            EXPECT_EQ(VG::SelectObject.empty(), !c.taken);
            // The crouch button hears only the taps that went down on it, and those it acts on.
            const bool buttonTapped = c.from == Spot::Button && (c.to == Spot::Button || c.mouse);
            EXPECT_EQ(VG::PositionUP, buttonTapped ? !standing : standing);
            behind.clear();
        }
    }
}

TEST_F(ControlTap, ClosingTheFoundItemTipOverTheSawLeavesTheSawWhereItIs) {
    Load(Item("knife", "Knife", {1, 0.9f, 0}) + ",\n" + Item("saw", "Saw", {-1, 0.9f, 0}));
    behind = "knife";
    Touch(At(Spot::Look), At(Spot::Look));
    ASSERT_EQ(VG::SelectObject, "Knife");
    RunFrames(2);
    ASSERT_TRUE(Shown("PropsTipPanel")) << "taking an item brings up the tip";
    ASSERT_EQ(engine().time().timeScale, 0) << "the tip pauses the game";

    // The saw lies behind the tip now; neither the panel's body nor its close button reach it.
    behind = "saw";
    const Vector2 body = ui().screenSize() * 0.5f;
    ASSERT_TRUE(ui().Raycast(body) && ui().Raycast(body)->name == "PropsTipPanel") << "the tip covers the centre";
    Touch(body, body);
    EXPECT_EQ(VG::SelectObject, "Knife");
    EXPECT_TRUE(Shown("PropsTipPanel"));

    Touch(Middle("PropsTipClose"), Middle("PropsTipClose"));
    EXPECT_FALSE(Shown("PropsTipPanel"));
    EXPECT_EQ(engine().time().timeScale, 1);
    EXPECT_EQ(VG::SelectObject, "Knife") << "the close tap must not pick up the saw behind it";
    EXPECT_TRUE(Shown("saw"));

    // With the tip gone the same spot is the world again.
    Touch(ui().screenSize() * 0.5f, ui().screenSize() * 0.5f);
    EXPECT_EQ(VG::SelectObject, "Saw");
}

TEST_F(ControlTap, DoorsAndKeypadKeysHearOnlyTheTouchesThatWentDownOnTheWorld) {
    struct Case {
        Spot from;
        bool pressed;
    };
    const Case cases[] = {{Spot::Look, true}, {Spot::Button, false}, {Spot::Joystick, false}};
    for (const char* target : {"door", "CODE7"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << target << ": a tap from the " << Name(c.from));
            VG::CODEnumber.clear();
            Load(R"({"name": "door", "position": [1.5, 1, 0], "collider": {"size": [0.1, 2, 1]},
                     "components": [{"type": "Door", "Angle": 90}]},
      {"name": "CodeColorRed", "mesh": {"primitive": "box"}},
      {"name": "CodeColorGreen", "mesh": {"primitive": "box"}},
      {"name": "CODE7", "position": [-1, 1, 0], "collider": {"size": [0.1, 0.1, 0.1]},
       "components": [{"type": "CODE", "NameB": "7"}]})");
            behind = target;
            Touch(At(c.from), At(c.from));
            EXPECT_EQ(Get("door").GetComponent<Door>()->Open, c.pressed && behind == "door");
            EXPECT_EQ(VG::CODEnumber, c.pressed && behind == "CODE7" ? "7" : "");
            behind.clear();
        }
    }
}

}  // namespace
}  // namespace hush::test
