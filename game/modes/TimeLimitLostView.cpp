// The lost card's texts and its retry.
#include "game/modes/TimeLimitLostView.h"

#include "game/services/Localiser.h"
#include "platform/ui/Label.h"

#include <utility>

void TimeLimitLostView::Listen(std::function<void()> onRetryTapped) {
    _onRetryTapped = std::move(onRetryTapped);
    Show();
}

void TimeLimitLostView::Show(std::function<void()> onShown) {
    if (TitleLabel)
        TitleLabel->text = Localiser::Get(LocalisationKey::LEVEL_LOST_TITLE);
    if (RetryLabel)
        RetryLabel->text = Localiser::Get(LocalisationKey::RETRY);
    FadeInOutBehaviour::Show(std::move(onShown));
}

void TimeLimitLostView::HandleRetryTapped() {
    // The level reloads from the retry: a second tap in the same moment would reload it twice.
    if (auto retry = std::exchange(_onRetryTapped, {}))
        retry();
}
