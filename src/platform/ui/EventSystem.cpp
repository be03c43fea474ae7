/*
 * Lays out the canvas trees into a flat list in draw order and answers hits by walking such a list
 * backwards. A press binds its pointer to the handler found under it; later moves and the release
 * go to that handler wherever the pointer is, with overSelf telling whether it is still the one
 * hit. A released pointer's record stays until a later frame, so queries in between still see it.
 * The down, move and up calls run NewFrame first, so input may arrive before or after BeginFrame.
 * Components are held as raw pointers and must be removed before they go.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DragField.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/Text.h"

namespace hush::ui {

namespace {
// Accepts classes derived from T and looks only at the component's own enabled flag; Raycast
// passes objects that Visit has already found active.
template <class T>
const T* Enabled(const GameObject& o) {
    for (const auto& c : o.components())
        if (auto* t = dynamic_cast<const T*>(c.get()); t && t->enabled()) return t;
    return nullptr;
}

bool HasCanvasAbove(const GameObject& o) {
    for (const Transform* t = o.transform.parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return true;
    return false;
}

// The handler that a press on `hit` goes to: the nearest enabled one on it or above it, up to its canvas.
PointerHandler* HandlerFor(GameObject* hit) {
    for (GameObject* o = hit; o; o = o->transform.parent() ? &o->transform.parent()->gameObject() : nullptr) {
        for (const auto& c : o->components())
            if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && h->isActiveAndEnabled()) return h;
        // The canvas object's own components are tried before the climb stops, so a handler on the
        // canvas itself can take the press.
        if (o->GetComponent<Canvas>()) break;
    }
    return nullptr;
}
}  // namespace

EventSystem& EventSystem::Of(Engine& engine) {
    if (EventSystem* es = engine.GetSystem<EventSystem>()) return *es;
    return engine.AddSystem(std::make_unique<EventSystem>(engine));
}

EventSystem* EventSystem::Current() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<EventSystem>() : nullptr;
}

void EventSystem::NewFrame() {
    // lastNewFrame_ starts at the largest value, so frame 0 is not mistaken for one already
    // handled.
    if (lastNewFrame_ == frame()) return;
    lastNewFrame_ = frame();
    const std::uint64_t now = frame();
    // A pointer released in frame 7 stays through frame 7 and goes when frame 8 starts.
    std::erase_if(pointers_, [now](const Pointer& p) { return !p.down && p.releasedFrame < now; });
    for (DragField* d : dragFields_) d->BeginFrame();
}

// ---- layout ----

void EventSystem::BuildDrawList(Vector2 screen, std::vector<DrawItem>& out) const {
    const Vector2 saved = screenSize_;
    // Visit reads screenSize_ when it scales a canvas, so the requested size stands in for the
    // real one until the list is built.
    screenSize_ = screen;
    out.clear();
    // A nested canvas is left out here because Visit reaches it through its parents; listing it
    // would draw it twice.
    sorted_.clear();
    for (Canvas* c : canvases_)
        if (c->isActiveAndEnabled() && !HasCanvasAbove(c->gameObject())) sorted_.push_back(c);
    // A stable insertion sort: there are a handful of canvases, and std::stable_sort would allocate.
    for (size_t i = 1; i < sorted_.size(); ++i)
        for (size_t j = i; j > 0 && sorted_[j]->sortOrder < sorted_[j - 1]->sortOrder; --j)
            std::swap(sorted_[j], sorted_[j - 1]);
    const LayoutFrame whole{Rect{0, 0, screen.x, screen.y}, {1, 1}};
    for (const Canvas* c : sorted_) Visit(c->gameObject(), whole, c, out);
    screenSize_ = saved;
}

// Appends the object and then its subtree, passing each object's frame down as its children's
// parent frame. An inactive or destroyed object cuts off everything below it.
void EventSystem::Visit(const GameObject& object, const LayoutFrame& parent, const Canvas* canvas,
                        std::vector<DrawItem>& out) const {
    if (!object.activeInHierarchy() || object.isDestroyed()) return;
    // One pass over the components; the UI classes are final, so their exact type identifies them.
    const Canvas* own = nullptr;
    const RectTransform* rt = nullptr;
    const Image* image = nullptr;
    const Text* text = nullptr;
    const Button* button = nullptr;
    for (const auto& c : object.components()) {
        const Behaviour& b = *c;
        const std::type_info& t = typeid(b);
        if (t == typeid(RectTransform)) rt = static_cast<const RectTransform*>(c.get());
        else if (t == typeid(Image) && c->enabled() && !image) image = static_cast<const Image*>(c.get());
        else if (t == typeid(Text) && c->enabled() && !text) text = static_cast<const Text*>(c.get());
        else if (t == typeid(Button) && !button) button = static_cast<const Button*>(c.get());
        else if (t == typeid(Canvas) && !own) own = static_cast<const Canvas*>(c.get());
    }
    LayoutFrame frame = parent;
    if (own) {
        const float f = own->ScaleFactor(screenSize_);
        // A nested canvas starts again from the whole screen with its own scale, whatever its
        // parent's rectangle. Its items still carry the outermost canvas.
        frame = LayoutFrame{Rect{0, 0, screenSize_.x, screenSize_.y}, {f, f}};
    } else if (rt) {
        rt->Place(parent, &frame);
    }
    // An object with neither a RectTransform nor a Canvas gets no item, but its children are still
    // laid out in its parent's frame.
    if (rt || own) {
        DrawItem& item = out.emplace_back();
        item.object = const_cast<GameObject*>(&object);
        item.canvas = canvas;
        item.rect = rt;
        item.image = image;
        item.text = text;
        item.screenRect = frame.rect;
        item.imageColor = image ? Image::Tinted(image->color, button) : Color::white();
        // Fade multiplies the tinted alpha: 0.5 with a fade of 0.5 gives 0.25.
        if (image) item.imageColor.a *= image->fade;
        item.scale = frame.scale;
    }
    for (const Transform* child : object.transform.children()) Visit(child->gameObject(), frame, canvas, out);
}

const std::vector<DrawItem>& EventSystem::DrawList() {
    // The returned reference is to a member, so the next call overwrites its contents.
    BuildDrawList(screenSize_, drawList_);
    return drawList_;
}

// ---- hits ----

GameObject* EventSystem::Raycast(Vector2 pixel) {
    // Built anew so that hits follow the current layout, and in its own list so that one handed
    // out by DrawList stays as it was.
    BuildDrawList(screenSize_, hitList_);
    for (auto it = hitList_.rbegin(); it != hitList_.rend(); ++it) {
        if (!it->screenRect.Contains(pixel)) continue;
        // A control faded out (TouchFade) lets the pointer through to what lies under it.
        if ((it->image && it->image->fade <= 0) || (it->text && it->text->fade <= 0)) continue;
        // An element that is no target is passed over, and the search goes on with what was drawn
        // before it.
        const bool target = (it->image && it->image->raycastTarget) || (it->text && it->text->raycastTarget) ||
                            Enabled<PointerHandler>(*it->object);
        if (target) return it->object;
    }
    return nullptr;
}

EventSystem::Pointer* EventSystem::FindPointer(int id) {
    for (Pointer& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

const EventSystem::Pointer* EventSystem::FindPointer(int id) const {
    for (const Pointer& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

bool EventSystem::IsPointerOverUI(int pointerId) {
    const Pointer* p = FindPointer(pointerId);
    if (!p || (!p->down && p->releasedFrame != frame())) return false;
    // Asks about the pointer's last known position in the current layout, not about where it was
    // pressed.
    return Raycast(p->position) != nullptr;
}

bool EventSystem::IsPointerOverUI() {
    // While one pointer is being delivered, the others have no say in the answer.
    if (currentPointer_ != kNoPointer) return IsPointerOverUI(currentPointer_);
    for (size_t i = 0; i < pointers_.size(); ++i)
        if (IsPointerOverUI(pointers_[i].id)) return true;
    return false;
}

bool EventSystem::PressedOnControl(int pointerId) const {
    const Pointer* p = FindPointer(pointerId);
    return p && (p->down || p->releasedFrame == frame()) && p->onControl;
}

bool EventSystem::IsPointerDown(int pointerId) const {
    const Pointer* p = FindPointer(pointerId);
    return p && p->down;
}

PointerHandler* EventSystem::HandlerOf(int pointerId) const {
    const Pointer* p = FindPointer(pointerId);
    // A released pointer has no handler, even though its record lasts out the frame.
    return p && p->down ? p->handler : nullptr;
}

// ---- the pointer path ----

PointerHandler* EventSystem::PointerDown(int pointerId, Vector2 pixel) {
    NewFrame();
    // A second press without a release ends the first one properly, so its handler is not left
    // holding the pointer. The record is then reused.
    if (IsPointerDown(pointerId)) PointerUp(pointerId);
    Pointer* p = FindPointer(pointerId);
    if (!p) p = &pointers_.emplace_back();
    *p = Pointer{pointerId, pixel, pixel, nullptr, true, false, 0};

    PointerHandler* handler = nullptr;
    if (GameObject* hit = Raycast(pixel)) {
        handler = HandlerFor(hit);
        // A hit without a handler, such as a plain panel, counts as a control and keeps the press
        // from the world. A miss leaves the flag false.
        p->onControl = !handler || !handler->IsLookSurface();
    }
    selected_ = handler && handler->IsSelectable() ? &handler->gameObject() : nullptr;
    // Set before the callback, so that a handler going away inside it is found by Forget.
    p->handler = handler;
    if (handler) handler->OnUiPointerDown(PointerEvent{pointerId, pixel, pixel, {}, true});
    // Looked up again because the callback may have released the pointer or dropped the handler,
    // and may have changed pointers_.
    return HandlerOf(pointerId);
}

void EventSystem::PointerMove(int pointerId, Vector2 pixel) {
    NewFrame();
    Pointer* p = FindPointer(pointerId);
    if (!p || !p->down) return;
    // The delta is taken before the position is updated. Pressed at x 100 and moved to 110, then
    // 115, the second event has delta 5 and press position 100.
    PointerEvent e{pointerId, pixel, p->pressPosition, pixel - p->position, false};
    p->position = pixel;
    PointerHandler* handler = p->handler;
    if (!handler) return;
    GameObject* hit = Raycast(pixel);
    // True only if a press here would reach the same handler, so another control lying on top
    // counts as having left.
    e.overSelf = hit && HandlerFor(hit) == handler;
    handler->OnUiPointerMove(e);
}

void EventSystem::PointerUp(int pointerId) {
    NewFrame();
    Pointer* p = FindPointer(pointerId);
    if (!p || !p->down) return;
    // The record is brought up to date before the callback, so code run by a click already sees
    // the pointer as up.
    p->down = false;
    p->releasedFrame = frame();
    PointerHandler* handler = p->handler;
    p->handler = nullptr;
    if (!handler) return;
    // The release carries no position of its own and uses the last one, so a final movement has to
    // be sent through PointerMove first.
    PointerEvent e{pointerId, p->position, p->pressPosition, {}, false};
    GameObject* hit = Raycast(e.position);
    e.overSelf = hit && HandlerFor(hit) == handler;
    handler->OnUiPointerUp(e);
}

// ---- registration ----

void EventSystem::Add(Canvas* c) {
    // Adding twice has no effect. A canvas enabled again goes to the end, which places it last
    // among equal sortOrder values.
    if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
}
void EventSystem::Remove(Canvas* c) { std::erase(canvases_, c); }
void EventSystem::Add(Joystick* j) {
    if (std::find(joysticks_.begin(), joysticks_.end(), j) == joysticks_.end()) joysticks_.push_back(j);
}
void EventSystem::Remove(Joystick* j) { std::erase(joysticks_, j); }
void EventSystem::Add(DragField* d) {
    if (std::find(dragFields_.begin(), dragFields_.end(), d) == dragFields_.end()) dragFields_.push_back(d);
}
void EventSystem::Remove(DragField* d) { std::erase(dragFields_, d); }

void EventSystem::Forget(PointerHandler* h) {
    for (size_t i = 0; i < pointers_.size(); ++i) {
        if (pointers_[i].handler != h) continue;
        // Detached before the call, so the handler no longer holds the pointer when it is told.
        // The pointer itself stays down, and its later moves reach no handler.
        pointers_[i].handler = nullptr;
        // overSelf is false, so a button lets go without clicking.
        h->OnUiPointerUp(PointerEvent{pointers_[i].id, pointers_[i].position, pointers_[i].pressPosition, {}, false});
    }
}

void EventSystem::Forget(GameObject* object) {
    // Another object's selection is left alone.
    if (selected_ == object) selected_ = nullptr;
}

}  // namespace hush::ui
