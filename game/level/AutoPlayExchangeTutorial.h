// The automated player in the exchange lesson: on the panel's first page it taps Next (once the button can
// be tapped); on the second it makes exactly the exchange the panel shows, dragging a piece out of that
// compartment onto the missing one. Otherwise it has nothing to do and the player plays on.
#pragma once

#include "platform/engine/Math.h"

#include <optional>

class GameController;
namespace engine {
class Camera;
}

struct AutoPlayExchangeStep {
    enum class Kind {
        // The panel is up but nothing can be done yet (the touch input is still off).
        Wait,
        TapNext,
        Drag,
    };
    Kind kind = Kind::Wait;
    // The tap's point, or where the drag starts and ends.
    engine::Vector2 from{};
    engine::Vector2 to{};
};

// What to do about the lesson now; none while the panel is not shown.
std::optional<AutoPlayExchangeStep> AutoPlayExchangeTutorialStep(GameController& controller,
                                                                 const engine::Camera& camera);
