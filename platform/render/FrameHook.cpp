// Frame hooks that survive nothing: they go with the world that runs them.
#include "platform/render/FrameHook.h"

#include "platform/engine/World.h"

namespace engine {

void FrameHook::Attach(FramePhase phase, std::function<void()> hook) {
    if (IsAttached())
        return;
    auto alive = std::make_shared<int>(0);
    _alive = alive;
    auto run = [alive, hook = std::move(hook)] { hook(); };
    World& world = World::Get();
    _id = phase == FramePhase::Start ? world.AddFrameStartHook(std::move(run))
                                     : world.AddFrameEndHook(std::move(run));
}

void FrameHook::Detach() {
    if (IsAttached())
        World::Get().RemoveHook(_id);
    _alive.reset();
    _id = 0;
}

} // namespace engine
