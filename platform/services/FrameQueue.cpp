// FrameQueue: posted actions, run by a frame-start hook of whichever world is running.
#include "platform/services/FrameQueue.h"

#include "platform/services/ServiceHook.h"

#include <utility>
#include <vector>

namespace engine {

namespace {

struct Queue {
    std::vector<std::function<void()>> actions;
    ServiceHook hook{ServiceHook::When::FrameStart};
};

Queue& TheQueue() {
    static Queue queue;
    return queue;
}

void RunPosted() {
    auto actions = std::exchange(TheQueue().actions, {});
    for (auto& action : actions)
        action();
}

} // namespace

void FrameQueue::Post(std::function<void()> action) {
    Queue& queue = TheQueue();
    queue.actions.push_back(std::move(action));
    queue.hook.Ensure(RunPosted);
}

std::size_t FrameQueue::Count() {
    return TheQueue().actions.size();
}

void FrameQueue::Clear() {
    TheQueue().actions.clear();
}

} // namespace engine
