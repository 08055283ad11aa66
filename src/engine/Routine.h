// Timed steps: a routine is a coroutine that waits ("co_await WaitSeconds{0.1f}") and continues on a
// later frame. Routines run on the main thread, resumed by a RoutineScheduler once per frame, and are
// dropped (their frame destroyed, locals released) as soon as their owner's lifetime ends.
//
//   engine::Routine load() { for (auto& f : files) { read(f); co_await engine::WaitSeconds{0.1f}; } }
//   scheduler.start(load(), lifetime.token());
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

#include "engine/Lifetime.h"

namespace engine {

/// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { NextFrame, Seconds, UnscaledSeconds, Until };
    Kind kind = Kind::NextFrame;
    float seconds = 0.0f;
    std::function<bool()> condition;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) { reset(); handle_ = std::exchange(o.handle_, {}); }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    Handle release() { return std::exchange(handle_, {}); }

private:
    void reset() { if (handle_) handle_.destroy(); handle_ = {}; }
    Handle handle_;
};

namespace detail {
template <typename Self>
struct WaitAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { h.promise().wait = static_cast<const Self*>(this)->toWait(); }
    void await_resume() const noexcept {}
};
} // namespace detail

/// Continue after this many seconds of scaled frame time (at the earliest on the next frame).
struct WaitSeconds : detail::WaitAwaiter<WaitSeconds> {
    float seconds;
    explicit WaitSeconds(float s) : seconds(s) {}
    RoutineWait toWait() const { return {RoutineWait::Kind::Seconds, seconds, {}}; }
};

/// Continue after this many seconds of real (unscaled) frame time.
struct WaitUnscaledSeconds : detail::WaitAwaiter<WaitUnscaledSeconds> {
    float seconds;
    explicit WaitUnscaledSeconds(float s) : seconds(s) {}
    RoutineWait toWait() const { return {RoutineWait::Kind::UnscaledSeconds, seconds, {}}; }
};

/// Continue on the next frame.
struct NextFrame : detail::WaitAwaiter<NextFrame> {
    RoutineWait toWait() const { return {}; }
};

/// Continue on the first frame on which the condition holds (checked once per frame).
struct WaitUntil : detail::WaitAwaiter<WaitUntil> {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    RoutineWait toWait() const { return {RoutineWait::Kind::Until, 0.0f, condition}; }
};

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    /// Runs the routine at once up to its first wait; it goes on in later update() calls while the
    /// owner is alive. Returns an id for stop().
    int start(Routine routine, LifetimeToken owner = {});
    /// Calls `action` after `seconds` of scaled time, unless the owner is gone by then.
    int after(float seconds, std::function<void()> action, LifetimeToken owner = {});
    void stop(int id);
    void stopAll();

    /// Resumes every routine whose wait is over. `dt` and `unscaledDt` are this frame's times.
    void update(float dt, float unscaledDt);

    size_t activeCount() const { return entries_.size(); }

private:
    struct Entry {
        int id;
        Routine::Handle handle;
        LifetimeToken owner;
        float remaining;
        bool fresh; // started this frame: its first wait counts from the next update
    };
    static void prepareWait(Entry& e);
    std::vector<Entry> entries_;
    int nextId_ = 0;
    bool updating_ = false;
};

} // namespace engine
