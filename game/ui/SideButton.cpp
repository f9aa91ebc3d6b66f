// Main-menu side buttons' slides.
#include "game/ui/SideButton.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiTweens.h"

// Moves the button along x only, with every slide going through SlideTo and one shared tween
// handle. Show and Hide work from the resting x, which is taken once, and pass their target to the
// AnchorPosition methods.
engine::UiRect& SideButton::Rect() {
    if (auto* rect = GetComponent<engine::UiRect>())
        return *rect;
    return GetSceneObject().AddComponent<engine::UiRect>();
}

void SideButton::Awake() {
    TakeRestingPosition();
}

void SideButton::TakeRestingPosition() {
    // Taken again during or after a slide, the displaced x would become the new home.
    if (!_hasResting) {
        _restingX = Rect().AnchoredPosition().x;
        _hasResting = true;
    }
}

void SideButton::SlideTo(float x, std::function<void()> onComplete, AtEnd atEnd) {
    TakeRestingPosition();
    // Without this two tweens would drive the same x, and the end of an old hide could deactivate
    // a button that is being shown again.
    _slide.Kill();
    _slide = engine::tween::AnchorPositionX(Rect(), x, SlideDuration)
                 .OnComplete([this, atEnd, onComplete = std::move(onComplete)] {
                     if (atEnd == AtEnd::HideObject)
                         GetSceneObject().SetActive(false);
                     if (onComplete)
                         onComplete();
                 });
}

void SideButton::Show(std::function<void()> onComplete) {
    TakeRestingPosition();
    ShowAtAnchorPosition(_restingX, std::move(onComplete));
}

void SideButton::Hide() {
    TakeRestingPosition();
    // From a resting x of 40 the target is 540 to the right or -460 to the left.
    HideAtAnchorPosition(_restingX + (DisappearFromRight ? SlideDistance : -SlideDistance));
}

void SideButton::ShowAtAnchorPosition(float x, std::function<void()> onComplete) {
    // A finished hide left the object inactive, so it is switched on before the slide home starts.
    GetSceneObject().SetActive(true);
    SlideTo(x, std::move(onComplete), AtEnd::Stay);
}

void SideButton::HideAtAnchorPosition(float x) {
    SlideTo(x, {}, AtEnd::HideObject);
}

void SideButton::SetEnable(bool enable) {
    IsEnabled = enable;
    GetSceneObject().SetActive(enable);
}
