#pragma once
// The engine: owns the objects of the running scene (and those that survive scene loads), runs frames,
// keeps time, timers and coroutines, loads scenes and prefabs, and hosts the systems (physics, navigation,
// rendering, audio, input) that the platform modules plug in.
//
// One frame, in order:
//   1. work posted to the main-thread queue since the last frame runs (HTTP answers, host callbacks), then
//      queued host messages are delivered; systems' BeginFrame (input, pointer);
//   2. Start of every component that has not started yet;
//   3. fixed steps: every 0.02 s of game time, FixedUpdate of each component, then systems' FixedStep;
//   4. Update of each component, in scene order; systems' AfterUpdate;
//   5. due timers (Invoke) and coroutines;
//   6. LateUpdate of each component; systems' LateFrame, then Render;
//   7. end of frame: deferred Destroy, then a requested scene load.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Coroutine.h"
#include "platform/core/GameObject.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Result.h"

namespace hush {

class SceneData;

struct TimeState {
    double time = 0;            // game time: the sum of frame times
    double realTime = 0;        // real time since the engine started, unaffected by the time scale
    float deltaTime = 0;        // real frame time × time scale
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    bool inFixedStep = false;
    std::uint64_t frameCount = 0;
    double fixedAccumulator = 0;
};

// A platform service run by the engine each frame. Hooks do nothing by default; see the frame order above.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void BeginFrame() {}
    virtual void FixedStep(float /*dt*/) {}
    virtual void AfterUpdate() {}
    virtual void LateFrame() {}
    virtual void Render() {}
    // After a scene's objects are live and awake, before its first frame.
    virtual void OnSceneLoaded(std::string_view /*sceneName*/) {}
};

// Progress of an asynchronous scene load: read on one frame, swapped in on a later one.
struct AsyncLoad {
    std::string sceneName;
    float progress = 0;
    bool isDone = false;
    bool failed = false;
};

class Engine {
public:
    explicit Engine(std::filesystem::path assetsRoot = Assets::DefaultRoot());
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine behaviours run in; there is one at a time.
    static Engine& Current();
    static bool HasCurrent();

    // ---- frames ----
    void Frame(float realDeltaSeconds);
    void RunFrames(int count, float realDeltaSeconds = 1.0f / 60.0f);
    const TimeState& time() const { return time_; }
    void SetTimeScale(float scale);

    // ---- objects ----
    // A new, active, empty object at the scene root (or under `parent`), live at once.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // An active, live object of that name (the earliest made, if several); nullptr when there is none.
    // Objects whose Destroy is pending are still found until the end of the frame. An index lookup.
    GameObject* Find(std::string_view name) const;
    // As Find, but a missing object is logged as "'X' not found (from 'Y')".
    GameObject* FindRequired(std::string_view name, std::string_view from) const;
    // Any live object of that name, active or not.
    GameObject* FindIncludingInactive(std::string_view name) const;
    // The earliest made active object with that tag (an index lookup, as Find), and all of them in that order.
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
    template <class T>
    T* FindComponent() const {
        for (const auto& o : objects_)
            if (o->activeInHierarchy() && !o->isDestroyed())
                if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // Removes the object and its subtree at the end of this frame (or after `delaySeconds` of game time).
    void Destroy(GameObject* object, float delaySeconds = 0);
    void Destroy(const ObjectRef& object, float delaySeconds = 0) { Destroy(object.get(), delaySeconds); }
    void Destroy(Behaviour* component);
    void DontDestroyOnLoad(GameObject* object);

    // A copy of the prefab "assets/prefabs/<path>.json" under `parent` (keeping the prefab's local layout),
    // live and awake at once. nullptr, with an error log, when the prefab is missing or broken.
    GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);
    GameObject* Instantiate(std::string_view path, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
    // The parsed prefab file (cached after the first read).
    Result<std::shared_ptr<const SceneData>> LoadPrefab(std::string_view path);

    // Delivers a touch press / its release to every enabled component of `object` (between frames).
    void SendPointerDown(GameObject& object);
    void SendPointerUp(GameObject& object);
    // Parks a prefab's root in place of destroying it: switched off at once (OnDisable runs, OnDestroy
    // does not), it is what the next Instantiate of that prefab hands out again, switched on, in the
    // prefab's layout. For prefabs placed again and again (one-shot sounds, hints) whose components set
    // themselves up again in OnEnable, so a steady frame builds nothing. Anything else is destroyed.
    void Recycle(GameObject* root);
    // Prefab paths instantiated so far (recycled ones included), with the log sequence at that moment
    // (scenario checks read it). The paths live as long as the engine.
    struct Instantiation {
        std::uint64_t sequence;
        std::string_view path;
    };
    const std::vector<Instantiation>& instantiations() const { return instantiations_; }

    // ---- scenes ----
    const std::string& activeSceneName() const { return sceneName_; }
    // Replaces the scene at the end of this frame (outside a frame: now, or when the last DeferDestroys
    // ends). An unknown name is refused with an error log.
    bool LoadScene(std::string_view name);
    // Loads over the next frames; nullptr (and an error log) for an unknown name.
    std::shared_ptr<AsyncLoad> LoadSceneAsync(std::string_view name);
    // Replaces the scene now (outside a frame): used at start-up and by the scenario runner.
    Result<void> LoadSceneNow(std::string_view name);
    // Scene names that stand for another scene ("Main" -> "main").
    void AddSceneAlias(std::string alias, std::string target) { sceneAliases_[std::move(alias)] = std::move(target); }
    bool SceneExists(std::string_view name) const;
    const Assets& assets() const { return assets_; }

    // ---- timers, coroutines, host messages ----
    // Runs `routine` now up to its first wait; stopped with its owner (which may be null).
    CoroutineHandle StartCoroutine(Behaviour* owner, Coroutine routine);
    void StopCoroutines(Behaviour* owner);
    // Stops that one coroutine (and the child it awaits); a finished or unknown one is left alone.
    void StopCoroutine(CoroutineHandle routine);
    bool IsCoroutineRunning(CoroutineHandle routine) const;
    // Calls `callback` after `seconds` on `clock`; cancelled with its owner (which may be null).
    void After(Behaviour* owner, double seconds, Clock clock, std::function<void()> callback);
    void CancelTimers(Behaviour* owner);
    // A message from the host: before the next frame, the public action `method` of every component on the
    // active object `objectName` is called with `argument`.
    void PostHostMessage(std::string objectName, std::string method, std::string argument = {});
    // Whether a message to `objectName`'s `method` is posted and not yet delivered.
    bool HostMessageQueued(std::string_view objectName, std::string_view method) const;
    // Where other threads post work for the main thread; drained at the start of every frame (step 1).
    MainThreadQueue& mainThreadQueue() { return mainThread_; }

    // ---- systems ----
    template <class T>
    T& AddSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        systemsByType_[typeid(T)] = system.get();
        systems_.push_back(std::move(system));
        return ref;
    }
    template <class T>
    T* GetSystem() const {
        auto it = systemsByType_.find(typeid(T));
        return it == systemsByType_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // Held while code outside a frame walks objects or components and calls their hooks or actions (a
    // button's click, a scenario's tap): a Destroy or a scene load requested meanwhile waits until the last
    // guard ends.
    class DeferDestroys;

    // Current wake-up point of a clock, as coroutine waits measure it.
    double ClockNow(Clock clock) const;

private:
    friend class GameObject;
    friend class Behaviour;
    friend class SceneBuilder;
    template <ObjectKey>
    friend class ObjectText;

    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // Live objects by name (and by tag), each list in commit order.
    using NameIndex = std::unordered_map<std::string, std::vector<GameObject*>, NameHash, std::equal_to<>>;
    static void Index(NameIndex& index, GameObject& object, const std::string& key);
    static void Unindex(NameIndex& index, GameObject& object, std::string_view key);
    // A live object's name or tag changed from `old`.
    void Rekeyed(ObjectKey key, GameObject& object, const std::string& old);

    struct Timer {
        Behaviour* owner;
        Clock clock;
        double due;
        std::function<void()> callback;
        bool cancelled = false;
    };
    struct Routine {
        Behaviour* owner;
        Coroutine::Handle handle;
        bool stopped = false;
        std::uint64_t id = 0;
    };
    struct DelayedDestroy {
        GameObject* object;
        double due;
    };

    // Makes staged objects live: registers them and runs awake/enable for the active ones, in order.
    void Commit(std::vector<std::unique_ptr<GameObject>> staged);
    void Activate(GameObject& object);
    void Deactivate(GameObject& object);
    // Brings a component's awake/enable/disable state in line with its object and its enabled flag.
    void RefreshComponent(Behaviour& b);
    void QueueStart(Behaviour& b);
    void OnComponentAttached(Behaviour& b);
    void RunStarts();
    void RunFixedSteps();
    void RunTimersAndCoroutines();
    void DeliverHostMessages();
    void FlushDestroys();
    void EndDeferral();  // the last DeferDestroys ended outside a frame
    void ReplaceScene(std::string name, std::vector<std::unique_ptr<GameObject>> staged);
    void DestroyNow(GameObject& object);
    void DestroyRoots(bool keepSurvivors);
    Result<std::vector<std::unique_ptr<GameObject>>> BuildScene(std::string_view name);
    std::string ResolveSceneName(std::string_view name) const;

    Assets assets_;
    TimeState time_;
    std::string sceneName_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    NameIndex byName_;
    NameIndex byTag_;
    std::uint64_t nextSequence_ = 0;
    std::vector<Behaviour*> behaviours_;  // live components in scene order
    // The live components with a FixedUpdate, an Update, a LateUpdate of their own (as far as known), in
    // scene order; made again from behaviours_ before a step loop once stale.
    std::array<std::vector<Behaviour*>, 3> steppers_;
    bool steppersStale_ = true;
    const std::vector<Behaviour*>& Steppers(int step);
    std::vector<Behaviour*> pendingStarts_;
    std::vector<Behaviour*> startBatch_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Behaviour*> componentDestroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<Timer> timers_;
    std::vector<Routine> routines_;
    std::uint64_t lastRoutineId_ = 0;
    std::vector<std::array<std::string, 3>> hostMessages_;
    std::vector<std::array<std::string, 3>> hostBatch_;
    MainThreadQueue mainThread_;  // declared before the systems: a system's worker may post until it stops
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::map<std::type_index, EngineSystem*> systemsByType_;
    std::map<std::string, std::string, std::less<>> sceneAliases_;
    std::string pendingScene_;
    std::shared_ptr<AsyncLoad> asyncLoad_;
    std::vector<std::unique_ptr<GameObject>> asyncStaged_;
    std::map<std::string, std::shared_ptr<const SceneData>, std::less<>> prefabCache_;
    // Per prefab path: its root's layout and its parked copies (Recycle). Entries are never removed, so
    // the records in instantiations_ can point at their keys.
    struct PrefabPool {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
        std::vector<ObjectRef> parked;
    };
    std::map<std::string, PrefabPool, std::less<>> pools_;
    std::vector<Instantiation> instantiations_;
    bool inFrame_ = false;
    bool flushing_ = false;
    int busy_ = 0;
};

class Engine::DeferDestroys {
public:
    explicit DeferDestroys(Engine& e) : e_(e) { ++e_.busy_; }
    ~DeferDestroys() {
        if (--e_.busy_ == 0 && !e_.inFrame_) e_.EndDeferral();
    }
    DeferDestroys(const DeferDestroys&) = delete;
    DeferDestroys& operator=(const DeferDestroys&) = delete;

private:
    Engine& e_;
};

// The clocks behaviours read; all refer to the current engine.
struct Time {
    static float deltaTime() {
        const TimeState& t = Engine::Current().time();
        return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;  // no fixed step runs at time scale 0
    }
    static float unscaledDeltaTime() { return Engine::Current().time().unscaledDeltaTime; }
    static float time() { return static_cast<float>(Engine::Current().time().time); }
    static float realtimeSinceStartup() { return static_cast<float>(Engine::Current().time().realTime); }
    static float timeScale() { return Engine::Current().time().timeScale; }
    static void SetTimeScale(float s) { Engine::Current().SetTimeScale(s); }
    static float fixedDeltaTime() { return Engine::Current().time().fixedDeltaTime; }
    static std::uint64_t frameCount() { return Engine::Current().time().frameCount; }
};

}  // namespace hush
