// The thief level's alarm button: the sweeping hand and the one press.
#include "game/store/AlarmButton.h"

#include "platform/base/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tween.h"
#include "platform/render/Input.h"

#include <cmath>

float AlarmButton::SpeedFor(double fingerPeriod) {
    if (!std::isfinite(fingerPeriod) || fingerPeriod <= 0) {
        engine::Log::Warning("The alarm's sweep period {} is no time; the hand sweeps in {} s", fingerPeriod,
                             DefaultFingerPeriod);
        fingerPeriod = DefaultFingerPeriod;
    }
    return static_cast<float>(edgePos * 2 / (fingerPeriod * 0.5));
}

void AlarmButton::SetConfig(const TheftConfig& theftConfig) {
    speed = SpeedFor(theftConfig.FingerPeriod);
}

float AlarmButton::HandToButtonDistance() const {
    if (!hand || !button)
        return 0;
    return std::fabs(hand->GetTransform().LocalPosition().x - button->GetTransform().LocalPosition().x);
}

void AlarmButton::OnEnable() {
    // Placed once: the button shown again later (it is hidden after the press) stays where it was.
    if (_placed)
        return;
    _placed = true;
    isMoving = true;
    direction = 1;
    if (hand) {
        handPos = hand->GetTransform().LocalPosition();
        hand->GetTransform().SetLocalPosition(
            {engine::Random::Range(-edgePos, edgePos), handPos.y, handPos.z});
    }
    if (button) {
        const engine::Vector3 at = button->GetTransform().LocalPosition();
        button->GetTransform().SetLocalPosition({engine::Random::Range(-edgePos, edgePos), at.y, at.z});
    }
}

void AlarmButton::Update() {
    if (!isMoving)
        return;
    if (engine::Input::PointerPressed()) {
        Press();
        return;
    }
    if (!hand || !button)
        return;
    engine::Vector3 at = hand->GetTransform().LocalPosition();
    at.x += static_cast<float>(direction) * static_cast<float>(engine::Time::DeltaTime()) * speed;
    if (at.x > edgePos) {
        at.x = edgePos;
        direction = -1;
    } else if (at.x < -edgePos) {
        at.x = -edgePos;
        direction = 1;
    }
    hand->GetTransform().SetLocalPosition(at);
    const float d = HandToButtonDistance();
    if (d < OverButtonDistance && !isHandOverButton) {
        isHandOverButton = true;
        onHandEnter.Invoke();
    } else if (d > OverButtonDistance && isHandOverButton) {
        isHandOverButton = false;
        onHandExit.Invoke();
    }
}

void AlarmButton::Press() {
    if (_pressed)
        return;
    _pressed = true;
    isMoving = false;
    const bool succeed = HandToButtonDistance() < OverButtonDistance;
    // The hand points down at the rail: the press moves it onto the button (or the rail beside it).
    if (hand)
        engine::tween::MoveLocalY(hand->GetTransform(),
                                  hand->GetTransform().LocalPosition().y - HandPressTravel, PressDuration);
    // The button's pivot is at its base, so halving its height presses it in.
    if (succeed && button)
        engine::tween::ScaleY(button->GetTransform(), button->GetTransform().LocalScale().y * PressedScaleY,
                              PressDuration);
    onPress.Invoke(succeed);
}
