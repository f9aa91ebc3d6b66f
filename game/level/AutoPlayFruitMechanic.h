// The automated player in the fruit mini-game. It answers the offer, holds a real press on the 3D view and
// lets go so that the needle stops in the middle of the green quarter (about 45°, less the way the needle
// still turns while the gate takes its 0.25 s to close), and taps the won or lost card's button.
//
// fruit=win pours and stops once; fruit=overshoot holds on until the bucket breaks, restarts, then wins;
// fruit=early lets go once before the needle reaches the quarter, then presses again and wins.
#pragma once

#include "game/level/AutoPlayChoices.h"
#include "platform/engine/Math.h"
#include "platform/render/Camera.h"

#include <optional>

class GameController;

class AutoPlayFruitMechanic {
public:
    // The angle the needle is aimed to stop at.
    static constexpr float AimAngle = 45.0f;
    // Where "early" lets go: this far into the needle's sweep from its rest.
    static constexpr float EarlySweep = 120.0f;

    // Whether this look is the mini-game's (a mini-game level past its start tap).
    static bool IsOn(const GameController& controller);
    // One look, every frame while IsOn: presses and releases go straight to the input; a button of the
    // mini-game's cards to tap is answered (the caller taps it at a person's pace).
    std::optional<engine::Vector2> Look(GameController& controller, const engine::Camera& camera,
                                        const AutoPlayChoices& choices);
    // Attempts restarted so far in this level.
    int Restarts() const { return _restarts; }
    bool Holding() const { return _holding; }

private:
    void Press(engine::Vector2 at);
    void Release();

    bool _holding = false;
    engine::Vector2 _at{};
    bool _releasedEarly = false;
    bool _overshot = false;
    int _restarts = 0;
    bool _lostSeen = false;
};
