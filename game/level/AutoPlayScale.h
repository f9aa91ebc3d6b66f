// The automated player at the scale: drags pieces from the basket onto the scale until the weight matches,
// and takes pieces off again when the scale shows too much. It plans a set of pieces that weighs the
// target; with the choice scale=overshoot it first puts one piece too many on, then takes it off.
#pragma once

#include "game/level/AutoPlayChoices.h"
#include "platform/engine/Math.h"

#include <optional>
#include <vector>

class GameController;
class InputHandler;
namespace engine {
class Camera;
}

class AutoPlayScale {
public:
    static constexpr float DragSeconds = 0.35f;
    static constexpr int DragSteps = 8;

    // One look in MoveFruit; true when it scheduled a drag.
    bool Look(GameController& controller, InputHandler& input, const engine::Camera& camera,
              const AutoPlayChoices& choices, float pause);
    bool Overshot() const { return _overshot; }

private:
    std::optional<std::vector<int>> _plan;
    int _extra = -1;
    bool _overshot = false;
};
