#pragma once
// Routines: C++20 coroutines owned by a component.
//
//   Routine Blink(float period) {           // by-value parameters only; no capturing lambdas
//       while (true) {
//           co_await WaitForSeconds(period); // game time: held while the time scale is 0
//           Toggle();
//       }
//   }
//   StartRoutine(Blink(0.5f));              // runs at once up to the first wait
//
// Waits: NextFrame, WaitForSeconds (game time), WaitForSecondsRealtime, WaitForEndOfFrame,
// WaitForFixedUpdate, WaitUntil / WaitWhile (condition checked each frame), and another
// routine's handle (co_await StartRoutine(Other())). A wait ends on the first later frame whose
// clock has reached it.

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

#include "engine/core/object.h"

namespace engine {

class Component;

enum class WaitKind { None, NextFrame, GameTime, RealTime, EndOfFrame, FixedUpdate, Condition, Routine };

struct RoutineState;

struct WaitSpec {
    WaitKind kind = WaitKind::None;
    double until = 0;
    std::function<bool()> condition;  // true = done waiting
    std::shared_ptr<RoutineState> other;
};

class Routine {
public:
    struct promise_type {
        WaitSpec wait;
        std::exception_ptr error;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();
    Handle Release() {
        Handle h = h_;
        h_ = {};
        return h;
    }
    bool valid() const { return static_cast<bool>(h_); }

private:
    Handle h_;
};

struct RoutineState {
    Routine::Handle handle;
    Ref<Component> owner;
    const char* label = "routine";
    int64_t suspendFrame = 0;
    int64_t suspendTick = 0;
    bool running = false;
    bool finished = false;
    bool stopped = false;
    bool destroyPending = false;
    ~RoutineState();
};

// The handle StartRoutine returns; awaitable, to wait for that routine to end.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool IsRunning() const { return state_ && !state_->finished && !state_->stopped; }
    explicit operator bool() const { return static_cast<bool>(state_); }
    const std::shared_ptr<RoutineState>& state() const { return state_; }
    bool operator==(const RoutineHandle& o) const { return state_ == o.state_; }

    bool await_ready() const noexcept { return !IsRunning(); }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = WaitSpec{WaitKind::Routine, 0, {}, state_};
    }
    void await_resume() const noexcept {}

private:
    std::shared_ptr<RoutineState> state_;
};

namespace detail {
struct WaitAwaiter {
    WaitSpec spec;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept { h.promise().wait = std::move(spec); }
    void await_resume() const noexcept {}
};
double NowFor(WaitKind kind);
}  // namespace detail

inline detail::WaitAwaiter NextFrame() {
    return {WaitSpec{WaitKind::NextFrame}};
}
inline detail::WaitAwaiter WaitForSeconds(double seconds) {
    return {WaitSpec{WaitKind::GameTime, detail::NowFor(WaitKind::GameTime) + seconds}};
}
inline detail::WaitAwaiter WaitForSecondsRealtime(double seconds) {
    return {WaitSpec{WaitKind::RealTime, detail::NowFor(WaitKind::RealTime) + seconds}};
}
inline detail::WaitAwaiter WaitForEndOfFrame() {
    return {WaitSpec{WaitKind::EndOfFrame}};
}
inline detail::WaitAwaiter WaitForFixedUpdate() {
    return {WaitSpec{WaitKind::FixedUpdate}};
}
inline detail::WaitAwaiter WaitUntil(std::function<bool()> done) {
    return {WaitSpec{WaitKind::Condition, 0, std::move(done)}};
}
inline detail::WaitAwaiter WaitWhile(std::function<bool()> busy) {
    return {WaitSpec{WaitKind::Condition, 0, [b = std::move(busy)] { return !b(); }}};
}

}  // namespace engine
