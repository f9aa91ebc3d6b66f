// TimeLimitTimeoutView: the card when the clock of a level runs out. A circle empties over a few seconds
// beside "Keep playing" (extra seconds for a rewarded video); "Give up" appears after a short delay.
#pragma once

#include "game/ui/FadeInOutBehaviour.h"
#include "platform/engine/Tween.h"

#include <functional>

namespace engine {
class Button;
class Image;
class Label;
class SceneObject;
} // namespace engine

class TimeLimitTimeoutView : public FadeInOutBehaviour {
public:
    // Scene-wired. Countdown is a radially filled image; GiveUp the give-up button's object.
    engine::Ref<engine::Image> Countdown;
    engine::Ref<engine::SceneObject> GiveUp;
    engine::Ref<engine::Label> TitleLabel;
    engine::Ref<engine::Label> AdditionalTimeLabel;
    engine::Ref<engine::Label> KeepPlayingLabel;
    engine::Ref<engine::Label> GiveUpLabel;
    engine::Ref<engine::Button> keepPlayingButton;
    engine::Ref<engine::Button> giveUpButton;

    // Stores what the two buttons do and shows the card.
    void Listen(std::function<void()> onExtraTimeRequest, std::function<void()> onSkip);
    // Keep playing.
    void HandleRetryTapped();
    // Give up.
    void HandleSkipTapped();

    // Whether the give-up button can be tapped.
    bool CanGiveUp() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::function<void()> _onSkip;
    std::function<void()> _onExtraTimeRequest;
    engine::TweenHandle _countdown;
    engine::TweenHandle _giveUpDelay;
};
