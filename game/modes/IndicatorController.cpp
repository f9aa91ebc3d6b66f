// IndicatorController: the needle's sweep, wobble and the win and fail checks.
#include "game/modes/IndicatorController.h"

#include "game/modes/FruitsBlocker.h"
#include "game/modes/FruitsMechanicController.h"
#include "game/services/Tracker.h"
#include "platform/base/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"

#include <algorithm>

// Turns the needle while the player holds and decides the attempt from its world angle.
// MoveIndicator starts, resumes or pauses the sweep; a pause runs the win check, and each sweep
// step runs the fail check. isPlay tells a resume from a fresh start, and fullTour remembers a
// visit to the zone; both last until ResetIndicator. Awake has to run first, since the reset
// returns to the rotations it stores.
void IndicatorController::Awake() {
    defaultRotation = GetTransform().Rotation();
    if (indicatorAnim)
        defaultIndicatorAnimRotation = indicatorAnim->GetTransform().LocalRotation();
}

float IndicatorController::NeedleAngle() const {
    return GetTransform().EulerAngles().z;
}

void IndicatorController::MoveIndicator(IndicatorCase indicatorCase) {
    if (indicatorCase == IndicatorCase::Pause) {
        PauseIndicator();
        return;
    }
    // isPlay stays true through a pause, so a later press resumes the two tweens where they
    // stopped.
    if (!isPlay) {
        StartSweep();
        return;
    }
    Tracker::TrackWeighingVegetablesContinue();
    _sweep.Play();
    _wobble.Play();
}

void IndicatorController::StartSweep() {
    int seconds = fruitsMechanicController ? fruitsMechanicController->Config().Duration : DefaultDuration;
    if (seconds < 1) {
        engine::Log::Warning("The fruit mini-game's Duration is {}; the needle sweeps in {} s", seconds,
                             DefaultDuration);
        seconds = DefaultDuration;
    }
    duration = static_cast<float>(seconds);
    isPlay = true;
    if (hideTutorial)
        hideTutorial();
    _sweepStart = GetTransform().Rotation();
    // On every step and at the end the needle may have run through the zone.
    _sweep =
        engine::tween::Float(
            *this, 0, SweepDegrees, duration,
            [this](float degrees) {
                // Each step is computed from the start rotation, so no error builds up. The turn
                // stands on the left of the product to act about world Z, the axis NeedleAngle
                // reads.
                GetTransform().SetRotation(engine::Quaternion::AngleAxis(degrees, {0, 0, 1}) * _sweepStart);
                // Must follow the rotation, as the check reads the angle back from the transform.
                FailCheck();
            })
            .SetDelay(SweepDelay)
            .SetEase(engine::Ease::Linear);

    if (indicatorAnim) {
        // The shake's turning points, alternating sides, each up to a random share of the strength.
        const int shakes = static_cast<int>(WobbleVibrato * WobbleCycle);
        // 20 * 20 = 400 shakes give 401 points. The first and last stay 0, so the endless loop
        // restarts without a jump.
        _wobblePoints.assign(static_cast<std::size_t>(shakes) + 1, 0.0f);
        for (int i = 1; i < shakes; ++i) {
            // The fade falls from 1 at the first point to 0.005 at point 399. Point 1 lies between
            // -6° and -12°, point 201 between -3° and -6°.
            const float fade = 1.0f - static_cast<float>(i - 1) / static_cast<float>(shakes);
            const float side = i % 2 == 0 ? 1.0f : -1.0f;
            _wobblePoints[static_cast<std::size_t>(i)] =
                side * WobbleStrength * fade * engine::Random::Range(0.5f, 1.0f);
        }
        _wobble =
            engine::tween::Float(*indicatorAnim, 0, 1, WobbleCycle, [this](float along) { Wobble(along); })
                .SetDelay(WobbleDelay)
                .SetLoops(-1)
                .SetEase(engine::Ease::Linear);
    }
}

void IndicatorController::Wobble(float along) {
    if (!indicatorAnim || _wobblePoints.size() < 2)
        return;
    const float at = std::clamp(along, 0.0f, 1.0f) * static_cast<float>(_wobblePoints.size() - 1);
    // Capped at the last segment, so that along = 1 gives segment 399 with t = 1 and does not read
    // past the end. At along = 0.50125, at is 200.5, halfway between points 200 and 201.
    const auto segment = std::min(static_cast<std::size_t>(at), _wobblePoints.size() - 2);
    const float t = at - static_cast<float>(segment);
    const float degrees = _wobblePoints[segment] + (_wobblePoints[segment + 1] - _wobblePoints[segment]) * t;
    indicatorAnim->GetTransform().SetLocalRotation(defaultIndicatorAnimRotation *
                                                   engine::Quaternion::AngleAxis(degrees, {0, 0, 1}));
}

void IndicatorController::PauseIndicator() {
    _sweep.Pause();
    _wobble.Pause();
    SuccessCheck();
}

void IndicatorController::SuccessCheck() {
    const float angle = NeedleAngle();
    // The zone is half open: 0° wins, exactly 90° does not.
    if (angle >= 0 && angle < ZoneEnd) {
        if (fruitsMechanicController)
            fruitsMechanicController->StartFruitsFlow();
        return;
    }
    // Not yet in the zone: the player may press again and the needle goes on from here.
    Tracker::TrackWeighingVegetablesRelease();
}

void IndicatorController::FailCheck() {
    const float angle = NeedleAngle();
    if (angle < ZoneEnd) {
        fullTour = true;
        return;
    }
    // The rest angle is past 90° too, so fullTour is what tells leaving the zone from not having
    // reached it. From 100° the needle enters after 260° and fails just after 350° of the 370°,
    // about 18.9 s into a 20 s sweep.
    if (angle > ZoneEnd && fullTour) {
        if (fruitsMechanicController)
            fruitsMechanicController->ShowFailLevel();
        ResetIndicator();
    }
}

void IndicatorController::ResetIndicator() {
    fullTour = false;
    isPlay = false;
    // Both tweens are killed before the rotations are restored, so neither can move the needle off
    // its rest angle.
    _sweep.Kill();
    _wobble.Kill();
    GetTransform().SetRotation(defaultRotation);
    if (indicatorAnim)
        indicatorAnim->GetTransform().SetLocalRotation(defaultIndicatorAnimRotation);
    if (fruitsBlocker)
        fruitsBlocker->Close();
}
