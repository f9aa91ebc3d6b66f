// The exchange panel's running light.
#include "game/ui/MoneyExchangeArrowAnimation.h"

#include "platform/engine/World.h"

// Runs a green light along a row of arrows, in a coroutine that loops until it is stopped or finds
// the row empty. index outlives the coroutine, so a restart carries on from where the light had
// got to.
void MoneyExchangeArrowAnimation::StartAnimation() {
    if (IsAnimating() || arrows.empty())
        return;
    _routine = StartRoutine(Animate());
}

void MoneyExchangeArrowAnimation::StopAnimation() {
    StopRoutine(_routine);
}

bool MoneyExchangeArrowAnimation::IsAnimating() const {
    return engine::World::Get().Routines().IsRunning(_routine);
}

void MoneyExchangeArrowAnimation::SetArrow(int at, const engine::Sprite& sprite) {
    if (engine::Image* arrow = arrows[static_cast<std::size_t>(at)].Get())
        arrow->sprite = sprite;
}

engine::Routine MoneyExchangeArrowAnimation::Animate() {
    for (;;) {
        const int count = static_cast<int>(arrows.size());
        if (count == 0)
            co_return;
        // Brings any index into 0 to count - 1, even a negative one: with 5 arrows, -1 gives -1 +
        // 5 = 4.
        index = ((index % count) + count) % count;
        // Turns off the arrow before this one; adding count first makes arrow 0 of 5 lead back to
        // 4.
        SetArrow((index + count - 1) % count, whiteArrow);
        // Each round begins with a rest, after the last arrow has been turned off.
        if (index == 0)
            co_await engine::WaitForSeconds{interval};
        SetArrow(index, greenArrow);
        index = (index + 1) % count;
        co_await engine::WaitForSeconds{pace};
    }
}
