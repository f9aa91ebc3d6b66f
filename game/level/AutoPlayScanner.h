// The automated player's hand on the scanner: grabs the gun, steers it in small moves onto the product's
// price tag while watching where the gun is, holds it there until the lights are full and lets go. With the
// choice scan=interrupt it slides off the tag once in the middle of the scan, then comes back.
//
// Every look schedules at most one finger event through the real input path; the automated player calls
// Look whenever the input is idle in ScanBarcode.
#pragma once

#include "game/level/AutoPlayChoices.h"
#include "platform/engine/Math.h"

class GameController;
class InputHandler;
namespace engine {
class Camera;
}

class AutoPlayScanner {
public:
    // The largest step of one steering move, and the pause after it (seconds).
    static constexpr float MaxStepPixels = 60.0f;
    static constexpr float StepSeconds = 0.05f;
    // How far off the tag an interruption slides the gun (screen pixels down).
    static constexpr float InterruptPixels = 400.0f;

    // One look; true when it scheduled something.
    bool Look(GameController& controller, InputHandler& input, const engine::Camera& camera,
              const AutoPlayChoices& choices);
    // Off the tag mid-scan happened (tests).
    bool Interrupted() const { return _interrupted; }

private:
    bool _pressed = false;
    engine::Vector2 _finger{};
    bool _interrupted = false;
    int _steps = 0;
};
