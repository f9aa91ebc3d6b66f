// FruitsBlocker: the gate's two moves.
#include "game/modes/FruitsBlocker.h"

#include "platform/engine/Transform.h"

void FruitsBlocker::Awake() {
    defaultPos = GetTransform().Position();
}

void FruitsBlocker::BlockUp(std::function<void()> onMoved) {
    MoveTo(BlockerCase::blockUp, defaultPos + engine::Vector3{0, LiftHeight, 0}, std::move(onMoved));
}

void FruitsBlocker::BlockDown(std::function<void()> onMoved) {
    MoveTo(BlockerCase::blockDown, defaultPos, std::move(onMoved));
}

void FruitsBlocker::Close() {
    MoveTo(BlockerCase::blockDown, defaultPos, {});
}

void FruitsBlocker::MoveTo(BlockerCase blockerCase, engine::Vector3 position, std::function<void()> onMoved) {
    // The move in progress is dropped without its end callback.
    _move.Kill();
    _blockerCase = blockerCase;
    moveIndicator = std::move(onMoved);
    // The tween belongs to the gate's own object: its callback never outlives the gate.
    _move = engine::tween::Move(GetTransform(), position, MoveDuration).OnComplete([this] {
        if (moveIndicator)
            moveIndicator();
    });
}
