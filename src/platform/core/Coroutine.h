#pragma once
// Coroutines for "wait N seconds, then ..." sequences:
//   Coroutine Door::Creak() { co_await WaitSeconds(2); Open(); co_await WaitRealSeconds(1); ... }
//   CoroutineHandle h = StartCoroutine(Creak());   ...   StopCoroutine(h);
// Game-time waits freeze while the time scale is 0; real-time waits do not. NextFrame() resumes next frame.
// WaitUntil(condition) resumes at the first coroutine step, from the next frame on, at which the condition
// holds (it is checked once a frame, so a condition that is already true costs one frame, never a hang).
// A coroutine may await another: `co_await Walk(to);` starts the child at once and goes on, in the same
// step, when the child ends. Stopping a coroutine stops the child it is waiting for too.
// Our compiler (GCC 12) destroys a lambda written inside a co_await expression twice: a condition whose
// lambda captures anything with a destructor (a string, a shared_ptr) is made into a variable first:
//   WaitCondition opened = WaitUntil([door] { return door->isOpen; });  co_await opened;
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace hush {

enum class Clock { Game, Real, Frame };

class Coroutine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        Clock clock = Clock::Frame;
        double wakeAt = 0;  // in the clock's seconds; for Frame, the frame number
        std::function<bool()> until;  // set by WaitUntil; checked once wakeAt has passed
        Handle parent;  // the coroutine awaiting this one
        Handle child;   // the coroutine this one awaits

        struct FinalAwaiter {
            bool await_ready() const noexcept { return false; }
            // An awaited child hands over to its parent, which goes on at once.
            std::coroutine_handle<> await_suspend(Handle h) const noexcept {
                Handle p = h.promise().parent;
                if (!p) return std::noop_coroutine();
                p.promise().child = {};
                return p;
            }
            void await_resume() const noexcept {}
        };

        Coroutine get_return_object() { return Coroutine{Handle::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    Coroutine() = default;
    explicit Coroutine(Handle h) : handle_(h) {}
    Coroutine(Coroutine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = o.handle_;
            o.handle_ = {};
        }
        return *this;
    }
    ~Coroutine() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

    // Awaiting a child: it runs now, up to its first wait; this object keeps owning it until the await ends.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) const noexcept {
            child.promise().parent = parent;
            parent.promise().child = child;
            return child;
        }
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && noexcept { return {handle_}; }

private:
    Handle handle_;
};

// Names a running coroutine, to stop it or ask whether it still runs. Stays valid (and reads as not
// running) after the coroutine ends; a default handle names none.
struct CoroutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// Awaitable: suspends the coroutine until the given clock has advanced by `seconds`.
struct Wait {
    Clock clock;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Awaitable: suspends the coroutine until `condition` holds (see above).
struct WaitCondition {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h);
    void await_resume() const noexcept {}
};

inline Wait WaitSeconds(double s) { return {Clock::Game, s}; }
inline Wait WaitRealSeconds(double s) { return {Clock::Real, s}; }
inline Wait NextFrame() { return {Clock::Frame, 1}; }
inline WaitCondition WaitUntil(std::function<bool()> condition) { return {std::move(condition)}; }

}  // namespace hush
