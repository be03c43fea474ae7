/*
 * Runs the game: it owns the objects, calls component hooks in a fixed order each frame, and
 * creates, finds and destroys objects and scenes. Frame drives this, from host messages and starts
 * through fixed steps, updates, timers and late updates to destruction and scene changes. New
 * objects are built apart from the world and enter it through Commit; they leave through the
 * destroy queues, which FlushDestroys empties. The flags inFrame_, flushing_ and busy_ decide
 * whether a request acts at once or waits, because the loops hold raw pointers that must outlive
 * them.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneLoader.h"

namespace hush {

namespace {
// The wait awaitables carry no engine pointer, so they reach the clocks through this one.
Engine* g_current = nullptr;
constexpr int kMaxFixedStepsPerFrame = 8;
}  // namespace



// Nothing is scheduled here: the wake time is written into the coroutine's promise, and
// RunTimersAndCoroutines polls it. NextFrame() awaited in frame 10 stores 11.
void Wait::await_suspend(Coroutine::Handle h) const noexcept {
    auto& p = h.promise();
    p.clock = clock;
    p.wakeAt = Engine::Current().ClockNow(clock) + seconds;
    p.until = nullptr;
}

void WaitCondition::await_suspend(Coroutine::Handle h) {
    auto& p = h.promise();
    p.clock = Clock::Frame;
    p.wakeAt = Engine::Current().ClockNow(Clock::Frame) + 1;
    // The condition moves into the promise, which lives as long as the coroutine is suspended.
    p.until = std::move(condition);
}

Engine::Engine(std::filesystem::path assetsRoot) : assets_(std::move(assetsRoot)) {
    assert(!g_current && "only one engine at a time");
    g_current = this;
    sceneAliases_["Main"] = "main";
    instantiations_.reserve(4096);  // the sounds and hints of a long play without a reallocation
}

Engine::~Engine() {
    // Components see their disable and destroy hooks while the systems they talk to still exist.
    DestroyRoots(false);
    // A Routine holds a bare handle, so its frame must be destroyed by hand. A child being awaited
    // is owned by an object in its parent's frame and goes with it.
    for (Routine& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    timers_.clear();
    // Objects go before systems, and g_current is cleared last, so destructors of components still
    // run with both in place.
    objects_.clear();
    systems_.clear();
    g_current = nullptr;
}

Engine& Engine::Current() {
    assert(g_current && "no engine is running");
    return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

double Engine::ClockNow(Clock clock) const {
    switch (clock) {
        case Clock::Game: return time_.time;
        case Clock::Real: return time_.realTime;
        case Clock::Frame: return static_cast<double>(time_.frameCount);
    }
    return 0;
}

// Negative scales become 0, so game time can stand still but not run backwards.
void Engine::SetTimeScale(float scale) { time_.timeScale = scale < 0 ? 0 : scale; }

// ---- frames ----

void Engine::Frame(float realDeltaSeconds) {
    assert(!inFrame_ && "Frame called from inside a frame");
    inFrame_ = true;
    // The clocks advance before the hooks run, so the whole frame sees one time, and a wait for
    // the next frame set in the last one is now due.
    time_.frameCount++;
    time_.unscaledDeltaTime = realDeltaSeconds;
    time_.deltaTime = realDeltaSeconds * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.realTime += realDeltaSeconds;

    mainThread_.Drain();
    DeliverHostMessages();
    for (auto& s : systems_) s->BeginFrame();
    // Messages delivered above may have enabled components; their Start still runs in this frame.
    // A component enabled later, say during Update, fails the started_ test below and begins next
    // frame.
    RunStarts();
    RunFixedSteps();

    const std::vector<Behaviour*>& updaters = Steppers(1);
    // The flags are tested at the moment of the call, because an earlier component may have
    // disabled this one. The pointer stays valid, since Destroy just queues while inFrame_ is set.
    for (size_t i = 0, n = updaters.size(); i < n; ++i) {
        Behaviour* b = updaters[i];
        if (b->onEnabled_ && b->started_ && !(b->idleSteps_ & Behaviour::kNoUpdate)) b->Update();
    }
    for (auto& s : systems_) s->AfterUpdate();
    // Running these before the late updates lets LateUpdate see what timers and coroutines
    // changed.
    RunTimersAndCoroutines();
    const std::vector<Behaviour*>& lateUpdaters = Steppers(2);
    for (size_t i = 0, n = lateUpdaters.size(); i < n; ++i) {
        Behaviour* b = lateUpdaters[i];
        if (b->onEnabled_ && b->started_ && !(b->idleSteps_ & Behaviour::kNoLateUpdate)) b->LateUpdate();
    }
    for (auto& s : systems_) s->LateFrame();
    for (auto& s : systems_) s->Render();

    // inFrame_ is still set here, so a scene requested by a destroy hook waits for the code below.
    FlushDestroys();
    inFrame_ = false;

    if (asyncLoad_) {
        // This copy keeps the status object alive after asyncLoad_ is reset, so the result can
        // still be written to it.
        std::shared_ptr<AsyncLoad> load = asyncLoad_;
        if (asyncStaged_.empty()) {
            auto built = BuildScene(load->sceneName);
            if (!built) {
                Log::Error(built.error());
                load->failed = true;
                load->isDone = true;
                asyncLoad_.reset();
            } else {
                // The built objects wait outside the world until a later frame swaps them in,
                // which spreads the cost over two frames.
                asyncStaged_ = std::move(built.value());
                load->progress = 0.9f;
            }
        } else {
            // Reset before the swap, so that a hook of the new scene can start another
            // asynchronous load and have it kept.
            asyncLoad_.reset();
            ReplaceScene(load->sceneName, std::move(asyncStaged_));
            asyncStaged_.clear();
            load->progress = 1.0f;
            load->isDone = true;
        }
    }
    if (!pendingScene_.empty()) {
        // The scene is built before the old one is touched; if the build fails, the current scene
        // goes on.
        std::string name = std::move(pendingScene_);
        pendingScene_.clear();
        auto built = BuildScene(name);
        if (!built) Log::Error(built.error());
        else ReplaceScene(name, std::move(built.value()));
    }
}

void Engine::RunFrames(int count, float realDeltaSeconds) {
    for (int i = 0; i < count; ++i) Frame(realDeltaSeconds);
}

void Engine::RunStarts() {
    while (!pendingStarts_.empty()) {
        // Start may enable more components, which would grow the list being walked. They land in
        // the emptied pendingStarts_ instead and run in the next round of this loop, still in the
        // same frame.
        std::swap(startBatch_, pendingStarts_);
        for (Behaviour* b : startBatch_) {
            // Cleared even when Start is skipped, so a component disabled before its first step
            // can be queued again when it is enabled.
            b->startQueued_ = false;
            if (!b->started_ && b->onEnabled_ && !b->pendingDestroy_) {
                b->started_ = true;
                b->Start();
            }
        }
        startBatch_.clear();
    }
}

// A list is made again only between loops: a component added during a loop waits for the next one, as
// with behaviours_; one destroyed is freed only at the end of the frame, which makes the lists stale.
const std::vector<Behaviour*>& Engine::Steppers(int step) {
    // The argument is 0 for fixed, 1 for frame and 2 for late steps. The three lists share one
    // stale flag, so they are rebuilt together. Callers still test idleSteps_, since a hook may
    // turn out to be the default after the list was made.
    if (steppersStale_) {
        steppersStale_ = false;
        static constexpr unsigned char kIdle[3] = {Behaviour::kNoFixedUpdate, Behaviour::kNoUpdate, Behaviour::kNoLateUpdate};
        for (int s = 0; s < 3; ++s) {
            steppers_[static_cast<size_t>(s)].clear();
            for (Behaviour* b : behaviours_)
                if (!(b->idleSteps_ & kIdle[s])) steppers_[static_cast<size_t>(s)].push_back(b);
        }
    }
    return steppers_[static_cast<size_t>(step)];
}

void Engine::RunFixedSteps() {
    // Time left over is carried to the next frame. With a step of 0.02 s, a frame of 0.05 s runs
    // two steps and keeps 0.01 s.
    time_.fixedAccumulator += time_.deltaTime;
    int steps = 0;
    const double step = time_.fixedDeltaTime;
    // The small slack absorbs rounding, so a sum just short of a full step still counts. The cap
    // bounds a stall: at 0.02 s per step, a 1 s frame runs 8 steps and drops the other 0.84 s.
    while (time_.fixedAccumulator + 1e-9 >= step && steps < kMaxFixedStepsPerFrame) {
        time_.fixedAccumulator -= step;
        time_.inFixedStep = true;
        const std::vector<Behaviour*>& fixedUpdaters = Steppers(0);
        for (size_t i = 0, n = fixedUpdaters.size(); i < n; ++i) {
            Behaviour* b = fixedUpdaters[i];
            if (b->onEnabled_ && b->started_ && !(b->idleSteps_ & Behaviour::kNoFixedUpdate)) b->FixedUpdate();
        }
        // Systems step after the components, so they work on what FixedUpdate has just set.
        for (auto& s : systems_) s->FixedStep(time_.fixedDeltaTime);
        time_.inFixedStep = false;
        ++steps;
    }
    // After a long stall, drop the backlog instead of spiralling.
    if (steps == kMaxFixedStepsPerFrame && time_.fixedAccumulator > step) time_.fixedAccumulator = 0;
}

void Engine::RunTimersAndCoroutines() {
    // Destroy just queues here, as this runs inside a frame, so the object pointers stay valid for
    // the erase that follows. That erase must use the same time test, or an entry would be lost or
    // handled twice.
    for (size_t i = 0; i < delayedDestroys_.size(); ++i)
        if (time_.time + 1e-9 >= delayedDestroys_[i].due) Destroy(delayedDestroys_[i].object);
    std::erase_if(delayedDestroys_, [this](const DelayedDestroy& d) { return time_.time + 1e-9 >= d.due; });

    // Callbacks may add timers, so the loop goes by index and reads the size again each round. A
    // timer without delay added by a callback therefore fires in this same pass.
    for (size_t i = 0; i < timers_.size(); ++i) {
        if (timers_[i].cancelled || ClockNow(timers_[i].clock) + 1e-9 < timers_[i].due) continue;
        // Marked as spent and moved out before the call: a callback that adds a timer can
        // reallocate timers_, which would move the function while it runs.
        timers_[i].cancelled = true;
        std::function<void()> callback = std::move(timers_[i].callback);
        callback();
    }
    std::erase_if(timers_, [](const Timer& t) { return t.cancelled; });

    for (size_t i = 0; i < routines_.size(); ++i) {
        if (routines_[i].stopped) continue;
        // A copy of the handle, because resuming may start other coroutines and reallocate
        // routines_. The promise referenced below lives in the coroutine frame and does not move.
        Coroutine::Handle root = routines_[i].handle;
        // The innermost awaited child is the one waiting; its parents go on when it ends.
        Coroutine::Handle h = root;
        while (h.promise().child) h = h.promise().child;
        auto& p = h.promise();
        if (ClockNow(p.clock) + 1e-9 < p.wakeAt) continue;
        if (p.until) {
            if (!p.until() || routines_[i].stopped) continue;  // the condition may stop its own coroutine
            // Cleared before the resume, since the coroutine may store its next condition there
            // while it runs.
            p.until = nullptr;
        }
        h.resume();
        // The root is asked, not h: a child that ends hands over to its parent inside the same
        // resume, and its frame may already be gone.
        if (root.done()) routines_[i].stopped = true;
    }
    // Frames are destroyed after the loop, because a coroutine may stop itself, or be stopped by
    // one it started, while it is still running.
    for (Routine& r : routines_)
        if (r.stopped && r.handle) {
            r.handle.destroy();
            r.handle = {};
        }
    std::erase_if(routines_, [](const Routine& r) { return r.stopped; });
}

void Engine::DeliverHostMessages() {
    if (hostMessages_.empty()) return;
    DeferDestroys defer(*this);
    // The swap lets actions post new messages without disturbing this loop; those wait for the
    // next frame.
    std::swap(hostBatch_, hostMessages_);
    for (const auto& [objectName, method, argument] : hostBatch_) {
        GameObject* target = Find(objectName);
        if (!target) {
            Log::Warning(Str("host message '", method, "': no active object '", objectName, "'"));
            continue;
        }
        bool delivered = false;
        // A message goes to each component of the object whose class has the action, not just the
        // first.
        for (size_t i = 0; i < target->components().size(); ++i) {
            Behaviour* c = target->components()[i].get();
            const ClassInfo* cls = c->classInfo();
            const ActionInfo* action = cls ? cls->FindAction(method) : nullptr;
            if (!action) continue;
            delivered = true;
            CallAction(*action, c, argument);
        }
        if (!delivered) Log::Warning(Str("host message '", method, "': '", objectName, "' has no such action"));
    }
    hostBatch_.clear();
}

void Engine::PostHostMessage(std::string objectName, std::string method, std::string argument) {
    hostMessages_.push_back({std::move(objectName), std::move(method), std::move(argument)});
}

// Looks at messages still waiting. Those of the batch being delivered have left the queue and are
// not counted.
bool Engine::HostMessageQueued(std::string_view objectName, std::string_view method) const {
    for (const auto& m : hostMessages_)
        if (m[0] == objectName && m[1] == method) return true;
    return false;
}

void Engine::SendPointerDown(GameObject& object) {
    // Pointer events arrive between frames, where Destroy would otherwise flush at once and free a
    // component whose hook is still running.
    DeferDestroys defer(*this);
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Behaviour& b = *object.components_[i];
        if (b.onEnabled_) b.OnPointerDown();
    }
}

void Engine::SendPointerUp(GameObject& object) {
    DeferDestroys defer(*this);
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Behaviour& b = *object.components_[i];
        // A component disabled between press and release gets no release call.
        if (b.onEnabled_) b.OnPointerUp();
    }
}

// ---- components ----

void Engine::RefreshComponent(Behaviour& b) {
    // Compares the state a component should have with the one it has, and calls hooks just for the
    // difference, so repeated calls do no harm. A disabled component on an active object still
    // gets Awake, but not OnEnable.
    auto shouldRun = [&b] { return b.owner_->live_ && b.owner_->activeInHierarchy_ && !b.pendingDestroy_; };
    if (shouldRun() && !b.awoken_) {
        // Each flag is set before its hook, so a nested refresh from inside the hook does not call
        // it again.
        b.awoken_ = true;
        b.Awake();
    }
    // Asked again because Awake may have hidden or destroyed its own object.
    bool shouldEnable = shouldRun() && b.enabled_;
    if (shouldEnable && !b.onEnabled_) {
        b.onEnabled_ = true;
        b.OnEnable();
        QueueStart(b);
    } else if (!shouldEnable && b.onEnabled_) {
        b.onEnabled_ = false;
        b.OnDisable();
    }
}

void Engine::QueueStart(Behaviour& b) {
    // Two flags guard the queue: started_ for good, startQueued_ while the component waits.
    // Switching it off and on before its first frame leaves one entry.
    if (b.started_ || b.startQueued_) return;
    b.startQueued_ = true;
    pendingStarts_.push_back(&b);
}

void Engine::OnComponentAttached(Behaviour& b) {
    behaviours_.push_back(&b);
    steppersStale_ = true;
    RefreshComponent(b);
}

void Engine::Activate(GameObject& object) {
    for (size_t i = 0; i < object.components_.size(); ++i) RefreshComponent(*object.components_[i]);
}

// The object must already be marked inactive, or RefreshComponent would find nothing to change.
// Coroutines are stopped even for components that were disabled, and do not resume on activation;
// timers are left running.
void Engine::Deactivate(GameObject& object) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Behaviour& b = *object.components_[i];
        RefreshComponent(b);
        StopCoroutines(&b);
    }
}

// ---- objects ----

void Engine::Commit(std::vector<std::unique_ptr<GameObject>> staged) {
    DeferDestroys defer(*this);
    // The unique pointers move into objects_ in the first loop, so raw pointers keep the batch
    // order for the second.
    std::vector<GameObject*> order;
    order.reserve(staged.size());
    // First every flag, so that awake hooks can find every active object of the batch.
    for (auto& o : staged) {
        const Transform* p = o->transform.parent();
        o->live_ = true;
        o->sequence_ = ++nextSequence_;
        Index(byName_, *o, o->name);
        Index(byTag_, *o, o->tag);
        // Reads the parent's flag, so within a batch parents must come before their children.
        o->activeInHierarchy_ = o->activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
        for (auto& c : o->components_) behaviours_.push_back(c.get());
        steppersStale_ = true;
        order.push_back(o.get());
        objects_.push_back(std::move(o));
    }
    // Tested here because an earlier Awake of the batch may have hidden or destroyed this object.
    for (GameObject* o : order)
        if (o->activeInHierarchy_ && !o->pendingDestroy_) Activate(*o);
}

GameObject& Engine::CreateObject(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    // The object lives on the heap, so this reference survives the moves into the batch and into
    // objects_.
    GameObject& ref = *object;
    // The parent is set before Commit, so an object made under a hidden parent starts inactive and
    // its Awake waits.
    if (parent) ref.transform.SetParent(parent, false);
    std::vector<std::unique_ptr<GameObject>> one;
    one.push_back(std::move(object));
    Commit(std::move(one));
    return ref;
}

void Engine::Index(NameIndex& index, GameObject& object, const std::string& key) {
    auto it = index.find(std::string_view(key));
    if (it == index.end()) it = index.emplace(key, std::vector<GameObject*>{}).first;
    std::vector<GameObject*>& list = it->second;
    // Lists are kept in order of creation, which decides whom Find returns. If objects 3 and 9
    // share a name and object 5 is renamed to it, 5 goes between them.
    auto at = std::upper_bound(list.begin(), list.end(), object.sequence_,
                               [](std::uint64_t seq, const GameObject* o) { return seq < o->sequence_; });
    list.insert(at, &object);
}

void Engine::Unindex(NameIndex& index, GameObject& object, std::string_view key) {
    auto it = index.find(key);
    if (it == index.end()) return;
    std::erase(it->second, &object);
    if (it->second.empty()) index.erase(it);
}

// Must be called after the field has changed: the object is removed under the old text and added
// under the one it has now.
void Engine::Rekeyed(ObjectKey key, GameObject& object, const std::string& old) {
    NameIndex& index = key == ObjectKey::Name ? byName_ : byTag_;
    Unindex(index, object, old);
    Index(index, object, key == ObjectKey::Name ? static_cast<const std::string&>(object.name) : object.tag);
}

GameObject* Engine::Find(std::string_view name) const {
    auto it = byName_.find(name);
    if (it == byName_.end()) return nullptr;
    for (GameObject* o : it->second)
        if (o->activeInHierarchy_) return o;
    return nullptr;
}

GameObject* Engine::FindRequired(std::string_view name, std::string_view from) const {
    GameObject* o = Find(name);
    if (!o) Log::Error(Str("'", name, "' not found (from '", from, "')"));
    return o;
}

// Returns the earliest created object of that name, even if it is hidden and a later one is
// active.
GameObject* Engine::FindIncludingInactive(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() || it->second.empty() ? nullptr : it->second.front();
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return nullptr;
    for (GameObject* o : it->second)
        if (o->activeInHierarchy_) return o;
    return nullptr;
}

std::vector<GameObject*> Engine::FindAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return out;
    for (GameObject* o : it->second)
        if (o->activeInHierarchy_) out.push_back(o);
    return out;
}

void Engine::Destroy(GameObject* object, float delaySeconds) {
    if (!object || object->pendingDestroy_) return;
    if (delaySeconds > 0) {
        // Until the due time the object lives on as normal and can still be destroyed sooner;
        // FlushDestroys then drops this entry. The delay is in game time, so a pause extends it.
        delayedDestroys_.push_back({object, time_.time + delaySeconds});
        return;
    }
    object->pendingDestroy_ = true;
    destroyQueue_.push_back(object);
    // At rest the object goes before this call returns. Inside a frame, a flush or a deferral it
    // stays queued, because loops further up may still hold pointers to it.
    if (!inFrame_ && !flushing_ && busy_ == 0) FlushDestroys();
}

void Engine::Destroy(Behaviour* component) {
    if (!component || component->pendingDestroy_) return;
    component->pendingDestroy_ = true;
    componentDestroyQueue_.push_back(component);
    if (!inFrame_ && !flushing_ && busy_ == 0) FlushDestroys();
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    if (object->transform.parent()) {
        Log::Warning(Str("DontDestroyOnLoad: '", object->name, "' is not a root object; its root survives instead"));
        // DestroyRoots looks at the flag on roots, so setting it on a child would have no effect.
        Transform* t = &object->transform;
        while (t->parent()) t = t->parent();
        object = &t->gameObject();
    }
    object->survivesSceneLoad_ = true;
}

void Engine::StopCoroutines(Behaviour* owner) {
    // Just marks the entries. Erasing them here could shift routines_ under a running loop, or
    // destroy the coroutine that made this call.
    for (Routine& r : routines_)
        if (r.owner == owner) r.stopped = true;
}

void Engine::CancelTimers(Behaviour* owner) {
    for (Timer& t : timers_)
        if (t.owner == owner) t.cancelled = true;
}

CoroutineHandle Engine::StartCoroutine(Behaviour* owner, Coroutine routine) {
    // From here the engine owns the frame and must destroy it on each way out.
    Coroutine::Handle h = routine.Release();
    if (!h) return {};
    // Refused just when the component is not enabled and its object is hidden as well; a disabled
    // component on an active object may start one.
    if (owner && !owner->onEnabled_ && !owner->gameObject().activeInHierarchy()) {
        Log::Warning(Str("coroutine not started: '", owner->gameObject().name, "' is inactive"));
        h.destroy();
        return {};
    }
    const CoroutineHandle id{++lastRoutineId_};
    h.resume();
    // A routine that ends without waiting is not registered. Its id is still valid and reads as
    // not running.
    if (h.done()) {
        h.destroy();
        return id;
    }
    routines_.push_back({owner, h, false, id.id});
    return id;
}

void Engine::StopCoroutine(CoroutineHandle routine) {
    // Ids count up and are not reused, so the handle of a finished coroutine matches nothing.
    for (Routine& r : routines_)
        if (r.id == routine.id) r.stopped = true;
}

bool Engine::IsCoroutineRunning(CoroutineHandle routine) const {
    for (const Routine& r : routines_)
        if (r.id == routine.id && !r.stopped) return true;
    return false;
}

void Engine::After(Behaviour* owner, double seconds, Clock clock, std::function<void()> callback) {
    // The due time is fixed now, on the chosen clock; a later change of the time scale affects how
    // fast that clock gets there.
    timers_.push_back({owner, clock, ClockNow(clock) + seconds, std::move(callback), false});
}

// Works in passes over the whole subtree: disable, then OnDestroy, then removal from the indexes.
// An OnDestroy hook thus finds its parents and children disabled but still in memory. The objects
// are freed later by FlushDestroys.
void Engine::DestroyNow(GameObject& root) {
    std::vector<GameObject*> subtree;
    std::function<void(GameObject&)> collect = [&](GameObject& o) {
        subtree.push_back(&o);
        for (Transform* c : o.transform.children()) collect(c->gameObject());
    };
    collect(root);
    for (GameObject* o : subtree) {
        o->pendingDestroy_ = true;
        o->activeInHierarchy_ = false;
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Behaviour& b = *o->components_[i];
            // Set before the refresh, which then sees that the component may not run and calls
            // OnDisable if it was enabled.
            b.pendingDestroy_ = true;
            RefreshComponent(b);
            StopCoroutines(&b);
            CancelTimers(&b);
        }
    }
    for (GameObject* o : subtree)
        for (size_t i = 0; i < o->components_.size(); ++i)
            if (o->components_[i]->awoken_) o->components_[i]->OnDestroy();
    // The parent may survive, so it must not keep a pointer to this child. The ancestors' count is
    // corrected while the parent link still exists.
    if (Transform* p = root.transform.parent()) {
        auto& siblings = p->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &root.transform), siblings.end());
        root.transform.AddToAncestors(-root.transform.watchedBelow_);
        root.transform.parent_ = nullptr;
    }
    for (GameObject* o : subtree) {
        o->live_ = false;
        Unindex(byName_, *o, o->name);
        Unindex(byTag_, *o, o->tag);
    }
}

void Engine::FlushDestroys() {
    // Hooks called below may destroy more objects. Those calls just add to the queues, and the
    // loop goes on until both are empty.
    if (flushing_) return;
    flushing_ = true;
    bool removed = false;
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        if (!componentDestroyQueue_.empty()) {
            Behaviour* b = componentDestroyQueue_.back();
            componentDestroyQueue_.pop_back();
            // The owner can still be read here, because dead objects are not freed until after the
            // loop.
            if (!b->owner_->live_) continue;  // went with its object
            RefreshComponent(*b);
            StopCoroutines(b);
            CancelTimers(b);
            if (b->awoken_) b->OnDestroy();
            // The raw pointers must leave these lists before the component is freed a few lines
            // below.
            std::erase(behaviours_, b);
            steppersStale_ = true;
            std::erase(pendingStarts_, b);  // a component destroyed before its first frame
            auto& comps = b->owner_->components_;
            std::erase_if(comps, [b](const std::unique_ptr<Behaviour>& c) { return c.get() == b; });
            continue;
        }
        GameObject* o = destroyQueue_.back();
        destroyQueue_.pop_back();
        if (!o->live_) continue;  // already gone with a parent
        DestroyNow(*o);
        removed = true;
    }
    if (removed) {
        // These filters read live_ through the owners, so they must run before objects_ is pruned,
        // which frees the memory. The order of the last erase matters.
        std::erase_if(behaviours_, [](Behaviour* b) { return !b->owner_->live_; });
        steppersStale_ = true;
        std::erase_if(pendingStarts_, [](Behaviour* b) { return !b->owner_->live_; });
        std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.object->live_; });
        std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o->live_; });
    }
    flushing_ = false;
}

// ---- prefabs and scenes ----

Result<std::shared_ptr<const SceneData>> Engine::LoadPrefab(std::string_view path) {
    // The parsed data is shared between copies. Failures are not stored, so the next call tries
    // the file again.
    if (auto it = prefabCache_.find(path); it != prefabCache_.end()) return it->second;
    auto file = assets_.Resolve("prefabs", path);
    if (!file) return Error{file.error()};
    auto loaded = SceneData::Load(file.value().string());
    if (!loaded) return Error{loaded.error()};
    prefabCache_.emplace(std::string(path), loaded.value());
    return loaded.value();
}

GameObject* Engine::Instantiate(std::string_view path, Transform* parent) {
    auto pool = pools_.find(path);
    if (pool != pools_.end()) {
        // A parked copy is reused as it stands, with its pose put back to the prefab's. Its
        // components have already had Awake and Start, so just OnEnable runs again, and it has to
        // reset whatever a new use needs fresh.
        std::vector<ObjectRef>& parked = pool->second.parked;
        while (!parked.empty()) {
            GameObject* o = parked.back().get();
            parked.pop_back();
            // Destroyed meanwhile (with its parent or its scene), or switched on again by someone else.
            if (!o || o->pendingDestroy_ || o->activeSelf_) continue;
            o->transform.SetParent(parent, false);
            o->transform.SetLocalPosition(pool->second.position);
            o->transform.SetLocalRotation(pool->second.rotation);
            o->transform.SetLocalScale(pool->second.scale);
            // Noted before the hooks run, so the record precedes whatever they log.
            instantiations_.push_back({Log::NextSequence(), pool->first});
            o->SetActive(true);
            return o;
        }
    }
    auto data = LoadPrefab(path);
    if (!data) {
        Log::Error(Str("Instantiate: ", data.error()));
        return nullptr;
    }
    // The copy is not yet part of the world, so a failed build leaves nothing behind.
    auto built = SceneBuilder::Build(*this, *data.value(), std::string(path));
    if (!built) {
        Log::Error(built.error());
        return nullptr;
    }
    GameObject* root = nullptr;
    for (auto& o : built.value())
        if (!o->transform.parent()) root = o.get();
    if (pool == pools_.end()) {
        const Transform& t = root->transform;
        // The pose is taken before parenting and before hooks or callers can move the copy, so
        // later reuse starts from the prefab's own values.
        pool = pools_.emplace(std::string(path), PrefabPool{t.localPosition(), t.localRotation(), t.localScale(), {}}).first;
        pool->second.parked.reserve(4);  // room for the copies a busy moment parks
    }
    if (parent) root->transform.SetParent(parent, false);
    instantiations_.push_back({Log::NextSequence(), pool->first});
    Commit(std::move(built.value()));
    return root;
}

void Engine::Recycle(GameObject* root) {
    if (!root || root->pendingDestroy_ || !root->live_) return;
    const std::string& path = root->prefabPath();
    const Transform* parent = root->transform.parent();
    auto pool = path.empty() ? pools_.end() : pools_.find(path);
    // Only the root of a copy: not an object of a scene, nor one inside a prefab, nor one that outlives
    // scene loads (the parked copies go with their scene).
    if (pool == pools_.end() || (parent && parent->gameObject().prefabPath() == path) || root->survivesSceneLoad_) {
        Destroy(root);
        return;
    }
    // Hiding it runs OnDisable and marks it as free: Instantiate skips a parked copy that was
    // switched on again.
    root->SetActive(false);
    pool->second.parked.push_back(ObjectRef(root));
}

GameObject* Engine::Instantiate(std::string_view path, Vector3 position, Quaternion rotation, Transform* parent) {
    GameObject* root = Instantiate(path, parent);
    if (root) {
        // Awake and OnEnable of an active copy have already run, with the prefab's own pose; Start
        // comes later and sees this one.
        root->transform.SetPosition(position);
        root->transform.SetRotation(rotation);
    }
    return root;
}

std::string Engine::ResolveSceneName(std::string_view name) const {
    auto it = sceneAliases_.find(name);
    return it == sceneAliases_.end() ? std::string(name) : it->second;
}

bool Engine::SceneExists(std::string_view name) const { return assets_.Exists("scenes", ResolveSceneName(name)); }

// Leaves the running scene alone: the result is a batch for ReplaceScene. The name must already be
// resolved, as aliases are not looked up here.
Result<std::vector<std::unique_ptr<GameObject>>> Engine::BuildScene(std::string_view name) {
    auto file = assets_.Resolve("scenes", name);
    if (!file) return Error{"scene \"" + Abbreviate(name) + "\": " + file.error()};
    auto data = SceneData::Load(file.value().string());
    if (!data) return Error{data.error()};
    return SceneBuilder::Build(*this, *data.value());
}

bool Engine::LoadScene(std::string_view requested) {
    std::string name = ResolveSceneName(requested);
    if (!assets_.Exists("scenes", name)) {
        Log::Error(Str("LoadScene: there is no scene \"", Abbreviate(requested), "\"; staying in \"", sceneName_, "\""));
        return false;
    }
    // Inside a frame or a deferral the request is just stored, and a later one overwrites it. True
    // then means accepted: the file exists, but building it can still fail and be logged.
    pendingScene_ = name;
    if (!inFrame_ && busy_ == 0) {
        pendingScene_.clear();
        return LoadSceneNow(name).ok();
    }
    return true;
}

void Engine::EndDeferral() {
    // Waiting destroys go first, so the old scene's pending objects are gone before another is
    // built.
    FlushDestroys();
    if (pendingScene_.empty()) return;
    std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    if (Result<void> loaded = LoadSceneNow(name); !loaded) Log::Error(loaded.error());
}

std::shared_ptr<AsyncLoad> Engine::LoadSceneAsync(std::string_view requested) {
    std::string name = ResolveSceneName(requested);
    if (!assets_.Exists("scenes", name)) {
        Log::Error(Str("LoadSceneAsync: there is no scene \"", Abbreviate(requested), "\"; staying in \"", sceneName_, "\""));
        return nullptr;
    }
    // A new request replaces an earlier one, along with objects already built for it.
    asyncStaged_.clear();
    asyncLoad_ = std::make_shared<AsyncLoad>();
    asyncLoad_->sceneName = name;
    return asyncLoad_;
}

Result<void> Engine::LoadSceneNow(std::string_view requested) {
    std::string name = ResolveSceneName(requested);
    auto built = BuildScene(name);
    if (!built) return Error{built.error()};
    ReplaceScene(name, std::move(built.value()));
    return {};
}

void Engine::DestroyRoots(bool keepSurvivors) {
    flushing_ = true;  // collect every root first, then tear down in one batch, in scene order
    for (auto& o : objects_)
        if (!o->transform.parent() && !(keepSurvivors && o->survivesSceneLoad_) && !o->pendingDestroy_) {
            o->pendingDestroy_ = true;
            destroyQueue_.push_back(o.get());
        }
    // FlushDestroys takes from the back. Roots A, B, C become C, B, A here, and so A is torn down
    // first.
    std::reverse(destroyQueue_.begin(), destroyQueue_.end());
    flushing_ = false;
    FlushDestroys();
}

void Engine::ReplaceScene(std::string name, std::vector<std::unique_ptr<GameObject>> staged) {
    DestroyRoots(true);
    for (auto& [path, pool] : pools_) pool.parked.clear();  // gone with the scene
    // Cleared between the two scenes: a request made by the old scene's destroy hooks is dropped,
    // while one made by the new scene's Awake is kept.
    pendingScene_.clear();
    // Set before Commit, so the new scene's hooks already read its name. Systems are told after
    // Awake and OnEnable, but before the Start calls of the next frame.
    sceneName_ = std::move(name);
    Commit(std::move(staged));
    for (auto& s : systems_) s->OnSceneLoaded(sceneName_);
}

}  // namespace hush
