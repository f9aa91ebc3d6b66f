// FrameHook: one of the engine's own frame hooks, added to the running world and able to tell whether that
// world still exists (World::Reset replaces the world, and its hooks with it).
#pragma once

#include "platform/engine/Event.h"

#include <functional>
#include <memory>

namespace engine {

enum class FramePhase { Start, End };

class FrameHook {
public:
    FrameHook() = default;
    FrameHook(const FrameHook&) = delete;
    FrameHook& operator=(const FrameHook&) = delete;
    ~FrameHook() { Detach(); }

    // Adds the hook to the running world unless it is already there.
    void Attach(FramePhase phase, std::function<void()> hook);
    // Removes it from the world it was added to, if that world still runs.
    void Detach();
    bool IsAttached() const { return !_alive.expired(); }

private:
    ListenerId _id = 0;
    // Owned by the hook's closure, so it expires when the world drops the hook.
    std::weak_ptr<int> _alive;
};

} // namespace engine
