// FadeInOutBehaviour: a popup that fades in and out through the canvas group of its object, and catches
// touches only while it is fully shown.
//
// Show: alpha 0, the object shown, a fade to 1 over 0.25 s, then interactive, then the caller's onShown.
// The popup catches touches from the start of the fade-in, so a quick second tap never falls through to
// what lies behind it (the tap-to-play area, the store); its buttons answer once it is fully shown.
// Hide: at once inert and transparent to touches, a fade to 0 over 0.25 s, then the caller's onHidden,
// then the object hidden. A new Show or Hide replaces a fade still running (its callback is dropped).
// Subclasses add their drawing around these.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Tween.h"

#include <functional>

namespace engine {
class CanvasGroup;
}

class FadeInOutBehaviour : public engine::Component {
public:
    static constexpr float FadeDuration = 0.25f;

    virtual void Show(std::function<void()> onShown = {});
    virtual void Hide(std::function<void()> onHidden = {});

    // Shown, or being faded in.
    bool IsShown() const { return _shown; }
    // The group the fades work on (added to the object when it has none).
    engine::CanvasGroup& Group();

protected:
    void Awake() override;
    // Called when a Hide has finished, after onHidden and before the object is hidden.
    virtual void OnHidden() {}

private:
    engine::TweenHandle _fade;
    bool _shown = false;
};
