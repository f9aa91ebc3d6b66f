// The automated player at the card terminal: taps the keys of the price's digits and then confirm, once the
// terminal is in place. With the choice card=wrong it first taps one wrong key per card level.
#pragma once

#include "game/level/AutoPlayChoices.h"
#include "platform/engine/Math.h"

#include <optional>

class GameController;
namespace engine {
class Camera;
}

class AutoPlayCard {
public:
    // The screen point of the key to tap next; none while the terminal is not ready.
    std::optional<engine::Vector2> NextTap(GameController& controller, const engine::Camera& camera,
                                           const AutoPlayChoices& choices);

private:
    bool _wrongTapped = false;
};
