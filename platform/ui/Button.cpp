// Buttons: press feedback eased on the real clock, clicks on release.
#include "platform/ui/Button.h"

#include "platform/engine/Time.h"
#include "platform/ui/UiInput.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Seconds to go all the way between the resting and the pressed scale.
constexpr float kPressSeconds = 0.08f;
} // namespace

bool Button::IsPressed() const {
    return UiInput::PressedTarget() == this && UiInput::IsPressedTargetUnderPointer();
}

void Button::OnPointerDown(Vector2) {}
void Button::OnPointerUp(Vector2, bool) {}

void Button::OnPointerClick(Vector2) {
    onClick.Invoke();
}

void Button::Update() {
    float target = IsPressed() && interactable ? pressedScale : 1.0f;
    float step = std::fabs(1.0f - pressedScale) * Time::UnscaledDeltaTime() / kPressSeconds;
    if (_visualScale < target)
        _visualScale = std::min(target, _visualScale + step);
    else
        _visualScale = std::max(target, _visualScale - step);
}

void Button::OnDisable() {
    _visualScale = 1;
}

} // namespace engine
