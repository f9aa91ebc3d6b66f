// ServiceHook: a world frame hook held by a service that outlives worlds.
//
// World::Reset throws the world away with its hooks, and hook ids start again in the new world, so a service
// that kept a plain id could later remove somebody else's hook. This handle notices instead: the hook's
// function holds a token and the handle watches it, so once the world is gone the handle knows its hook is
// gone too and adds it again on the next Ensure.
#pragma once

#include "platform/engine/Event.h"

#include <functional>
#include <memory>

namespace engine {

class ServiceHook {
public:
    enum class When { FrameStart, FrameEnd };

    explicit ServiceHook(When when) : _when(when) {}
    ~ServiceHook() { Remove(); }
    ServiceHook(const ServiceHook&) = delete;
    ServiceHook& operator=(const ServiceHook&) = delete;

    // Adds `hook` to the running world unless this handle's hook is already there.
    void Ensure(std::function<void()> hook);
    // Takes the hook out of the world it is in; nothing when it is in none.
    void Remove();
    bool IsAdded() const { return !_token.expired(); }

private:
    When _when;
    std::weak_ptr<int> _token;
    ListenerId _id = 0;
};

} // namespace engine
