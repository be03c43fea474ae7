#pragma once
// Base of UI components that take the pointer (Button, Joystick, DragField, and game controls such as a
// hold-to-press button). A press lands on the topmost raycast target under the pointer; the nearest
// enabled PointerHandler on that object or above it (up to the canvas) gets it and keeps that pointer
// until its release: moves and the release go to it wherever the pointer is.
// The hooks run in the input system's frame start, before any Start or Update of that frame.
// A derived class that overrides OnEnable or OnDisable calls PointerHandler's version too.
#include <limits>

#include "platform/core/Behaviour.h"
#include "platform/math/Vector.h"

namespace hush::ui {

// Pointer ids: touches are 0, 1, …; the mouse and the screen-centre taps of the gamepad and keyboard
// have their own.
inline constexpr int kMousePointerId = -1;
inline constexpr int kGamepadPointerId = -2;
inline constexpr int kKeyboardPointerId = -3;  // the Use key's screen-centre tap
inline constexpr int kNoPointer = std::numeric_limits<int>::min();

struct PointerEvent {
    int pointerId = 0;
    Vector2 position;       // screen pixels, top-left origin
    Vector2 pressPosition;  // where this pointer went down
    Vector2 delta;          // movement since the last event of this pointer
    bool overSelf = false;  // on move and release: the pointer is over this element (nothing above it)
};

class PointerHandler : public Behaviour {
public:
    void OnDisable() override;

    virtual void OnUiPointerDown(const PointerEvent&) {}
    virtual void OnUiPointerMove(const PointerEvent&) {}
    // Also sent, with overSelf false, when the handler is switched off while it holds a pointer.
    virtual void OnUiPointerUp(const PointerEvent&) {}
    // A press on a selectable element makes it the selected element; a press anywhere else clears it.
    virtual bool IsSelectable() const { return false; }
    // A look surface lets a mouse click through it capture the cursor for mouse look.
    virtual bool IsLookSurface() const { return false; }
};

}  // namespace hush::ui
