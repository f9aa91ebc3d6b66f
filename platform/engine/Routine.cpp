// The routine scheduler: starts routines, resumes them when their wait is over and stops them with their
// owner.
//
// Nested routines get an entry of their own with the parent's id; when a nested routine finishes, its parent
// resumes at once, in the same frame. A coroutine frame is never destroyed while it runs: a routine that
// stops itself (or its owner's routines) is marked and destroyed as soon as it suspends.
#include "platform/engine/Routine.h"

#include "platform/base/Log.h"
#include "platform/engine/Time.h"

#include <algorithm>

namespace engine {

namespace {
// Float deltas summed in double drift a little: 30 frames of 1/60 s must satisfy a wait of 0.5 s.
constexpr double kWaitEpsilon = 1e-5;
} // namespace

struct RoutineScheduler::Entry {
    std::uint64_t id = 0;
    std::uint64_t parentId = 0; // 0 for a routine started by StartRoutine
    coro::coroutine_handle<Routine::promise_type> handle;
    std::weak_ptr<ObjectLife> owner;
    const ObjectLife* ownerKey = nullptr;
    bool stopped = false;   // finished or stopped: never resumed again
    bool completed = false; // ran to its end
    bool running = false;
};

// [SECTION] Awaiting

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitForSeconds w) {
    waitFrame = Time::FrameCount();
    wait = detail::WaitGameTime{Time::GameTime() + std::max(0.0f, w.seconds) - kWaitEpsilon};
    return {};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    waitFrame = Time::FrameCount();
    wait = detail::WaitRealTime{Time::RealTime() + std::max(0.0f, w.seconds) - kWaitEpsilon};
    return {};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(NextFrame) {
    waitFrame = Time::FrameCount();
    wait = detail::WaitFrame{waitFrame};
    return {};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitUntil w) {
    // A condition that already holds lets the routine go on without waiting a frame.
    if (!w.condition || w.condition())
        return {true};
    waitFrame = Time::FrameCount();
    wait = detail::WaitCondition{std::move(w.condition)};
    return {};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(Routine child) {
    auto handle = child.Release();
    if (!handle || !scheduler)
        return {true};
    waitFrame = Time::FrameCount();
    return {scheduler->RunNested(id, handle)};
}

// [SECTION] Scheduling

RoutineScheduler::RoutineScheduler() = default;

RoutineScheduler::~RoutineScheduler() {
    for (auto& entry : _entries)
        if (entry->handle && !entry->running)
            entry->handle.destroy();
}

RoutineHandle RoutineScheduler::Start(const Object& owner, Routine routine) {
    auto handle = routine.Release();
    if (!handle)
        return {};
    Entry& started = AddEntry(handle, owner.Life(), 0);
    const std::uint64_t id = started.id;
    Run(started);
    const bool running = !started.stopped;
    Compact();
    return running ? RoutineHandle{id} : RoutineHandle{};
}

bool RoutineScheduler::RunNested(std::uint64_t parentId,
                                 coro::coroutine_handle<Routine::promise_type> handle) {
    Entry* parent = Find(parentId);
    // A parent stopped while it ran starts nothing more; it is dropped when it suspends here.
    if (!parent || parent->stopped) {
        handle.destroy();
        return false;
    }
    Entry& child = AddEntry(handle, parent->owner.lock(), parentId);
    parent->handle.promise().wait = detail::WaitRoutine{child.id};
    Run(child);
    // Finished at once: the parent goes on. Stopped meanwhile (the parent too): it suspends and is dropped.
    return child.completed && !IsStopped(parentId);
}

RoutineScheduler::Entry& RoutineScheduler::AddEntry(coro::coroutine_handle<Routine::promise_type> handle,
                                                    std::shared_ptr<ObjectLife> owner,
                                                    std::uint64_t parentId) {
    auto entry = std::make_unique<Entry>();
    entry->id = _nextId++;
    entry->parentId = parentId;
    entry->handle = handle;
    entry->ownerKey = owner.get();
    entry->owner = owner;
    auto& promise = handle.promise();
    promise.scheduler = this;
    promise.owner = owner;
    promise.id = entry->id;
    Entry& added = *entry;
    _entries.push_back(std::move(entry));
    return added;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (Entry* entry = Find(handle.id))
        StopEntry(*entry);
    Compact();
}

void RoutineScheduler::StopAllOf(const Object& owner) {
    const ObjectLife* key = owner.Life().get();
    for (std::size_t i = 0; i < _entries.size(); ++i)
        if (_entries[i]->ownerKey == key)
            StopEntry(*_entries[i]);
    Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    const Entry* entry = const_cast<RoutineScheduler*>(this)->Find(handle.id);
    return entry && !entry->stopped;
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(std::count_if(
        _entries.begin(), _entries.end(), [](const auto& e) { return !e->stopped && e->parentId == 0; }));
}

void RoutineScheduler::Resume() {
    ++_depth;
    // Routines started meanwhile wait for the next frame.
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = *_entries[i];
        if (entry.stopped || entry.running)
            continue;
        auto life = entry.owner.lock();
        if (!life || life->destroyed) {
            StopEntry(entry);
            continue;
        }
        if (IsWaitOver(entry))
            Run(entry);
    }
    --_depth;
    Compact();
}

void RoutineScheduler::Clear() {
    for (std::size_t i = 0; i < _entries.size(); ++i)
        StopEntry(*_entries[i]);
    Compact();
}

// [SECTION] Internals

bool RoutineScheduler::IsWaitOver(Entry& entry) {
    const auto& promise = entry.handle.promise();
    if (Time::FrameCount() <= promise.waitFrame)
        return false;
    struct Visitor {
        RoutineScheduler& scheduler;
        bool operator()(const std::monostate&) const { return true; }
        bool operator()(const detail::WaitGameTime& w) const { return Time::GameTime() >= w.until; }
        bool operator()(const detail::WaitRealTime& w) const { return Time::RealTime() >= w.until; }
        bool operator()(const detail::WaitFrame& w) const { return Time::FrameCount() > w.afterFrame; }
        bool operator()(const detail::WaitCondition& w) const { return w.condition(); }
        // A finished child resumes its parent itself; this only frees a parent whose child vanished.
        bool operator()(const detail::WaitRoutine& w) const { return scheduler.IsStopped(w.routineId); }
    };
    return std::visit(Visitor{*this}, promise.wait);
}

void RoutineScheduler::Run(Entry& entry) {
    ++_depth;
    entry.running = true;
    entry.handle.resume();
    entry.running = false;
    if (entry.stopped) {
        DestroyFrame(entry);
    } else if (entry.handle.done()) {
        if (auto exception = entry.handle.promise().exception) {
            try {
                std::rethrow_exception(exception);
            } catch (const std::exception& e) {
                Log::Error("A routine failed: {}", e.what());
            } catch (...) {
                Log::Error("A routine failed");
            }
        }
        entry.stopped = true;
        entry.completed = true;
        DestroyFrame(entry);
        ResumeParentOf(entry);
    }
    --_depth;
}

void RoutineScheduler::ResumeParentOf(const Entry& child) {
    if (child.parentId == 0)
        return;
    Entry* parent = Find(child.parentId);
    // A running parent is still inside the co_await that started the child; it goes on by itself.
    if (!parent || parent->stopped || parent->running)
        return;
    const auto* wait = std::get_if<detail::WaitRoutine>(&parent->handle.promise().wait);
    if (wait && wait->routineId == child.id)
        Run(*parent);
}

void RoutineScheduler::StopEntry(Entry& entry) {
    if (entry.stopped)
        return;
    entry.stopped = true;
    if (!entry.running)
        DestroyFrame(entry);
    for (std::size_t i = 0; i < _entries.size(); ++i)
        if (_entries[i]->parentId == entry.id)
            StopEntry(*_entries[i]);
}

void RoutineScheduler::DestroyFrame(Entry& entry) {
    if (entry.handle)
        entry.handle.destroy();
    entry.handle = {};
}

RoutineScheduler::Entry* RoutineScheduler::Find(std::uint64_t id) {
    if (id == 0)
        return nullptr;
    for (auto& entry : _entries)
        if (entry->id == id)
            return entry.get();
    return nullptr;
}

bool RoutineScheduler::IsStopped(std::uint64_t id) {
    Entry* entry = Find(id);
    return !entry || entry->stopped;
}

void RoutineScheduler::Compact() {
    if (_depth > 0)
        return;
    std::erase_if(_entries, [](const auto& e) { return e->stopped && !e->running; });
}

} // namespace engine
