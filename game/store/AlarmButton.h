// AlarmButton: the alarm under the counter on a thief level. A hand sweeps from side to side over a rail
// that holds the red button; the first press of the finger anywhere on the screen stops the hand and
// presses where it is. Within 0.1 of the button along x the alarm goes off (succeed), otherwise the press
// misses. It takes exactly one press for as long as it lives.
//
// The button reads the engine's pointer itself: the level's input handler is off while it is shown. The
// hand and the button are placed at random x in [-0.32, 0.32] of the rail when the alarm first becomes
// active; the hand then sweeps between the two edges at `speed`.
#pragma once

#include "game/config/TheftConfig.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"

class AlarmButton : public engine::Component {
public:
    // The hand sweeps between -edgePos and +edgePos (local x of the rail).
    static constexpr float edgePos = 0.32f;
    // The hand is over the button when it is closer than this along x.
    static constexpr float OverButtonDistance = 0.1f;
    // The press: the hand moves this far onto the button, the button sinks to this share of its height.
    static constexpr float HandPressTravel = 0.1f;
    static constexpr float PressDuration = 0.5f;
    static constexpr float PressedScaleY = 0.5f;
    // A sweep period that is no time, or no number at all, sweeps in this many seconds.
    static constexpr double DefaultFingerPeriod = 2.0;

    // Scene-wired: the sweeping hand and the button, children of the rail (their transforms move).
    engine::Ref<engine::SceneObject> hand;
    engine::Ref<engine::SceneObject> button;

    // Units per second.
    float speed = edgePos * 2 / static_cast<float>(DefaultFingerPeriod * 0.5);
    int direction = 1;
    bool isMoving = false;
    // The hand's position when it was placed.
    engine::Vector3 handPos{};
    bool isHandOverButton = false;

    // Raised once, with whether the press was over the button.
    engine::Event<bool> onPress;
    engine::Event<> onHandEnter;
    engine::Event<> onHandExit;

    // speed := 0.64 / (FingerPeriod × 0.5): the hand crosses the whole width in half the period.
    void SetConfig(const TheftConfig& theftConfig);
    // The sweep speed of a period (a bad period gives the default one's, with a warning).
    static float SpeedFor(double fingerPeriod);

    // |hand x − button x| on the rail.
    float HandToButtonDistance() const;
    // The press has happened (by the finger or by Press()).
    bool WasPressed() const { return _pressed; }
    // Stops the hand and presses where it is; does nothing after the first press.
    void Press();

protected:
    void OnEnable() override;
    void Update() override;

private:
    bool _placed = false;
    bool _pressed = false;
};
