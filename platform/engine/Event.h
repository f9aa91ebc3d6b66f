// Event<Args...>: a typed multicast callback raised synchronously on the game thread.
//
// Contracts:
// - An event is created with one empty handler attached, so raising it never needs a check.
// - A handler added with an owner is skipped and dropped once the owner is destroyed: a handler never
//   outlives the object it points into.
// - Handlers may add or remove handlers (themselves included) and destroy objects while the event is being
//   raised; handlers added during a raise first run on the next raise.
#pragma once

#include "platform/engine/Object.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

using ListenerId = std::uint64_t;

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() {
        AddListener([](Args...) {});
    }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Adds a handler that lives as long as the event or until removed.
    ListenerId AddListener(Handler handler) { return Add(std::move(handler), {}, nullptr); }
    // Adds a handler that is dropped when `owner` is destroyed.
    ListenerId AddListener(const Object& owner, Handler handler) {
        return Add(std::move(handler), owner.Life(), owner.Life().get());
    }
    void RemoveListener(ListenerId id) {
        for (auto& entry : _entries)
            if (entry.id == id)
                entry.removed = true;
        Compact();
    }
    // Drops every handler, then attaches the empty one again.
    void RemoveAllListeners() {
        for (auto& entry : _entries)
            entry.removed = true;
        Compact();
        AddListener([](Args...) {});
    }
    std::size_t ListenerCount() const {
        return std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return e.IsLive(); });
    }

    void Invoke(Args... args) {
        ++_raiseDepth;
        // Index loop over the size at the start: handlers added meanwhile wait for the next raise.
        const std::size_t count = _entries.size();
        bool deadSeen = false;
        for (std::size_t i = 0; i < count; ++i) {
            if (!_entries[i].IsLive()) {
                deadSeen = true;
                continue;
            }
            Handler handler = _entries[i].handler; // a copy: the entry may be removed by the call
            handler(args...);
        }
        --_raiseDepth;
        // Entries that died during this raise (and were not seen dead) go at the next one.
        if (deadSeen || _removedWhileRaised) {
            _removedWhileRaised = false;
            Compact();
        }
    }
    void operator()(Args... args) { Invoke(args...); }

private:
    struct Entry {
        ListenerId id;
        Handler handler;
        std::weak_ptr<ObjectLife> owner;
        // The owner's life while `owner` has not expired (null without an owner).
        const ObjectLife* ownerKey;
        bool removed = false;
        bool IsLive() const {
            if (removed)
                return false;
            if (!ownerKey)
                return true;
            // One thread: a life that has not expired is still there to be read (no lock needed).
            return !owner.expired() && !ownerKey->destroyed;
        }
    };

    ListenerId Add(Handler handler, std::weak_ptr<ObjectLife> owner, const ObjectLife* ownerKey) {
        ListenerId id = _nextId++;
        _entries.push_back(Entry{id, std::move(handler), std::move(owner), ownerKey});
        return id;
    }
    void Compact() {
        if (_raiseDepth > 0) {
            _removedWhileRaised = true;
            return;
        }
        std::erase_if(_entries, [](const Entry& e) { return !e.IsLive(); });
    }

    std::vector<Entry> _entries;
    ListenerId _nextId = 1;
    int _raiseDepth = 0;
    // A removal asked for while raised waits for the end of the raise.
    bool _removedWhileRaised = false;
};

} // namespace engine
