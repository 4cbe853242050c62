/*
 * Drives coroutines that pause on time, frames, conditions or other routines. Each await_transform
 * records in the promise what to wait for, and Advance, called repeatedly, resumes the body once
 * that wait is over. Nested routines form a chain through the promise's child handle, and only the
 * innermost one's wait is tested.
 */
#include "engine/routine/Routine.h"

#include "engine/core/BlockPool.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// Never destroyed: a routine may end during the process's own teardown.
BlockPool& Frames() {
    static BlockPool* frames = new BlockPool;
    return *frames;
}

// Waits are compared on accumulated frame times; a hair of slack keeps 30 steps of 1/60 s
// from falling short of half a second.
constexpr double kTimeSlack = 1e-7;
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    return Frames().Allocate(size);
}

// The size goes back with the frame because the pool's Release takes it along with the block.
void Routine::promise_type::operator delete(void* frame, std::size_t size) {
    Frames().Release(frame, size);
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds wait) {
    waitKind = WaitKind::GameTime;
    // The deadline is fixed when the wait begins, so later calls only compare clocks.
    waitUntilTime = Time::timeAsDouble + wait.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime wait) {
    waitKind = WaitKind::RealTime;
    waitUntilTime = Time::unscaledTimeAsDouble + wait.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    waitKind = WaitKind::Frame;
    waitFrame = Time::frameCount;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil wait) {
    waitKind = WaitKind::Until;
    waitCondition = std::move(wait.condition);
    return {};
}

bool Routine::promise_type::ChildAwaiter::await_suspend(Handle parent) {
    // A nested routine starts at once, like a top-level one, and the parent only waits
    // when the child is still running after its first stretch.
    Resume(routine.handle);
    if (routine.handle.done()) {
        // Returning false lets the parent carry on without suspending.
        return false;
    }
    parent.promise().child = routine.handle;
    return true;
}

void Routine::promise_type::ChildAwaiter::await_resume() const {
    // An error that ended the child surfaces in the parent, at the point where it awaited.
    if (auto error = routine.handle.promise().error) {
        std::rethrow_exception(error);
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle) {
            handle.destroy();
        }
        // The source is left without a handle, so exactly one Routine destroys the frame.
        handle = std::exchange(other.handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle) {
        handle.destroy();
    }
}

bool Routine::Advance() {
    return handle && AdvanceHandle(handle);
}

// Returns true while the routine still has work. When a child finishes, its parent resumes within
// the same call instead of losing a frame.
bool Routine::AdvanceHandle(Handle handle) {
    if (handle.done()) {
        return false;
    }
    auto& promise = handle.promise();
    if (promise.child) {
        if (AdvanceHandle(promise.child)) {
            return true;
        }
        // Only the link is dropped here; the child's frame is not destroyed.
        promise.child = {};
    } else if (!WaitIsOver(promise)) {
        return true;
    }
    Resume(handle);
    return !handle.done();
}

bool Routine::WaitIsOver(const promise_type& promise) {
    switch (promise.waitKind) {
        case WaitKind::None:
            return true;
        case WaitKind::GameTime:
            return Time::timeAsDouble + kTimeSlack >= promise.waitUntilTime;
        case WaitKind::RealTime:
            return Time::unscaledTimeAsDouble + kTimeSlack >= promise.waitUntilTime;
        case WaitKind::Frame:
            // Strictly greater, so a second Advance in the same frame does not resume it.
            return Time::frameCount > promise.waitFrame;
        case WaitKind::Until:
            // An empty condition counts as met, which also avoids calling an empty function.
            return !promise.waitCondition || promise.waitCondition();
    }
    return true;
}

void Routine::Resume(Handle handle) {
    auto& promise = handle.promise();
    // The old wait must be cleared before resuming: the body records its next wait while it runs,
    // and clearing afterwards would erase it.
    promise.waitKind = WaitKind::None;
    promise.waitCondition = nullptr;
    handle.resume();
}

}  // namespace engine
