#pragma once
// Safe references to objects and components. Keep one of these, never a raw pointer, in anything that
// lives across frames: behaviour members, statics, callbacks and timers. A reference reads as empty once
// its object (or component) is gone: destroyed (from the end of the frame in which Destroy ran, like Find),
// removed with its scene, or deleted with its engine. It never dangles.
//
//   ObjectRef door = engine().Find("Door");         // from GameObject* or GameObject&
//   if (door) door->SetActive(false);               // empty once "Door" is destroyed
//   ComponentRef<AudioSource> step = gameObject().GetComponent<AudioSource>();
//
// Comparisons compare what the references name now: two references to destroyed objects are equal, and
// equal to nullptr. Registry fields of these types load from object names like GameObject* fields.
#include <cstddef>
#include <type_traits>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace hush {

class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}
    ObjectRef(GameObject* object) : handle_(object ? object->handle() : Handle{}) {}
    ObjectRef(GameObject& object) : handle_(object.handle()) {}

    // The object, or nullptr once it is gone.
    GameObject* get() const { return static_cast<GameObject*>(HandleTable::Resolve(handle_)); }
    explicit operator bool() const { return get() != nullptr; }
    // Read these only after a check: on an empty reference they give nullptr.
    GameObject* operator->() const { return get(); }
    GameObject& operator*() const { return *get(); }
    void reset() { handle_ = {}; }
    Handle handle() const { return handle_; }

    friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.get() == b.get(); }
    friend bool operator==(const ObjectRef& a, const GameObject* b) { return a.get() == b; }
    friend bool operator==(const ObjectRef& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    Handle handle_;
};

// T may still be incomplete where the reference is declared (a component keeping one of its own kind).
template <class T>
class ComponentRef {
public:
    using element_type = T;
    ComponentRef() = default;
    ComponentRef(std::nullptr_t) {}
    ComponentRef(T* component) : handle_(component ? static_cast<const Behaviour*>(component)->handle() : Handle{}) {}
    ComponentRef(T& component) : ComponentRef(&component) {}
    // From a reference to a derived class.
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    ComponentRef(const ComponentRef<U>& other) : ComponentRef(static_cast<T*>(other.get())) {}

    // The component, or nullptr once it (or its object) is gone.
    T* get() const {
        static_assert(std::is_base_of_v<Behaviour, T>, "ComponentRef refers to a component");
        return static_cast<T*>(static_cast<Behaviour*>(HandleTable::Resolve(handle_)));
    }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    // The component's object, or nullptr.
    GameObject* gameObject() const {
        T* c = get();
        return c ? &c->gameObject() : nullptr;
    }
    void reset() { handle_ = {}; }

    friend bool operator==(const ComponentRef& a, const ComponentRef& b) { return a.get() == b.get(); }
    friend bool operator==(const ComponentRef& a, const T* b) { return a.get() == b; }
    friend bool operator==(const ComponentRef& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    Handle handle_;
};

using ObjectRefList = std::vector<ObjectRef>;

}  // namespace hush
