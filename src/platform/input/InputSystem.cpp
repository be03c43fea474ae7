/*
 * Turns SDL events and direct calls such as TouchDown or PressKey into UI pointer presses, presses
 * on world objects, joystick movement and look motion. Both sources only queue events; BeginFrame
 * applies the queue in order and then computes movement and look from the resulting state. Mouse,
 * touch, the Use key and the pad's south button all end in Press and Release, each under its own
 * pointer id. SetSettings translates binding names into key and button codes once, and the event
 * code compares only those codes.
 */
#include "platform/input/InputSystem.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/ui/DragField.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Joystick.h"

namespace hush::input {

namespace {
// In InputSettings::ActionNames() order.
enum Action { MoveForward, MoveBack, MoveLeft, MoveRight, Use, ReleaseCursor, Drop, Crouch, Drink, SpeedBoost,
              // ActionCount sizes the lookup tables and bounds the loop in SetSettings that
              // indexes ActionNames(), so it must equal the length of that list.
              Shoot, Settings, ActionCount };

// Shortens a vector to length 1 but never lengthens it: (1, 1) becomes about (0.71, 0.71), so
// diagonals are no faster, while (0.3, 0) stays as it is.
Vector2 ClampUnit(Vector2 v) {
    const float m = v.magnitude();
    return m > 1.0f ? v / m : v;
}

// Radial dead zone, rescaled so that the edge of the zone reads 0 and full deflection reads 1.
Vector2 DeadZone(Vector2 v, float zone) {
    // With a zone of 0.2, a deflection of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5.
    const float m = v.magnitude();
    // The second test matters when the zone is 0: a centred stick would otherwise divide by zero
    // below.
    if (m <= zone || m <= 0) return {};
    // The two axes together can exceed length 1 in the corners, so the result is capped.
    const float scaled = std::min(1.0f, (m - zone) / (1.0f - zone));
    return v * (scaled / m);
}

// The raw range is lopsided: -32768 / 32767 falls slightly below -1, and the clamp brings it back.
float AxisValue(Sint16 raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }
}  // namespace

// The default settings are applied at once because KeyChanged and ActionHeld index the action
// tables, which have no entries until SetSettings has run.
InputSystem::InputSystem(Engine& engine) : engine_(engine), ui_(ui::EventSystem::Of(engine)) {
    ApplySdlHints();
    SetSettings(InputSettings{});
    queue_.reserve(64);
    applying_.reserve(64);
}

InputSystem::~InputSystem() {
    // Controllers are closed before their subsystem is shut down. Virtual pads have no controller
    // to close.
    for (Pad& p : pads_)
        if (p.controller) SDL_GameControllerClose(p.controller);
    // Video may already have been shut down by now, and then there is no mouse mode to restore.
    if (captured_ && SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetRelativeMouseMode(SDL_FALSE);
    if (devicesOpen_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Can be called repeatedly: SDL counts subsystem starts, and devicesOpen_ keeps it to one start,
// matched by one quit in the destructor. After a failure the flag stays false, so a later call
// tries again.
bool InputSystem::OpenDevices() {
    if (devicesOpen_) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning(Str("input: gamepads are not available: ", SDL_GetError()));
        return false;
    }
    devicesOpen_ = true;
    return true;
}

// Creates the system on first use and hands its ownership to the engine; Current() only looks and
// may return null.
InputSystem& InputSystem::Of(Engine& engine) {
    if (InputSystem* s = engine.GetSystem<InputSystem>()) return *s;
    return engine.AddSystem(std::make_unique<InputSystem>(engine));
}

InputSystem* InputSystem::Current() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<InputSystem>() : nullptr;
}

// Stops SDL from turning touches into mouse events and the reverse, which would make one tap
// arrive as two pointers. HandleEvent also drops such events by their device id.
void InputSystem::ApplySdlHints() {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

void InputSystem::SetScreenSize(Vector2 pixels, float pixelsPerPoint) {
    screen_ = pixels;
    // A ratio of zero or less falls back to 1, since mouse positions are multiplied by it.
    pixelsPerPoint_ = pixelsPerPoint > 0 ? pixelsPerPoint : 1.0f;
    ui_.SetScreenSize(pixels);
}

void InputSystem::SetSettings(const InputSettings& settings) {
    // Checked before anything is changed, so refused settings leave both the old values and the
    // old tables in force.
    if (std::string problem = settings.Validate(); !problem.empty()) {
        Log::Error("input settings: " + problem + " (keeping the previous settings)");
        return;
    }
    settings_ = settings;
    // Fresh empty lists drop the previous codes; an action without a binding then keeps an empty
    // list and never triggers.
    actionKeys_.assign(ActionCount, {});
    actionButtons_.assign(ActionCount, {});
    const auto& names = InputSettings::ActionNames();
    for (int a = 0; a < ActionCount; ++a) {
        const std::string& name = names[static_cast<size_t>(a)];
        if (auto it = settings_.bindings.find(name); it != settings_.bindings.end())
            for (const std::string& key : it->second) actionKeys_[static_cast<size_t>(a)].push_back(KeyFromName(key));
        if (auto it = settings_.padBindings.find(name); it != settings_.padBindings.end())
            for (const std::string& b : it->second)
                actionButtons_[static_cast<size_t>(a)].push_back(SDL_GameControllerGetButtonFromString(b.c_str()));
    }
}

// A string_view need not end in a null character, which SDL's C interface requires, so the name is
// copied first.
SDL_Keycode InputSystem::KeyFromName(std::string_view name) {
    return SDL_GetKeyFromName(std::string(name).c_str());
}

// ---- sources ----

void InputSystem::HandleEvent(const SDL_Event& ev) {
    // Events are only translated here and handled later in BeginFrame. The finger table is the
    // exception: it changes at once, in the order in which SDL delivers the events.
    Event e{};
    switch (ev.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // the mouse pretending to be a finger
            const bool down = ev.type == SDL_FINGERDOWN;
            const int id = FingerId(ev.tfinger.touchId, ev.tfinger.fingerId, down);
            if (id < 0) return;  // a finger we never saw land
            e.kind = down ? Kind::TouchDown : ev.type == SDL_FINGERUP ? Kind::TouchUp : Kind::TouchMove;
            e.id = id;
            // SDL reports finger positions as fractions of the window: x = 0.5 on a screen 1920
            // pixels wide becomes 960.
            e.position = {ev.tfinger.x * screen_.x, ev.tfinger.y * screen_.y};
            // The id is free again at once. A new finger may take it in the same frame, since the
            // queued release still comes before the new press.
            if (ev.type == SDL_FINGERUP)
                std::erase_if(fingers_, [&](const Finger& f) { return f.id == id; });
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) return;
            e.kind = ev.type == SDL_MOUSEBUTTONDOWN ? Kind::MouseDown : Kind::MouseUp;
            // Mouse positions stay in window points here; Apply scales them to pixels.
            e.position = {static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)};
            break;
        case SDL_MOUSEMOTION:
            if (ev.motion.which == SDL_TOUCH_MOUSEID) return;
            e.kind = Kind::MouseMove;
            e.position = {static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)};
            e.relative = {static_cast<float>(ev.motion.xrel), static_cast<float>(ev.motion.yrel)};
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Key repeat would otherwise look like further presses while the key is held.
            if (ev.key.repeat) return;
            e.kind = ev.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp;
            e.key = ev.key.keysym.sym;
            break;
        case SDL_CONTROLLERDEVICEADDED:
            e.kind = Kind::PadAdded;
            e.id = ev.cdevice.which;  // a device index
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            e.kind = Kind::PadRemoved;
            e.id = ev.cdevice.which;  // an instance id
            break;
        case SDL_CONTROLLERAXISMOTION:
            e.kind = Kind::PadAxis;
            e.id = ev.caxis.which;
            e.control = ev.caxis.axis;
            e.value = AxisValue(ev.caxis.value);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            e.kind = Kind::PadButton;
            e.id = ev.cbutton.which;
            e.control = ev.cbutton.button;
            e.flag = ev.type == SDL_CONTROLLERBUTTONDOWN;
            break;
        case SDL_WINDOWEVENT:
            if (ev.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return;
            e.kind = Kind::FocusLost;
            break;
        default:
            return;
    }
    Queue(e);
}

// Maps SDL's arbitrary finger ids to small ones, taking the lowest that is free: with 0 and 2 in
// use, the next finger gets 1. Without `create`, an unknown finger gives -1.
int InputSystem::FingerId(SDL_TouchID touch, SDL_FingerID finger, bool create) {
    for (const Finger& f : fingers_)
        if (f.touch == touch && f.finger == finger) return f.id;
    if (!create) return -1;
    int id = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; })) ++id;
    fingers_.push_back({touch, finger, id});
    return id;
}

// These take the id as given and positions in screen pixels, without the finger table or the
// scaling that HandleEvent applies.
void InputSystem::TouchDown(int id, Vector2 p) { Queue({.kind = Kind::TouchDown, .id = id, .position = p}); }
void InputSystem::TouchMove(int id, Vector2 p) { Queue({.kind = Kind::TouchMove, .id = id, .position = p}); }
void InputSystem::TouchUp(int id) { Queue({.kind = Kind::TouchUp, .id = id}); }
// Mouse positions and motion are given in window points, as SDL reports them, and are multiplied
// by pixelsPerPoint_ in Apply.
void InputSystem::MouseDown(Vector2 p) { Queue({.kind = Kind::MouseDown, .position = p}); }
void InputSystem::MouseUp() { Queue({.kind = Kind::MouseUp}); }
void InputSystem::MouseMove(Vector2 p, Vector2 rel) { Queue({.kind = Kind::MouseMove, .position = p, .relative = rel}); }

// The name is resolved at the call, so an unknown one is logged here and nothing is queued.
void InputSystem::KeyDown(std::string_view name) {
    const SDL_Keycode k = KeyFromName(name);
    if (k == SDLK_UNKNOWN) return Log::Error(Str("input: unknown key name \"", name, "\""));
    Queue({.kind = Kind::KeyDown, .key = k});
}

void InputSystem::KeyUp(std::string_view name) {
    const SDL_Keycode k = KeyFromName(name);
    if (k == SDLK_UNKNOWN) return Log::Error(Str("input: unknown key name \"", name, "\""));
    Queue({.kind = Kind::KeyUp, .key = k});
}

// Queues only the press; `tap` makes KeyChanged schedule the release for the start of the next
// frame, so the key reads as held for one frame.
void InputSystem::PressKey(std::string_view name) {
    const SDL_Keycode k = KeyFromName(name);
    if (k == SDLK_UNKNOWN) return Log::Error(Str("input: unknown key name \"", name, "\""));
    Queue({.kind = Kind::KeyDown, .key = k, .tap = true});
}

// The flag marks the id as an instance id with no device behind it; without it, Apply would take
// the number for an SDL device index and try to open it.
void InputSystem::AddVirtualGamepad(int instanceId) {
    Queue({.kind = Kind::PadAdded, .id = instanceId, .flag = true});
}

void InputSystem::GamepadAxis(int instanceId, SDL_GameControllerAxis axis, float value) {
    Queue({.kind = Kind::PadAxis, .id = instanceId, .control = axis, .value = std::clamp(value, -1.0f, 1.0f)});
}

void InputSystem::GamepadButton(int instanceId, SDL_GameControllerButton button, bool down) {
    Queue({.kind = Kind::PadButton, .id = instanceId, .control = button, .flag = down});
}

// ---- the frame ----

void InputSystem::BeginFrame() {
    ui_.NewFrame();
    // Nothing to look at: give the cursor back (menus, a paused game showing its panels).
    if (captured_ && (ui_.dragFields().empty() || engine_.time().timeScale <= 0 || menuNavigation_))
        SetCursorCaptured(false);
    // The edge lists describe one frame only. They are cleared before the scheduled releases
    // below, so that a tap's release shows up in this frame's up_.
    down_.clear();
    up_.clear();
    padDown_.clear();
    focusLost_ = false;
    // A release never adds to releaseNext_, so the list does not change while it is walked.
    for (SDL_Keycode k : releaseNext_) KeyChanged(k, false, false);
    releaseNext_.clear();
    mouseLook_ = {};

    // The swap leaves queue_ empty while handlers run from Apply, and the buffers of both lists
    // are reused from frame to frame.
    applying_.swap(queue_);
    for (const Event& e : applying_) Apply(e);
    applying_.clear();

    const float dz = settings_.stickDeadZone;
    // Opposite keys cancel: MoveLeft and MoveRight held together give 0.
    Vector2 keys{(ActionHeld(MoveRight) ? 1.0f : 0.0f) - (ActionHeld(MoveLeft) ? 1.0f : 0.0f),
                 (ActionHeld(MoveForward) ? 1.0f : 0.0f) - (ActionHeld(MoveBack) ? 1.0f : 0.0f)};
    Vector2 stick{}, padLook{};
    for (const Pad& p : pads_) {
        // SDL's stick y grows downwards; the joystick's grows upwards.
        stick += DeadZone({p.axes[SDL_CONTROLLER_AXIS_LEFTX], -p.axes[SDL_CONTROLLER_AXIS_LEFTY]}, dz);
        // The d-pad adds a full unit on top of the stick; ClampUnit below limits the sum.
        stick.x += (p.buttons[SDL_CONTROLLER_BUTTON_DPAD_RIGHT] ? 1.0f : 0.0f) - (p.buttons[SDL_CONTROLLER_BUTTON_DPAD_LEFT] ? 1.0f : 0.0f);
        stick.y += (p.buttons[SDL_CONTROLLER_BUTTON_DPAD_UP] ? 1.0f : 0.0f) - (p.buttons[SDL_CONTROLLER_BUTTON_DPAD_DOWN] ? 1.0f : 0.0f);
        // The look field is in screen pixels, y down, like the stick.
        padLook += DeadZone({p.axes[SDL_CONTROLLER_AXIS_RIGHTX], p.axes[SDL_CONTROLLER_AXIS_RIGHTY]}, dz);
    }
    // Each source is limited before they are added, so no single one outweighs the others. Keys at
    // (1, 1) and a stick at (-1, 0) give about (-0.29, 0.71). The outer clamp then limits the
    // total.
    move_ = ClampUnit(ClampUnit(keys) + ClampUnit(stick) + scriptedMove_);
    // The keys and sticks that move a menu's focus do not walk the player behind it.
    for (ui::Joystick* j : ui_.joysticks()) j->SetDeviceInput(menuNavigation_ ? Vector2{} : move_);

    // Scaling by screen height keeps the turn the same relative to the picture: 900 at 1080 pixels
    // becomes 1800 at 2160.
    const float pixelsPerSecond = settings_.gamepadLookSpeed * (screen_.y / 1080.0f);
    // The stick is a speed and needs the frame time: 1800 pixels per second over 1/60 s is 30
    // pixels. Mouse motion is already a distance. Unscaled time keeps the stick look independent
    // of timeScale.
    look_ = ClampUnit(padLook) * (pixelsPerSecond * engine_.time().unscaledDeltaTime) + mouseLook_;
    if (settings_.invertLookX) look_.x = -look_.x;
    if (settings_.invertLookY) look_.y = -look_.y;
    // The pending look is added after the inversion, so the player's invert options do not flip
    // it, and it is used for one frame only.
    const Vector2 look = look_ + pendingLook_;
    pendingLook_ = {};
    if (look != Vector2{})
        for (ui::DragField* d : ui_.dragFields()) d->AddFrameDelta(look);
}

// Works in two passes: the first notes which device was used last, the second changes state and
// sends presses. Releases do not count as use, so letting go of a key does not switch the device
// back.
void InputSystem::Apply(const Event& e) {
    switch (e.kind) {
        case Kind::TouchDown: case Kind::TouchMove: lastDevice_ = InputDevice::Touch; break;
        case Kind::MouseDown: case Kind::MouseMove: case Kind::KeyDown: lastDevice_ = InputDevice::MouseKeyboard; break;
        case Kind::PadButton: if (e.flag) lastDevice_ = InputDevice::Gamepad; break;
        // A resting stick drifts a little: only a real push counts as the pad being used.
        case Kind::PadAxis: if (std::abs(e.value) > settings_.stickDeadZone) lastDevice_ = InputDevice::Gamepad; break;
        default: break;
    }
    switch (e.kind) {
        case Kind::TouchDown:
            // The touch is listed before Press and, on release, removed only after Release, so
            // handlers run while it is still in touches_.
            UpdateTouch(e.id, e.position, true);
            Press(e.id, e.position, false);
            break;
        case Kind::TouchMove:
            if (std::none_of(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == e.id; }))
                break;  // a finger that is not down
            UpdateTouch(e.id, e.position, true);
            Move(e.id, e.position);
            break;
        case Kind::TouchUp:
            Release(e.id);
            UpdateTouch(e.id, {}, false);
            break;
        case Kind::MouseDown:
            mouse_ = e.position * pixelsPerPoint_;
            mouseDown_ = true;
            // A captured cursor has no useful position, so the click goes to the centre of the
            // screen. Passing false for `fromMouse` skips the capture test, as the cursor is
            // captured already.
            if (captured_) Press(ui::kMousePointerId, centre(), false);
            else Press(ui::kMousePointerId, mouse_, true);
            break;
        case Kind::MouseUp:
            // Losing focus may already have ended this press; the late button-up is then ignored.
            if (!mouseDown_) break;
            mouseDown_ = false;
            Release(ui::kMousePointerId);
            break;
        case Kind::MouseMove:
            mouse_ = e.position * pixelsPerPoint_;
            // Motion adds up over all events of the frame. Ten points at 2 pixels per point and a
            // sensitivity of 1.5 add 30 pixels.
            if (captured_) mouseLook_ += e.relative * (pixelsPerPoint_ * settings_.mouseSensitivity);
            else if (mouseDown_) Move(ui::kMousePointerId, mouse_);
            break;
        case Kind::KeyDown:
        case Kind::KeyUp:
            KeyChanged(e.key, e.kind == Kind::KeyDown, e.tap);
            break;
        case Kind::PadAdded:
            if (e.flag) {
                if (!FindPad(e.id)) pads_.push_back(Pad{e.id, nullptr, {}, {}});
            } else {
                OpenPad(e.id);
            }
            break;
        case Kind::PadRemoved:
            ClosePad(e.id);
            break;
        case Kind::PadAxis:
            // Control numbers come from outside and index a fixed array, so both ends are checked.
            if (Pad* p = FindPad(e.id); p && e.control >= 0 && e.control < SDL_CONTROLLER_AXIS_MAX)
                p->axes[static_cast<size_t>(e.control)] = e.value;
            break;
        case Kind::PadButton: {
            Pad* p = FindPad(e.id);
            if (!p || e.control < 0 || e.control >= SDL_CONTROLLER_BUTTON_MAX) break;
            bool& held = p->buttons[static_cast<size_t>(e.control)];
            // Only real changes pass, which keeps the tap count below from counting one button
            // twice.
            if (held == e.flag) break;
            held = e.flag;
            if (e.flag) padDown_.push_back(e.control);
            // padTaps_ counts the A presses that are held across pads, which share one pointer:
            // the first starts the tap and the last release ends it.
            if (e.control == SDL_CONTROLLER_BUTTON_A) {
                // While a menu is on screen the press is its focus's: no centre tap starts.
                if (e.flag && !menuNavigation_ && padTaps_++ == 0) Press(ui::kGamepadPointerId, centre(), false);
                // A press made while a menu was up was not counted, so its release can find the
                // count at 0 and must not push it below.
                if (!e.flag && padTaps_ > 0 && --padTaps_ == 0) Release(ui::kGamepadPointerId);
            } else if (e.control == SDL_CONTROLLER_BUTTON_B) {
                // B goes through the key path as Escape, so key queries and any action bound to
                // Escape see it as well.
                KeyChanged(SDLK_ESCAPE, e.flag, false);
            }
            break;
        }
        case Kind::FocusLost: {
            focusLost_ = true;
            SetCursorCaptured(false);
            // KeyChanged erases from held_, so the loop needs a copy. Releases that happen while
            // another window has the focus may not arrive, and the keys would stay held.
            const std::vector<SDL_Keycode> held = held_;
            for (SDL_Keycode k : held) KeyChanged(k, false, false);
            if (mouseDown_) {
                mouseDown_ = false;
                Release(ui::kMousePointerId);
            }
            break;
        }
    }
}

// ---- pointers ----

void InputSystem::Press(int pointerId, Vector2 pixel, bool fromMouse) {
    const bool worldHeld = std::any_of(worldPresses_.begin(), worldPresses_.end(),
                                       [pointerId](const WorldPress& w) { return w.pointerId == pointerId; });
    // A second press under the same id first ends the earlier one, so every press on a world
    // object is paired with its own release.
    if (worldHeld || ui_.IsPointerDown(pointerId)) Release(pointerId);

    ui::PointerHandler* handler = ui_.PointerDown(pointerId, pixel);
    // Only a click on nothing or on a look surface captures the cursor; a click on another control
    // leaves it free, as do a stopped game and an open menu.
    if (fromMouse && settings_.captureMouse && !ui_.dragFields().empty() && engine_.time().timeScale > 0 &&
        !menuNavigation_ && (!handler || handler->IsLookSurface()))
        SetCursorCaptured(true);

    // The world is picked whether or not a UI handler took the press; the picker alone decides
    // what is hit.
    if (!picker_) return;
    GameObject* hit = picker_(pixel, screen_);
    if (!hit) return;
    worldPresses_.push_back({pointerId, hit});
    // The pointer id is set only for the duration of the call, so the object's handler can tell
    // which pointer pressed it.
    ui_.SetCurrentPointerId(pointerId);
    engine_.SendPointerDown(*hit);
    ui_.SetCurrentPointerId(ui::kNoPointer);
}

// Only the UI follows motion; a world object hears the press and the release.
void InputSystem::Move(int pointerId, Vector2 pixel) { ui_.PointerMove(pointerId, pixel); }

void InputSystem::Release(int pointerId) {
    ui_.PointerUp(pointerId);
    auto it = std::find_if(worldPresses_.begin(), worldPresses_.end(),
                           [pointerId](const WorldPress& w) { return w.pointerId == pointerId; });
    if (it == worldPresses_.end()) return;
    GameObject* object = it->object.get();
    // The entry goes before the callback runs, so a further release of this pointer from within it
    // finds nothing to send twice.
    worldPresses_.erase(it);
    // The pressed object may have been destroyed since; only a live one hears the release.
    if (!object) return;
    ui_.SetCurrentPointerId(pointerId);
    engine_.SendPointerUp(*object);
    ui_.SetCurrentPointerId(ui::kNoPointer);
}

void InputSystem::UpdateTouch(int id, Vector2 pixel, bool present) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.fingerId == id; });
    if (!present) {
        if (it != touches_.end()) touches_.erase(it);
    } else if (it != touches_.end()) {
        it->position = pixel;
    } else {
        touches_.push_back({id, pixel});
    }
}

void InputSystem::SetCursorCaptured(bool captured) {
    // Returning early avoids needless mode changes. The flag is kept even when video is not
    // running, so the capture logic works without a window.
    if (captured_ == captured) return;
    captured_ = captured;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE);
}

// ---- keys ----

void InputSystem::KeyChanged(SDL_Keycode key, bool down, bool tap) {
    const bool wasHeld = KeyHeld(key);
    // A press of a held key or a release of a free one is no change and leaves no edge. A tap on a
    // held key still schedules its release, so the key comes up next frame.
    if (down == wasHeld) {
        if (down && tap) releaseNext_.push_back(key);
        return;
    }
    if (down) {
        held_.push_back(key);
        down_.push_back(key);
        if (tap) releaseNext_.push_back(key);
    } else {
        std::erase(held_, key);
        up_.push_back(key);
    }
    const auto isFor = [&](int action) {
        const auto& keys = actionKeys_[static_cast<size_t>(action)];
        return std::find(keys.begin(), keys.end(), key) != keys.end();
    };
    if (isFor(Use)) {
        // The first Use key down taps the centre; the last one up releases it.
        const bool othersHeld = std::any_of(actionKeys_[Use].begin(), actionKeys_[Use].end(),
                                            [&](SDL_Keycode k) { return k != key && KeyHeld(k); });
        // With Use on E and Space: E down presses, Space down does nothing, E up does nothing
        // because Space is held, and Space up releases.
        if (!othersHeld) {
            // The menu blocks only the press. The release always goes through, so a tap begun
            // before the menu opened still ends.
            if (down && !menuNavigation_) Press(ui::kKeyboardPointerId, centre(), false);
            else if (!down) Release(ui::kKeyboardPointerId);
        }
    }
    if (down && isFor(ReleaseCursor)) SetCursorCaptured(false);
}

bool InputSystem::KeyHeld(SDL_Keycode k) const { return std::find(held_.begin(), held_.end(), k) != held_.end(); }

bool InputSystem::ActionHeld(int action) const {
    for (SDL_Keycode k : actionKeys_[static_cast<size_t>(action)])
        if (KeyHeld(k)) return true;
    return false;
}

bool InputSystem::GetKey(std::string_view name) const { return KeyHeld(KeyFromName(name)); }

// True only in the frame in which the key went down. A key pressed and released within one frame
// is in both down_ and up_, though no longer held.
bool InputSystem::GetKeyDown(std::string_view name) const {
    const SDL_Keycode k = KeyFromName(name);
    return std::find(down_.begin(), down_.end(), k) != down_.end();
}

bool InputSystem::GetKeyUp(std::string_view name) const {
    const SDL_Keycode k = KeyFromName(name);
    return std::find(up_.begin(), up_.end(), k) != up_.end();
}

// SDL keeps the returned text only until its next key name lookup, so callers should copy a name
// they want to keep.
std::string_view InputSystem::FirstKeyDown() const {
    return down_.empty() ? std::string_view{} : std::string_view(SDL_GetKeyName(down_.front()));
}

// Reports the press, not the holding, from keys and pad buttons alike. The position in
// ActionNames() selects the table entry, and an unknown action gives false.
bool InputSystem::ActionDown(std::string_view action) const {
    const auto& names = InputSettings::ActionNames();
    const auto it = std::find(names.begin(), names.end(), action);
    if (it == names.end()) return false;
    const auto a = static_cast<size_t>(it - names.begin());
    for (SDL_Keycode k : actionKeys_[a])
        if (std::find(down_.begin(), down_.end(), k) != down_.end()) return true;
    for (int b : actionButtons_[a])
        if (std::find(padDown_.begin(), padDown_.end(), b) != padDown_.end()) return true;
    return false;
}

bool InputSystem::GamepadButtonDown(SDL_GameControllerButton button) const {
    return std::find(padDown_.begin(), padDown_.end(), static_cast<int>(button)) != padDown_.end();
}

// ---- gamepads ----

InputSystem::Pad* InputSystem::FindPad(int instanceId) {
    // The result points into pads_ and becomes invalid once a pad is added or removed.
    for (Pad& p : pads_)
        if (p.instanceId == instanceId) return &p;
    return nullptr;
}

bool InputSystem::HasGamepad(int instanceId) const {
    return std::any_of(pads_.begin(), pads_.end(), [instanceId](const Pad& p) { return p.instanceId == instanceId; });
}

// A device index is good only for opening; later axis, button and removal events carry the
// instance id, so that is what the pad is stored under.
void InputSystem::OpenPad(int deviceIndex) {
    SDL_GameController* controller = SDL_IsGameController(deviceIndex) ? SDL_GameControllerOpen(deviceIndex) : nullptr;
    if (!controller) {
        Log::Warning(Str("input: gamepad at device index ", deviceIndex, " could not be opened: ", SDL_GetError()));
        return;
    }
    const int instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (FindPad(instance)) {
        SDL_GameControllerClose(controller);  // already open: drop the extra reference
        return;
    }
    pads_.push_back(Pad{instance, controller, {}, {}});
    const char* name = SDL_GameControllerName(controller);
    Log::Info(Str("input: gamepad connected: ", name ? name : "unnamed", " (instance ", instance, ")"));
}

void InputSystem::ClosePad(int instanceId) {
    Pad* p = FindPad(instanceId);
    if (!p) return;
    // A pad can vanish with buttons held, and no button-up follows. Its share of the centre tap
    // and its Escape are ended here, or both would stay pressed.
    if (p->buttons[SDL_CONTROLLER_BUTTON_A] && padTaps_ > 0 && --padTaps_ == 0) Release(ui::kGamepadPointerId);
    if (p->buttons[SDL_CONTROLLER_BUTTON_B]) KeyChanged(SDLK_ESCAPE, false, false);
    if (p->controller) SDL_GameControllerClose(p->controller);
    // p points into pads_, so the entry is erased only after its last use.
    std::erase_if(pads_, [instanceId](const Pad& pad) { return pad.instanceId == instanceId; });
    Log::Info(Str("input: gamepad disconnected (instance ", instanceId, ")"));
}

}  // namespace hush::input
