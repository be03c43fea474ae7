#pragma once
// One input model behind every device (an EngineSystem). The window hands it each SDL_Event
// (HandleEvent); tests and scenario files use the synthetic calls, which take the same path. Everything
// queued is applied at the start of the next frame (BeginFrame, before that frame's Start and Update).
//
// Pointers: each touch (ids 0, 1, … in the order fingers land), the mouse (kMousePointerId) and the
// gamepad's screen-centre tap (kGamepadPointerId). A press goes to the UI event system first, then to
// the world: the picker's object (the first collider under the pixel) gets Engine::SendPointerDown, even
// when the pointer is over the UI, and the release goes to that same object wherever it is released. While
// either is delivered the event system names the pointer, so the object can ask whether the touch went
// down on a control (EventSystem::PressedOnControl) and leave it to the control.
//
// Mouse: the left button is a pointer at the cursor. A press that reaches the world or a look field
// (not a Button or Joystick) while the scene has a DragField captures the cursor (captureMouse setting):
// from then on relative motion drives the look field and the left button is a tap at the screen centre.
// The ReleaseCursor key (Escape), losing focus, a time scale of 0 (a paused game shows its panels) or a
// scene without a DragField (menus) gives the cursor back; a paused game does not capture it.
// Keyboard: the Move* bindings drive every Joystick (a diagonal is normalised); Use taps the screen centre.
// Gamepad (SDL_GameController, hot-plugged, known by instance id): left stick and d-pad move, right stick
// looks (gamepadLookSpeed), south button taps the screen centre, east button is the Escape key.
// Menu navigation (SetMenuNavigation): while a menu with a keyboard focus is on screen, the Use keys and the
// south button stop tapping the centre, so a press reaches only the focused control (read with GetKeyDown and
// GamepadButtonDown); moving shows in moveAxes but no longer drives the on-screen joysticks, and the mouse
// cursor stays free.
#include <SDL2/SDL_events.h>
#include <SDL2/SDL_gamecontroller.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/ObjectRef.h"
#include "platform/input/InputSettings.h"
#include "platform/math/Vector.h"

namespace hush::ui {
class EventSystem;
}

namespace hush::input {

// Where the player's last input came from (touch controls fade while it is not a touch).
enum class InputDevice { Touch, MouseKeyboard, Gamepad };

struct Touch {
    int fingerId = 0;
    Vector2 position;  // screen pixels, top-left origin
};

class InputSystem : public EngineSystem {
public:
    // The object a pointer at `pixel` lands on in the world (a ray from the active camera), or nullptr.
    using WorldPicker = std::function<GameObject*(Vector2 pixel, Vector2 screenSize)>;

    explicit InputSystem(Engine& engine);
    ~InputSystem() override;
    // The engine's input system, installed on first use.
    static InputSystem& Of(Engine& engine);
    static InputSystem* Current();
    // Call before SDL_Init: touches do not also arrive as mouse events, nor the mouse as touches.
    static void ApplySdlHints();
    // Starts SDL's game controller subsystem so pads present now and plugged in later arrive as
    // SDL_CONTROLLERDEVICEADDED events (through the window's event loop). For windowed play only: headless
    // runs stay deaf to real devices. False, with a warning, when SDL cannot start it.
    bool OpenDevices();

    void BeginFrame() override;

    // ---- sources ----
    void HandleEvent(const SDL_Event& event);
    // The drawable size in pixels; window (mouse) coordinates are multiplied by pixelsPerPoint.
    void SetScreenSize(Vector2 pixels, float pixelsPerPoint = 1.0f);
    Vector2 screenSize() const { return screen_; }
    void SetWorldPicker(WorldPicker picker) { picker_ = std::move(picker); }
    void SetSettings(const InputSettings& settings);
    const InputSettings& settings() const { return settings_; }

    // Synthetic input (tests, scenario files), applied at the next frame start like device events.
    void TouchDown(int id, Vector2 pixel);
    void TouchMove(int id, Vector2 pixel);
    void TouchUp(int id);
    void MouseDown(Vector2 pixel);  // left button, window coordinates
    void MouseUp();
    void MouseMove(Vector2 pixel, Vector2 relative);
    void KeyDown(std::string_view name);
    void KeyUp(std::string_view name);
    void PressKey(std::string_view name);  // down for the next frame, up in the one after
    // Whether `name` is a key name ("Delete", "Escape", "A", ...) that the three calls above accept.
    static bool IsKeyName(std::string_view name) { return KeyFromName(name) != 0; }
    // A gamepad known by instance id without an SDL device behind it (tests).
    void AddVirtualGamepad(int instanceId);
    void GamepadAxis(int instanceId, SDL_GameControllerAxis axis, float value);  // value in -1..1
    void GamepadButton(int instanceId, SDL_GameControllerButton button, bool down);
    // Scripted joystick input, kept until changed; scripted look, spread over the next frame.
    void SetScriptedMove(Vector2 axes) { scriptedMove_ = axes; }
    void InjectLook(Vector2 pixels) { pendingLook_ += pixels; }

    // ---- state, as of the current frame ----
    bool GetKey(std::string_view name) const;
    bool GetKeyDown(std::string_view name) const;  // went down this frame
    bool GetKeyUp(std::string_view name) const;    // went up this frame
    bool GamepadButtonDown(SDL_GameControllerButton button) const;  // went down this frame on any pad
    // Whether a key or pad button bound to `action` (an InputSettings action name) went down this frame.
    bool ActionDown(std::string_view action) const;
    InputDevice lastDevice() const { return lastDevice_; }
    // The window lost its focus since the last frame (the game may want to pause).
    bool focusLost() const { return focusLost_; }
    // The first key (SDL key name) / pad button that went down this frame: what a rebinding listens for.
    std::string_view FirstKeyDown() const;
    int FirstPadButtonDown() const { return padDown_.empty() ? -1 : padDown_.front(); }
    // Takes this frame's key and pad button presses for the caller: whatever reads them later in the
    // frame sees none (a rebinding keeps its new key from also pressing a menu button).
    void ConsumePresses() {
        down_.clear();
        padDown_.clear();
    }
    void SetMenuNavigation(bool on) { menuNavigation_ = on; }
    bool menuNavigation() const { return menuNavigation_; }
    Vector2 moveAxes() const { return move_; }     // keyboard + gamepad + scripted, in the unit circle
    Vector2 deviceLook() const { return look_; }   // mouse + gamepad look added to the drag fields
    bool cursorCaptured() const { return captured_; }
    void SetCursorCaptured(bool captured);
    int touchCount() const { return static_cast<int>(touches_.size()); }
    Touch GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
    Vector2 mousePosition() const { return mouse_; }
    bool mouseButton() const { return mouseDown_; }
    int gamepadCount() const { return static_cast<int>(pads_.size()); }
    bool HasGamepad(int instanceId) const;

private:
    enum class Kind { TouchDown, TouchMove, TouchUp, MouseDown, MouseUp, MouseMove, KeyDown, KeyUp, PadAdded,
                      PadRemoved, PadAxis, PadButton, FocusLost };
    struct Event {
        Kind kind = Kind::TouchDown;
        int id = 0;
        Vector2 position{};
        Vector2 relative{};
        SDL_Keycode key = SDLK_UNKNOWN;
        int control = 0;
        float value = 0;
        bool flag = false;
        bool tap = false;
    };
    struct Pad {
        int instanceId = 0;
        SDL_GameController* controller = nullptr;
        std::array<float, SDL_CONTROLLER_AXIS_MAX> axes{};
        std::array<bool, SDL_CONTROLLER_BUTTON_MAX> buttons{};
    };
    struct WorldPress {
        int pointerId;
        ObjectRef object;  // the release goes to it, if it is still there
    };
    struct Finger {
        SDL_TouchID touch;
        SDL_FingerID finger;
        int id;
    };

    void Apply(const Event& e);
    void Press(int pointerId, Vector2 pixel, bool fromMouse);
    void Release(int pointerId);
    void Move(int pointerId, Vector2 pixel);
    void KeyChanged(SDL_Keycode key, bool down, bool tap);
    void OpenPad(int deviceIndex);
    void ClosePad(int instanceId);
    Pad* FindPad(int instanceId);
    void UpdateTouch(int id, Vector2 pixel, bool present);
    int FingerId(SDL_TouchID touch, SDL_FingerID finger, bool create);
    bool ActionHeld(int action) const;
    bool ActionPressed(int action) const;
    bool KeyHeld(SDL_Keycode k) const;
    Vector2 centre() const { return screen_ * 0.5f; }
    void Queue(Event e) { queue_.push_back(e); }
    static SDL_Keycode KeyFromName(std::string_view name);

    Engine& engine_;
    ui::EventSystem& ui_;
    WorldPicker picker_;
    InputSettings settings_;
    std::vector<std::vector<SDL_Keycode>> actionKeys_;  // per action of InputSettings::ActionNames()
    std::vector<std::vector<int>> actionButtons_;       // pad buttons, per action of ActionNames()
    Vector2 screen_{1920, 1080};
    float pixelsPerPoint_ = 1;

    std::vector<Event> queue_;
    std::vector<Event> applying_;
    std::vector<SDL_Keycode> held_, down_, up_, releaseNext_;
    std::vector<int> padDown_;  // pad buttons that went down this frame
    std::vector<Pad> pads_;
    std::vector<WorldPress> worldPresses_;
    std::vector<Finger> fingers_;
    std::vector<Touch> touches_;
    Vector2 move_{}, look_{}, mouseLook_{}, pendingLook_{}, scriptedMove_{};
    Vector2 mouse_{};
    bool mouseDown_ = false;
    bool captured_ = false;
    bool devicesOpen_ = false;
    bool menuNavigation_ = false;
    int padTaps_ = 0;
    InputDevice lastDevice_ = InputDevice::Touch;
    bool focusLost_ = false;
};

}  // namespace hush::input
