#pragma once
// The UI event system of one engine (an EngineSystem; install it with Of(engine) before the first scene).
// It knows the live canvases, lays them out for the current screen size, answers which element is under
// a pointer, routes pointer presses, moves and releases to UI elements, and keeps the selected element.
// The input system drives it; tests and scenario commands may call PointerDown/Move/Up directly.
//
// Draw order: canvases by ascending sortOrder (ties: the order they were enabled), inside a canvas the
// hierarchy depth first, parents before children, children in order. The pointer meets them in reverse.
#include <cstdint>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/ObjectRef.h"
#include "platform/math/Color.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"

namespace hush::ui {

class Canvas;
class DragField;
class Image;
class Joystick;
class Text;

// One active element of an active canvas, laid out for a screen size.
struct DrawItem {
    GameObject* object = nullptr;
    const Canvas* canvas = nullptr;
    const RectTransform* rect = nullptr;
    const Image* image = nullptr;  // enabled Image on the object, or nullptr
    const Text* text = nullptr;    // enabled Text on the object, or nullptr
    Rect screenRect;
    Color imageColor;   // the Image's DrawColor (with a Button's tint)
    Vector2 scale{1, 1};  // screen pixels per reference pixel here (font sizes multiply by scale.y)
};

class EventSystem : public EngineSystem {
public:
    explicit EventSystem(Engine& engine) : engine_(engine) {}
    // The engine's event system, installed on first use.
    static EventSystem& Of(Engine& engine);
    // The current engine's event system, or nullptr when there is no engine or none installed.
    static EventSystem* Current();

    void BeginFrame() override { NewFrame(); }
    // Per-frame housekeeping (forgets pointers released in earlier frames, applies scripted drags);
    // idempotent within one frame.
    void NewFrame();

    void SetScreenSize(Vector2 pixels) { screenSize_ = pixels; }
    Vector2 screenSize() const { return screenSize_; }

    // Elements in draw order. The vector keeps its storage between calls.
    void BuildDrawList(Vector2 screenSize, std::vector<DrawItem>& out) const;
    const std::vector<DrawItem>& DrawList();  // for screenSize(), rebuilt on each call

    // The topmost raycast target under a screen pixel (an Image or Text with raycastTarget, or a pointer
    // handler's own rectangle), or nullptr.
    GameObject* Raycast(Vector2 pixel);
    // Whether the pointer (down, or released during this frame) is over a raycast target.
    bool IsPointerOverUI(int pointerId);
    // The pointer being delivered to the world right now, if any; otherwise any pointer down or released
    // during this frame.
    bool IsPointerOverUI();
    // The pointer whose press or release the input system is delivering to the world, or kNoPointer.
    int currentPointerId() const { return currentPointer_; }
    void SetCurrentPointerId(int id) { currentPointer_ = id; }
    // Whether the pointer (down, or released during this frame) went down on a control: a raycast target
    // that is not part of a look surface (a look field turns the view; a tap through it is the world's).
    // Decided at the press, so a touch that starts on the world and ends over a button stays the world's.
    bool PressedOnControl(int pointerId) const;
    // The same for the pointer being delivered to the world right now; false when none is (a scripted
    // press that no pointer made).
    bool PressedOnControl() const { return currentPointer_ != kNoPointer && PressedOnControl(currentPointer_); }

    // The selected element: the Button last pressed or clicked; a press on anything else clears it.
    GameObject* selected() const { return selected_.get(); }
    // Buttons clear themselves when destroyed; code that selects another object clears it before that goes.
    void SetSelected(GameObject* object) { selected_ = object; }

    // The pointer path. PointerDown returns the handler that took the press (nullptr for none).
    PointerHandler* PointerDown(int pointerId, Vector2 pixel);
    void PointerMove(int pointerId, Vector2 pixel);
    void PointerUp(int pointerId);
    bool IsPointerDown(int pointerId) const;
    // The handler holding a pointer, or nullptr.
    PointerHandler* HandlerOf(int pointerId) const;

    // Registration by the components themselves (OnEnable / OnDisable).
    void Add(Canvas* c);
    void Remove(Canvas* c);
    void Add(Joystick* j);
    void Remove(Joystick* j);
    void Add(DragField* d);
    void Remove(DragField* d);
    void Forget(PointerHandler* h);  // a handler going away drops the pointers it holds
    void Forget(GameObject* object);  // an object going away stops being selected
    const std::vector<Joystick*>& joysticks() const { return joysticks_; }
    const std::vector<DragField*>& dragFields() const { return dragFields_; }
    const std::vector<Canvas*>& canvases() const { return canvases_; }

private:
    struct Pointer {
        int id = 0;
        Vector2 position;
        Vector2 pressPosition;
        PointerHandler* handler = nullptr;
        bool down = false;
        bool onControl = false;  // the press landed on a control (see PressedOnControl)
        std::uint64_t releasedFrame = 0;
    };
    Pointer* FindPointer(int id);
    const Pointer* FindPointer(int id) const;
    void Visit(const GameObject& object, const LayoutFrame& frame, const Canvas* canvas,
               std::vector<DrawItem>& out) const;
    std::uint64_t frame() const { return engine_.time().frameCount; }

    Engine& engine_;
    mutable Vector2 screenSize_{1920, 1080};  // the size being laid out while BuildDrawList runs
    std::vector<Canvas*> canvases_;
    mutable std::vector<Canvas*> sorted_;
    std::vector<Joystick*> joysticks_;
    std::vector<DragField*> dragFields_;
    std::vector<Pointer> pointers_;
    std::vector<DrawItem> drawList_;
    std::vector<DrawItem> hitList_;
    ObjectRef selected_;
    int currentPointer_ = kNoPointer;
    std::uint64_t lastNewFrame_ = ~std::uint64_t{0};
};

}  // namespace hush::ui
