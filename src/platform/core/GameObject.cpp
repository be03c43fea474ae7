/*
 * Keeps the scene tree consistent: poses are stored relative to the parent, and world values are
 * worked out by walking up to the root on request, with nothing cached. Each pose or parent change
 * goes through Touch, which stamps the transform and may report it to a watcher. Re-parenting also
 * moves watch counts between ancestor chains and then re-evaluates activity, which flows from
 * parent to child. Objects and behaviours notify the engine about renames, activation and new
 * components only once the object is live.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"

namespace hush {

// ---- Transform ----

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
    Touch();
}

Quaternion Transform::rotation() const {
    return parent_ ? (parent_->rotation() * localRotation_).normalized() : localRotation_;
}

void Transform::SetRotation(Quaternion world) {
    localRotation_ = parent_ ? (Quaternion::Inverse(parent_->rotation()) * world).normalized() : world.normalized();
    Touch();
}

// Multiplies axis by axis and ignores rotation: a parent scale of (2,1,1) over a local (3,1,1)
// gives (6,1,1).
Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

// Scale first, then rotation, then position; InverseTransformPoint undoes them in reverse.
// Unrotated at x = 1 with scale 2, local x = 3 becomes 7, and back (7 - 1) / 2 = 3.
Vector3 Transform::TransformPoint(Vector3 local) const {
    return position() + rotation() * Vector3::Scale(lossyScale(), local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 s = lossyScale();
    Vector3 p = Quaternion::Inverse(rotation()) * (world - position());
    // An axis scaled to zero has no inverse, so its coordinate becomes 0 instead of a division by
    // zero.
    return {s.x != 0 ? p.x / s.x : 0, s.y != 0 ? p.y / s.y : 0, s.z != 0 ? p.z / s.z : 0};
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
    Vector3 dir = worldTarget - position();
    // A target closer than about 1e-6 units gives no usable direction; the rotation stays as it
    // was.
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

// A Self delta is turned by the rotation but not scaled, so its length is in world units even
// under a scaled parent.
void Transform::Translate(Vector3 delta, Space space) {
    SetPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::Rotate(Vector3 eulerDegrees, Space space) {
    Quaternion r = Quaternion::Euler(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the world case multiplies on
        // the left of the world rotation.
        localRotation_ = (localRotation_ * r).normalized();
        Touch();
    } else {
        SetRotation(r * rotation());
    }
}

// A transform counts as its own child here, which is how SetParent also refuses to parent an
// object to itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(*this)) {
        Log::Error(Str("cannot put '", owner_.name, "' under its own child '", newParent->owner_.name, "'"));
        return;
    }
    // The world pose must be read before the links change, since it is computed through the old
    // parent.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    // The whole subtree's watch count leaves the old ancestors and joins the new ones, so this
    // pair must straddle the change of parent_.
    AddToAncestors(-watchedBelow_);
    parent_ = newParent;
    AddToAncestors(watchedBelow_);
    if (parent_) parent_->children_.push_back(this);
    // Needed even when the local values are kept: the new parent alone can move the subtree in the
    // world.
    Touch();
    if (worldPositionStays) {
        // The local scale is not adjusted, so the world scale may change with the parent.
        SetPosition(worldPos);
        SetRotation(worldRot);
    }
    owner_.RefreshActiveInHierarchy();
}

void Transform::Watch(int delta) {
    watchedHere_ += delta;
    watchedBelow_ += delta;
    // Rounds start at 1, so 0 matches none and the next change is reported.
    reportedRound_ = 0;
    AddToAncestors(delta);
}

// A transform already reported this round would not report again: one that gains a watched subtree
// reports its next change afresh.
void Transform::AddToAncestors(int watched) {
    if (watched == 0) return;
    for (Transform* p = parent_; p; p = p->parent_) {
        p->watchedBelow_ += watched;
        p->reportedRound_ = 0;
    }
}

void Transform::Report() {
    // Marked before the callback, so a change made inside it does not report this transform again
    // in the same round.
    reportedRound_ = round_;
    if (onWatchedMoved) onWatchedMoved(*this);
}

Transform* Transform::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->owner_.name != head) continue;
        if (slash == std::string_view::npos) return child;
        // A failed branch does not end the search: with two children named "Panel", "Panel/Text"
        // is still found under the second.
        if (Transform* deeper = child->Find(path.substr(slash + 1))) return deeper;
    }
    return nullptr;
}

// ---- GameObject ----

template <ObjectKey Key>
ObjectText<Key>& ObjectText<Key>::Assign(std::string text) {
    if (text == static_cast<const std::string&>(*this)) return *this;
    std::string old = std::move(static_cast<std::string&>(*this));
    static_cast<std::string&>(*this) = std::move(text);
    // The old text goes along because the engine's index still files the object under it.
    if (owner_ && owner_->live_) owner_->engine_.Rekeyed(Key, *owner_, old);
    return *this;
}
// Assign is defined in this source file but called from inline operators in the header, so both
// versions are instantiated here.
template class ObjectText<ObjectKey::Name>;
template class ObjectText<ObjectKey::Tag>;

GameObject::GameObject(Engine& engine, std::string n)
    : name(*this, std::move(n)), engine_(engine), handle_(HandleTable::Acquire(this)) {}

// The engine detaches objects from their hierarchy before deleting them; staged objects of a failed
// load are deleted together, so the destructor leaves the hierarchy alone. References to the object
// read as empty from here on, before its components go.
GameObject::~GameObject() { HandleTable::Release(handle_); }

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Engine::DeferDestroys defer(engine_);
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    if (!live_) return;
    const Transform* p = transform.parent();
    // Reads the parent's stored flag, so a parent must be updated before its children; the
    // recursion below runs in that order.
    bool now = activeSelf_ && !pendingDestroy_ && (!p || p->gameObject().activeInHierarchy_);
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (now) engine_.Activate(*this);
    else engine_.Deactivate(*this);
    // Indexed, with the size read afresh each time, because hooks run on the way may change the
    // child list.
    for (size_t i = 0; i < transform.children().size(); ++i) transform.children()[i]->gameObject().RefreshActiveInHierarchy();
}

void GameObject::Attach(std::unique_ptr<Behaviour> component) {
    component->owner_ = this;
    Behaviour& ref = *component;
    components_.push_back(std::move(component));
    if (live_) engine_.OnComponentAttached(ref);
}

Behaviour* GameObject::AddComponent(std::string_view className) {
    const ClassInfo* cls = Registry::Instance().Find(className);
    if (!cls || !cls->create) {
        Log::Error(Str("AddComponent: no component class '", className, "' (on '", name, "')"));
        return nullptr;
    }
    std::unique_ptr<Behaviour> c = cls->create();
    Behaviour* ref = c.get();
    Attach(std::move(c));
    return ref;
}

// ---- Behaviour ----

void Behaviour::FixedUpdate() { NoteIdle(kNoFixedUpdate); }
void Behaviour::Update() { NoteIdle(kNoUpdate); }
void Behaviour::LateUpdate() { NoteIdle(kNoLateUpdate); }

// Reached when a base step body runs, as for a class that does not override it; the bit records
// that step as idle and the flag tells the engine its stepper lists are out of date.
void Behaviour::NoteIdle(unsigned char step) {
    idleSteps_ |= step;
    if (owner_) owner_->engine().steppersStale_ = true;
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (owner_ && owner_->live_) engine().RefreshComponent(*this);
}

// typeid(*this) yields the most derived class, so the lookup finds the concrete component's entry.
const ClassInfo* Behaviour::classInfo() const { return Registry::Instance().Find(typeid(*this)); }

CoroutineHandle Behaviour::StartCoroutine(Coroutine routine) { return engine().StartCoroutine(this, std::move(routine)); }
void Behaviour::StopCoroutine(CoroutineHandle routine) { engine().StopCoroutine(routine); }
void Behaviour::StopAllCoroutines() { engine().StopCoroutines(this); }

// The name is resolved now, not when the timer fires, so a wrong one is logged at once and the
// text need not outlive the call.
void Behaviour::Invoke(std::string_view action, float seconds) {
    const ClassInfo* cls = classInfo();
    const ActionInfo* a = cls ? cls->FindAction(action) : nullptr;
    if (!a) {
        Log::Error(Str("Invoke: no action '", action, "' on '", gameObject().name, "'"));
        return;
    }
    engine().After(this, seconds, Clock::Game, [this, a] { a->call(this, 0, {}); });
}

void Behaviour::CancelInvoke() { engine().CancelTimers(this); }

}  // namespace hush
