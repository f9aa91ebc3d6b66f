// ButtonExtensions: the animations every button of the game may run, and its localised caption.
//
// Pulse (ScaleUpAndDown): an endless yoyo to 1.05 and back, 0.6 s each way, easing in and out.
// Shake: an endless wiggle about the screen axis (to +5° in 0.05 s, −5° in 0.1 s, +5° in 0.1 s, −5° in
// 0.1 s, back to 0° in 0.05 s, then a 0.5 s pause), held by a StartedSequence on the button's object; each
// Shake adds one. StopAnimations stops one of them (the oldest) and puts the button back upright at scale 1.
#pragma once

#include "game/services/Localiser.h"
#include "platform/engine/Tween.h"

#include <initializer_list>

namespace engine {
class Button;
}

class ButtonExtensions {
public:
    static constexpr float PulseScale = 1.05f;
    static constexpr float PulseDuration = 0.6f;
    static constexpr float ShakeAngle = 5.0f;
    static constexpr float ShakePause = 0.5f;

    static engine::TweenHandle ScaleUpAndDown(engine::Button& button);
    static engine::Sequence Shake(engine::Button& button);
    // Whether a shake was stopped.
    static bool StopAnimations(engine::Button& button);
    // The first label under the button (inactive ones included) takes the key's text; false without one.
    static bool Localise(engine::Button& button, LocalisationKey key,
                         std::initializer_list<TextArgument> arguments = {});
};
