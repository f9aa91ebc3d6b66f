// The timeout card: the emptying circle, its texts, and the give-up button shown after the delay.
#include "game/modes/TimeLimitTimeoutView.h"

#include "game/config/RemoteConfigAPI.h"
#include "game/services/Localiser.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiTweens.h"

#include <utility>

// Runs the timeout card: enabling it restarts the circle and the give-up delay, and disabling it
// stops both. Listen stores the two answers, which the tap handlers call only while the card is
// shown. Giving up also has to wait until its button has appeared.
void TimeLimitTimeoutView::Awake() {
    FadeInOutBehaviour::Awake();
    if (GiveUp)
        GiveUp->SetActive(false);
}

void TimeLimitTimeoutView::OnEnable() {
    if (Countdown) {
        Countdown->fillAmount = 1;
        _countdown.Kill();
        // The circle running out does nothing by itself: it only shows the offer's urgency.
        _countdown = engine::tween::FillAmount(
            *Countdown, 0, static_cast<float>(RemoteConfigAPI::TimeLimitOfferCircleDuration()));
    }
    if (TitleLabel)
        TitleLabel->text = Localiser::Get(LocalisationKey::LEVEL_LOST_TITLE);
    if (AdditionalTimeLabel)
        AdditionalTimeLabel->text =
            Localiser::Get(LocalisationKey::GET_EXTRA_SECONDS, RemoteConfigAPI::TimeLimitExtraSeconds());
    if (KeepPlayingLabel)
        KeepPlayingLabel->text = Localiser::Get(LocalisationKey::KEEP_PLAYING);
    if (GiveUpLabel)
        GiveUpLabel->text = Localiser::Get(LocalisationKey::GIVE_UP);
    // Hidden again on each enabling, as an earlier showing may have left it active.
    if (GiveUp)
        GiveUp->SetActive(false);
    // A delay still pending from before would bring the button up too early.
    _giveUpDelay.Kill();
    _giveUpDelay = engine::tween::DelayedCall(*this, RemoteConfigAPI::DefaultDelay(), [this] {
        if (GiveUp)
            GiveUp->SetActive(true);
    });
}

void TimeLimitTimeoutView::OnDisable() {
    _countdown.Kill();
    _giveUpDelay.Kill();
}

void TimeLimitTimeoutView::Listen(std::function<void()> onExtraTimeRequest, std::function<void()> onSkip) {
    // Both answers are stored before the card shows, so no tap finds an old one.
    _onExtraTimeRequest = std::move(onExtraTimeRequest);
    _onSkip = std::move(onSkip);
    Show();
}

bool TimeLimitTimeoutView::CanGiveUp() const {
    return IsShown() && GiveUp && GiveUp->ActiveSelf();
}

void TimeLimitTimeoutView::HandleRetryTapped() {
    // The request stays stored, so the button can be tapped again when no video was ready.
    if (IsShown() && _onExtraTimeRequest)
        _onExtraTimeRequest();
}

void TimeLimitTimeoutView::HandleSkipTapped() {
    if (!CanGiveUp())
        return;
    // Taken out before the call, so giving up runs once per Listen.
    if (auto skip = std::exchange(_onSkip, {}))
        skip();
}
