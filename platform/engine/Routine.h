// Timed sequences: coroutines that wait seconds of game time, seconds of real time, one frame, a condition or
// another routine, and resume on a later frame. Every routine belongs to a component and stops when its owner
// is destroyed or deactivated.
//
// Write a routine as a member function returning Routine and taking its arguments by value:
//
//     engine::Routine Customer::WaveAndLeave(float delay) {
//         co_await engine::WaitForSeconds{delay};
//         animator->SetTrigger("Cheer");
//         co_await engine::NextFrame{};
//     }
//
// and start it with StartRoutine(WaveAndLeave(0.5f)). The body runs at once up to its first co_await.
// Lambdas that are coroutines must not capture: their captures die before the routine resumes.
#pragma once

#include "platform/engine/Coroutine.h"
#include "platform/engine/Object.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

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

class Routine;
class RoutineScheduler;

namespace detail {
// What a suspended routine waits for; checked by the scheduler once per frame after the updates.
struct WaitGameTime {
    double until;
};
struct WaitRealTime {
    double until;
};
struct WaitFrame {
    std::uint64_t afterFrame;
};
struct WaitCondition {
    std::function<bool()> condition;
};
struct WaitRoutine {
    std::uint64_t routineId;
};
using WaitState =
    std::variant<std::monostate, WaitGameTime, WaitRealTime, WaitFrame, WaitCondition, WaitRoutine>;
} // namespace detail

class Routine {
public:
    struct promise_type {
        detail::WaitState wait;
        // Set by the scheduler when the routine starts; nested routines inherit them.
        RoutineScheduler* scheduler = nullptr;
        std::weak_ptr<ObjectLife> owner;
        std::uint64_t id = 0;
        // The frame in which the current wait began: no wait is over within that same frame.
        std::uint64_t waitFrame = 0;
        std::exception_ptr exception;

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }

        struct Awaiter {
            bool ready = false;
            bool await_ready() const noexcept { return ready; }
            void await_suspend(coro::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        Awaiter await_transform(WaitForSeconds w);
        Awaiter await_transform(WaitForSecondsRealtime w);
        Awaiter await_transform(NextFrame);
        Awaiter await_transform(WaitUntil w);
        // Runs the nested routine under the same owner; resumes when it has finished.
        Awaiter await_transform(Routine child);
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    ~Routine() { Destroy(); }

    // For the scheduler: takes the coroutine out of this wrapper.
    coro::coroutine_handle<promise_type> Release() { return std::exchange(_handle, {}); }

private:
    explicit Routine(coro::coroutine_handle<promise_type> handle) : _handle(handle) {}
    void Destroy() {
        if (_handle)
            _handle.destroy();
        _handle = {};
    }
    coro::coroutine_handle<promise_type> _handle;
};

// Names a started routine; stale handles are harmless (stopping a finished routine does nothing).
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// Runs every routine of the world. Owned by the world; components reach it through StartRoutine.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine up to its first wait; returns an empty handle when it finished at once.
    RoutineHandle Start(const Object& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAllOf(const Object& owner);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t Count() const;

    // Once per frame, after the updates: resumes every routine whose wait is over.
    void Resume();
    // Drops every routine (the world is being reset).
    void Clear();

    // Implementation details (the scheduler's private parts may change freely).
private:
    struct Entry;
    // Starts a routine awaited by the routine `parentId`; true when it finished at once.
    bool RunNested(std::uint64_t parentId, coro::coroutine_handle<Routine::promise_type> handle);
    Entry& AddEntry(coro::coroutine_handle<Routine::promise_type> handle, std::shared_ptr<ObjectLife> owner,
                    std::uint64_t parentId);
    void Run(Entry& entry);
    bool IsWaitOver(Entry& entry);
    void ResumeParentOf(const Entry& child);
    void StopEntry(Entry& entry);
    void DestroyFrame(Entry& entry);
    Entry* Find(std::uint64_t id);
    bool IsStopped(std::uint64_t id);
    void Compact();

    std::vector<std::unique_ptr<Entry>> _entries;
    std::uint64_t _nextId = 1;
    int _depth = 0; // > 0 while a routine runs or Resume loops: entries are only erased at 0
    friend struct Routine::promise_type;
};

} // namespace engine
