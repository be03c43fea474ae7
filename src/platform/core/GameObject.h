#pragma once
// Scene objects and their transforms. An object belongs to one Engine; it is created by the scene loader,
// by Instantiate or by Engine::CreateObject, and removed only by Destroy (at the end of the frame).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"

namespace hush {

class Behaviour;
class Engine;
class GameObject;

enum class Space { World, Self };

// An object's name or tag: a std::string for every reading purpose, whose assignment tells the engine, so
// that Find by name and by tag stay index lookups. In-place edits (append, clear, ...) are not offered;
// assign a new text. A copy is a plain detached text.
enum class ObjectKey { Name, Tag };

template <ObjectKey Key>
class ObjectText : public std::string {
public:
    ObjectText(GameObject& owner, std::string text) : std::string(std::move(text)), owner_(&owner) {}
    ObjectText(const ObjectText& other) : std::string(other) {}
    // A detached text, so that `found ? o->name : ""` reads as it does with a std::string.
    ObjectText(const char* text) : std::string(text) {}
    ObjectText& operator=(const ObjectText& other) { return Assign(std::string(other)); }
    ObjectText& operator=(std::string text) { return Assign(std::move(text)); }
    ObjectText& operator=(const char* text) { return Assign(std::string(text)); }
    ObjectText& operator=(std::string_view text) { return Assign(std::string(text)); }

private:
    using std::string::append;
    using std::string::assign;
    using std::string::clear;
    using std::string::erase;
    using std::string::insert;
    using std::string::pop_back;
    using std::string::push_back;
    using std::string::replace;
    using std::string::resize;
    using std::string::swap;
    using std::string::operator+=;
    ObjectText& Assign(std::string text);
    GameObject* owner_ = nullptr;
};

using ObjectName = ObjectText<ObjectKey::Name>;
using ObjectTag = ObjectText<ObjectKey::Tag>;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    // World-space pose.
    Vector3 position() const;
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    Vector3 lossyScale() const;

    // Pose relative to the parent.
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) {
        localPosition_ = p;
        Touch();
    }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) {
        localRotation_ = q.normalized();
        Touch();
    }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) {
        localRotation_ = Quaternion::Euler(degrees);
        Touch();
    }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) {
        localScale_ = s;
        Touch();
    }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::up());
    void Translate(Vector3 delta, Space space = Space::Self);
    void Rotate(Vector3 eulerDegrees, Space space = Space::Self);

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }

    Transform* parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world pose is kept, otherwise the local values are.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
    // A direct child by name, or a descendant by a path of names ("Panel/Text"); inactive objects included.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& other) const;

    // Change stamps, for systems that mirror transforms (physics): every change of a local pose or of a
    // parent takes a new stamp from one counter, so the world pose changed after stamp S exactly when
    // WorldStamp() > S. Cheap: a walk up the parents, no maths.
    std::uint64_t WorldStamp() const {
        std::uint64_t newest = stamp_;
        for (const Transform* p = parent_; p; p = p->parent_) newest = newest > p->stamp_ ? newest : p->stamp_;
        return newest;
    }
    static std::uint64_t CurrentStamp() { return counter_; }

    // Watching, for a system that must learn which of its mirrored transforms moved without looking at
    // all of them: Watch(+1) for each mirror on this object, Watch(-1) when it goes. The first change in a
    // round of a watched transform, or of one above a watched one, calls `onWatchedMoved` with the
    // transform that changed (whose subtree moved); NextWatchRound starts a new round (after a sync).
    void Watch(int delta);
    int watchedHere() const { return watchedHere_; }
    int watchedBelow() const { return watchedBelow_; }  // here and in the subtree
    inline static void (*onWatchedMoved)(Transform& moved) = nullptr;
    static void NextWatchRound() { ++round_; }

private:
    friend class Engine;
    void Touch() {
        stamp_ = ++counter_;
        if (watchedBelow_ > 0 && reportedRound_ != round_) Report();
    }
    void Report();
    void AddToAncestors(int watched);  // changes the subtree counts of every transform above this one
    inline static std::uint64_t counter_ = 0;
    inline static std::uint64_t round_ = 1;
    std::uint64_t stamp_ = 0;
    std::uint64_t reportedRound_ = 0;
    int watchedHere_ = 0;
    int watchedBelow_ = 0;
    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
};

class GameObject {
public:
    GameObject(Engine& engine, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    ObjectName name;
    ObjectTag tag{*this, "Untagged"};
    int layer = 0;  // an index into the layer table (Layers.h); scene files name it
    Transform transform{*this};

    Engine& engine() const { return engine_; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Shows or hides the object and its subtree; behaviours get their enable/disable hooks at once.
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }

    // The resource path this object was instantiated from ("" for scene objects).
    const std::string& prefabPath() const { return prefabPath_; }
    bool isDestroyed() const { return pendingDestroy_; }
    bool survivesSceneLoad() const { return survivesSceneLoad_; }
    // This object's slot; ObjectRef keeps it instead of a pointer.
    Handle handle() const { return handle_; }

    const std::vector<std::unique_ptr<Behaviour>>& components() const { return components_; }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform.children())
            if (T* t = child->gameObject().template GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->transform.parent() ? &o->transform.parent()->gameObject() : nullptr)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    // Adds a component; on a live, active object its awake and enable hooks run at once.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    // Adds a component of a registered class by name; nullptr (and an error log) when it is unknown.
    Behaviour* AddComponent(std::string_view className);

private:
    friend class Engine;
    friend class Transform;
    friend class Behaviour;
    friend class SceneBuilder;
    template <ObjectKey>
    friend class ObjectText;
    void Attach(std::unique_ptr<Behaviour> component);
    void RefreshActiveInHierarchy();

    Engine& engine_;
    Handle handle_;
    std::vector<std::unique_ptr<Behaviour>> components_;
    std::string prefabPath_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // false until the object is live in the engine
    bool live_ = false;               // committed to the engine: hooks run from now on
    bool pendingDestroy_ = false;
    bool survivesSceneLoad_ = false;
    std::uint64_t sequence_ = 0;  // commit order: Find returns the earliest of a name
};

}  // namespace hush
