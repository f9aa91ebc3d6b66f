// ServiceHook: adds and removes a service's frame hook in whichever world is running.
#include "platform/services/ServiceHook.h"

#include "platform/engine/World.h"

namespace engine {

void ServiceHook::Ensure(std::function<void()> hook) {
    if (IsAdded())
        return;
    auto token = std::make_shared<int>(0);
    _token = token;
    // The token lives exactly as long as the world keeps this function.
    auto run = [token, fn = std::move(hook)] { fn(); };
    World& world = World::Get();
    _id = _when == When::FrameStart ? world.AddFrameStartHook(run) : world.AddFrameEndHook(run);
}

void ServiceHook::Remove() {
    // An expired token means the world that held the hook is gone (or never had it): its id names nothing.
    if (!IsAdded())
        return;
    World::Get().RemoveHook(_id);
    _token.reset();
    _id = 0;
}

} // namespace engine
