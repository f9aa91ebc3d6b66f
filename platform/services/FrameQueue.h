// FrameQueue: work to run at the start of the next frame, on the game thread. Services answer through it so
// that a result never arrives from inside the call that asked for it.
#pragma once

#include <functional>

namespace engine {

class FrameQueue {
public:
    // Runs `action` at the start of the next frame (before that frame's updates). Actions posted while the
    // queue runs wait for the frame after.
    static void Post(std::function<void()> action);
    // Actions waiting.
    static std::size_t Count();
    // Drops every waiting action (tests).
    static void Clear();
};

} // namespace engine
