#pragma once
// The base of every component. The engine calls the hooks below on the main thread, in this order:
//   Awake      once, when the object first becomes active (scene values are already set);
//   OnEnable   after Awake and whenever the component or its object becomes active again;
//   Start      once, before the component's first fixed or frame step;
//   FixedUpdate at 50 Hz of game time (none while the time scale is 0);
//   Update     once per frame, in scene order;  LateUpdate after every Update and the timers;
//   OnDisable  when the component or its object is switched off, and before OnDestroy;
//   OnDestroy  at the end of the frame in which Destroy was called, or when the scene is replaced.
// Pointer and trigger callbacks arrive between frames. Every hook does nothing by default. An override of
// FixedUpdate, Update or LateUpdate never calls these defaults: a default that runs marks the component as
// having no such step, and the engine calls it no more.
#include <string>
#include <string_view>

#include "platform/core/Coroutine.h"
#include "platform/core/GameObject.h"

namespace hush {

class ClassInfo;

class Behaviour {
public:
    Behaviour() : handle_(HandleTable::Acquire(this)) {}
    virtual ~Behaviour() { HandleTable::Release(handle_); }
    Behaviour(const Behaviour&) = delete;
    Behaviour& operator=(const Behaviour&) = delete;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The default step hooks note that the class has none of its own, so the engine stops calling them.
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // A touch pressed on this object's collider, and the release of that same touch (wherever it ends).
    virtual void OnPointerDown() {}
    virtual void OnPointerUp() {}
    // Physics callbacks; `other` is the other body's object.
    virtual void OnTriggerEnter(GameObject& /*other*/) {}
    virtual void OnTriggerExit(GameObject& /*other*/) {}
    virtual void OnCollisionEnter(GameObject& /*other*/) {}

    // Checked once after the scene values are read; a non-empty text is a load error for this object.
    virtual std::string ValidateSceneValues() const { return {}; }

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const { return owner_->transform; }
    Engine& engine() const { return owner_->engine(); }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }
    // The registered class of this component (nullptr for unregistered helper components).
    const ClassInfo* classInfo() const;
    // This component's slot; ComponentRef keeps it instead of a pointer.
    Handle handle() const { return handle_; }

    // Runs `routine` now up to its first wait; it is stopped when this object is hidden or destroyed.
    CoroutineHandle StartCoroutine(Coroutine routine);
    void StopCoroutine(CoroutineHandle routine);
    void StopAllCoroutines();
    // Calls the registered action `action` of this component after `seconds` of game time.
    void Invoke(std::string_view action, float seconds);
    void CancelInvoke();

private:
    friend class Engine;
    friend class GameObject;
    GameObject* owner_ = nullptr;
    Handle handle_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool onEnabled_ = false;  // OnEnable ran without a matching OnDisable
    bool started_ = false;
    bool startQueued_ = false;
    bool pendingDestroy_ = false;
    static constexpr unsigned char kNoFixedUpdate = 1, kNoUpdate = 2, kNoLateUpdate = 4;
    unsigned char idleSteps_ = 0;  // step hooks found to be the defaults
    void NoteIdle(unsigned char step);
};

}  // namespace hush
