#pragma once
#include <coroutine>
#include <exception>
#include <utility>

namespace tw {

/// What a suspended routine waits for.
enum class WaitKind { None, Scaled, Realtime, Frame, FixedStep };

/// A stepped routine: a C++20 coroutine owned by a behaviour and resumed by the scene after `update`
/// in the frame its wait ends (fixed-step waits resume after the physics step).
///
///     Routine Door::Close() {
///         co_await wait(1.0f);           // one second of scaled game time
///         ...
///     }
class Routine {
public:
    struct promise_type {
        WaitKind kind = WaitKind::None;
        double amount = 0; // seconds, or the deadline once the scheduler has seen it
        bool deadlineSet = false;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        std::exception_ptr error;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return bool(handle_); }
    Handle release() { return std::exchange(handle_, {}); }

private:
    void reset() {
        if (handle_)
            handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

/// The awaitable behind wait(), waitRealtime(), nextFrame() and nextFixedStep().
struct WaitFor {
    WaitKind kind;
    double amount;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().kind = kind;
        h.promise().amount = amount;
        h.promise().deadlineSet = false;
    }
    void await_resume() const noexcept {}
};

/// Waits this many seconds of scaled game time (stands still while the time scale is 0).
inline WaitFor wait(float seconds) { return {WaitKind::Scaled, double(seconds)}; }
/// Waits this many seconds of unscaled time.
inline WaitFor waitRealtime(float seconds) { return {WaitKind::Realtime, double(seconds)}; }
/// Resumes in the next frame.
inline WaitFor nextFrame() { return {WaitKind::Frame, 0}; }
/// Resumes after the next fixed step.
inline WaitFor nextFixedStep() { return {WaitKind::FixedStep, 0}; }

} // namespace tw
