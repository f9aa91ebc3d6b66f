// TimeLimitLostView: the card after giving up on a level against the clock; its one button plays the level
// again from the start.
#pragma once

#include "game/ui/FadeInOutBehaviour.h"

#include <functional>

namespace engine {
class Button;
class Label;
} // namespace engine

class TimeLimitLostView : public FadeInOutBehaviour {
public:
    // Scene-wired.
    engine::Ref<engine::Label> TitleLabel;
    engine::Ref<engine::Label> RetryLabel;
    engine::Ref<engine::Button> retryButton;

    // Shows the card; its retry calls onRetryTapped once.
    void Listen(std::function<void()> onRetryTapped);
    void HandleRetryTapped();

    void Show(std::function<void()> onShown = {}) override;

private:
    std::function<void()> _onRetryTapped;
};
