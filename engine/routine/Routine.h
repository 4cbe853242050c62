#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/compat/Coroutine.h"

namespace engine {

// Waits a routine can co_await. Scaled waits follow game time, so a time scale of 0 holds
// them; realtime waits and frame waits go on regardless.
struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct NextFrame {};
struct WaitUntil {
    std::function<bool()> condition;
};

// A timed routine: a coroutine run by the engine's routine phase. `co_await` one of the waits
// above, or another Routine to run it to its end first.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind { None, GameTime, RealTime, Frame, Until };

    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        double waitUntilTime = 0.0;
        int waitFrame = 0;
        std::function<bool()> waitCondition;
        Handle child;
        std::exception_ptr error;

        // Frames come from free lists: a behaviour that starts a routine on every shot or hit
        // would otherwise allocate each time.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size);

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(WaitForSeconds wait);
        std::suspend_always await_transform(WaitForSecondsRealtime wait);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitUntil wait);

        struct ChildAwaiter;
        ChildAwaiter await_transform(Routine routine);
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(handle); }
    bool Done() const { return !handle || handle.done(); }
    // Resumes the innermost waiting part when its wait is over. Returns false once the
    // routine has ended (normally or by an exception, which Error() then holds).
    bool Advance();
    std::exception_ptr Error() const { return handle ? handle.promise().error : nullptr; }

private:
    friend struct promise_type;
    explicit Routine(Handle handle) : handle(handle) {}
    static bool AdvanceHandle(Handle handle);
    static bool WaitIsOver(const promise_type& promise);
    static void Resume(Handle handle);

    Handle handle;
};

// Awaiting a routine runs it to its end inside the awaiting one.
struct Routine::promise_type::ChildAwaiter {
    Routine routine;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle parent);
    void await_resume() const;
};

inline Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine routine) {
    return ChildAwaiter{std::move(routine)};
}

// Identifies a started routine for StopRoutine; 0 is "none".
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

}  // namespace engine
