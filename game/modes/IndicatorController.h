// IndicatorController: the gauge under the bucket. While the gate is open its needle sweeps on (a full turn
// and ten degrees over the level's Duration); stopping it inside the green quarter, 0° to 90°, wins;
// sweeping through that quarter while the gate stays open breaks the bucket.
//
// The needle's angle is its rotation about world Z, 0° to 360°. Its rest angle is the scene's: outside the
// zone (at 100° it turns 260° before it enters), so a short tap never wins with an empty bucket.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Tween.h"

#include <functional>

class FruitsBlocker;
class FruitsMechanicController;

enum class IndicatorCase { Play = 0, Pause = 1 };

class IndicatorController : public engine::Component {
public:
    static constexpr float SweepDegrees = 370.0f;
    static constexpr float SweepDelay = 0.6f;
    static constexpr float ZoneEnd = 90.0f;
    // The needle's wobble: a shake about Z of 12°, 20 shakes a second over a 20 s cycle, the first after 1 s.
    static constexpr float WobbleStrength = 12.0f;
    static constexpr int WobbleVibrato = 20;
    static constexpr float WobbleCycle = 20.0f;
    static constexpr float WobbleDelay = 1.0f;
    // A Duration below one second is not a sweep: this is used instead.
    static constexpr int DefaultDuration = 20;

    // Scene-wired: the needle's wobbling part (a child of the needle), the controller, the gate.
    engine::Ref<engine::SceneObject> indicatorAnim;
    engine::Ref<FruitsMechanicController> fruitsMechanicController;
    engine::Ref<FruitsBlocker> fruitsBlocker;
    // Hides the tap-and-hold hint when the sweep starts.
    std::function<void()> hideTutorial;

    // The sweep has been started.
    bool isPlay = false;
    // The needle has been inside the zone during this sweep.
    bool fullTour = false;
    // Seconds of the whole sweep, from the level's config when the sweep starts.
    float duration = DefaultDuration;
    engine::Quaternion defaultRotation{};
    engine::Quaternion defaultIndicatorAnimRotation{};

    // Play: starts the sweep the first time, resumes it later. Pause: as PauseIndicator.
    void MoveIndicator(IndicatorCase indicatorCase);
    // Stops the needle and the wobble where they are, then checks for a win.
    void PauseIndicator();
    // Back to the rest angle, the sweep not started, the gate closed (without callback).
    void ResetIndicator();
    // The needle's angle about world Z, 0° to 360°.
    float NeedleAngle() const;

protected:
    void Awake() override;

private:
    void StartSweep();
    void SuccessCheck();
    void FailCheck();
    void Wobble(float along);

    engine::TweenHandle _sweep;
    engine::TweenHandle _wobble;
    engine::Quaternion _sweepStart{};
    std::vector<float> _wobblePoints;
};
