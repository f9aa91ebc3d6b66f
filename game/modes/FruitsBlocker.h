// FruitsBlocker: the hopper's gate. Closed it holds the produce in the chute; raised it lets the produce pour
// into the bucket. Each move takes 0.25 s; a move cut short by the opposite one never reports its end.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Tween.h"

#include <functional>

enum class BlockerCase { blockUp = 0, blockDown = 1 };

class FruitsBlocker : public engine::Component {
public:
    static constexpr float LiftHeight = 0.8f;
    static constexpr float MoveDuration = 0.25f;

    // The closed position, taken when the gate awakes.
    engine::Vector3 defaultPos{};
    // Run when the gate's current move ends.
    std::function<void()> moveIndicator;

    BlockerCase Case() const { return _blockerCase; }
    bool IsOpen() const { return _blockerCase == BlockerCase::blockUp; }
    // Opens the gate; onMoved runs once it is fully up (unless a BlockDown comes first).
    void BlockUp(std::function<void()> onMoved);
    // Closes the gate; onMoved runs once it is fully down (unless a BlockUp comes first).
    void BlockDown(std::function<void()> onMoved);
    // Closes the gate without any callback (the gauge's reset).
    void Close();

protected:
    void Awake() override;

private:
    void MoveTo(BlockerCase blockerCase, engine::Vector3 position, std::function<void()> onMoved);

    BlockerCase _blockerCase = BlockerCase::blockDown;
    engine::TweenHandle _move;
};
