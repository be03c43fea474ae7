#pragma once
// Coroutines for "wait N seconds, then ..." sequences:
//   Coroutine Door::Creak() { co_await WaitSeconds(2); Open(); co_await WaitRealSeconds(1); ... }
//   StartCoroutine(Creak());
// Game-time waits freeze while the time scale is 0; real-time waits do not. NextFrame() resumes next frame.
#include <coroutine>
#include <exception>

namespace hush {

enum class Clock { Game, Real, Frame };

class Coroutine {
public:
    struct promise_type {
        Clock clock = Clock::Frame;
        double wakeAt = 0;  // in the clock's seconds; for Frame, the frame number
        Coroutine get_return_object() { return Coroutine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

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
    }
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    Handle handle_;
};

// Awaitable: suspends the coroutine until the given clock has advanced by `seconds`.
struct Wait {
    Clock clock;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

inline Wait WaitSeconds(double s) { return {Clock::Game, s}; }
inline Wait WaitRealSeconds(double s) { return {Clock::Real, s}; }
inline Wait NextFrame() { return {Clock::Frame, 1}; }

}  // namespace hush
