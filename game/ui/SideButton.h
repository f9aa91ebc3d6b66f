// SideButton: a main-menu button at the screen's edge that slides out of sight and back.
//
// Hide slides it 500 canvas units past its resting place (to the right when DisappearFromRight, else to the
// left) over 0.5 s and then hides the object; Show brings the object back and slides it home. The resting
// place is the anchored position the button has when it awakes (after the scene has placed it). A new slide
// replaces one still running.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Tween.h"

#include <functional>

namespace engine {
class UiRect;
}

class SideButton : public engine::Component {
public:
    static constexpr float SlideDuration = 0.5f;
    static constexpr float SlideDistance = 500.0f;

    bool DisappearFromRight = false;
    // Whether the button belongs on the menu at all (SetEnable); the menu's show and hide leave disabled
    // buttons alone.
    bool IsEnabled = true;

    void Show(std::function<void()> onComplete = {});
    void Hide();
    // The same slides to and from a given anchored horizontal position.
    void ShowAtAnchorPosition(float x, std::function<void()> onComplete = {});
    void HideAtAnchorPosition(float x);
    void SetEnable(bool enable);

    // The anchored horizontal position it slides home to.
    float RestingPosition() const { return _restingX; }

protected:
    void Awake() override;

private:
    engine::UiRect& Rect();
    // Takes the resting place once: when awoken, or at the first slide if that comes first.
    void TakeRestingPosition();
    enum class AtEnd { Stay, HideObject };
    void SlideTo(float x, std::function<void()> onComplete, AtEnd atEnd);

    float _restingX = 0;
    bool _hasResting = false;
    engine::TweenHandle _slide;
};
