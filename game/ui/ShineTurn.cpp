// The shine's endless turn.
#include "game/ui/ShineTurn.h"

#include "platform/engine/Transform.h"

// Loops a relative half turn incrementally, so the angle runs on through 180, 360 and 540 instead
// of snapping back.
engine::TweenHandle TurnShineForever(engine::Transform& shine, float halfTurnSeconds) {
    return engine::tween::RotateLocal(shine, {0, 0, 180}, halfTurnSeconds, engine::RotateMode::FastBeyond360)
        .SetRelative()
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Incremental);
}
