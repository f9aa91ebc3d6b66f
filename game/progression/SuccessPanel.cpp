// The level-complete panel.
#include "game/progression/SuccessPanel.h"

#include "game/config/RemoteConfigAPI.h"
#include "game/money/UIMoneyPool.h"
#include "game/progression/SuccessProgressBar.h"
#include "game/services/AdsAPI.h"
#include "game/services/Localiser.h"
#include "game/services/Tracker.h"
#include "game/ui/ButtonExtensions.h"
#include "game/ui/HapticFeedback.h"
#include "game/ui/PanelFade.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiTweens.h"

namespace {

// The plain figure for the total; Reward below puts a sprite tag in front of the same format.
std::string Amount(const engine::Decimal& value) {
    return FormatText("{0:0.00}", {value});
}

std::string Reward(const engine::Decimal& value) {
    return FormatText("<sprite=0> {0:0.00}", {value});
}

} // namespace

// Resets what an earlier showing left, keeps the figures needed after a tap, fills the texts and
// fades in. Collecting, or finishing a rewarded video, leads to StartClosingPause, which raises
// the total and then calls Close. With a previous total of 100, a revenue of 20 and a multiplier
// of 3, the total starts at 100 and ends at 120 after a collect or 160 after the video.
void SuccessPanel::Show(const engine::Decimal& revenue, const engine::Decimal& previousTotalRevenue,
                        int totalSaleCount, const std::optional<CategoryConfig>& nextCategory,
                        int rewardedVideoMultiplier, int titleBonusPercentage, Callback onRewardedCompleted,
                        Callback onClosed) {
    // Every showing starts afresh: a pending pause or delay of an earlier one is dropped.
    _closingPause.Kill();
    _claimDelay.Kill();
    // _closing turns taps away once an outcome is chosen, and _closed keeps Close from running
    // twice. Left set, they would make a panel shown again ignore its buttons and never close.
    _closing = false;
    _closed = false;

    PanelFade::Prepare(fadeGroup.Get());
    _onRewardedCompleted = std::move(onRewardedCompleted);
    _onClosed = std::move(onClosed);
    _revenue = revenue;
    _previousTotalRevenue = previousTotalRevenue;
    _rewardedVideoMultiplier = rewardedVideoMultiplier;

    if (Revenue)
        Revenue->text = Reward(revenue);
    if (TotalAmount)
        TotalAmount->text = Amount(previousTotalRevenue);
    if (rewardedText)
        rewardedText->text = Reward(revenue * engine::Decimal(rewardedVideoMultiplier));
    if (rewardedTitle)
        rewardedTitle->text = FormatText("<sprite=0>    X{0}", {rewardedVideoMultiplier});
    if (titleBonus)
        titleBonus->text =
            titleBonusPercentage > 0
                ? Localiser::Get(LocalisationKey::CAREER_UPGRADE_POPUP_BONUS_INCLUDED, titleBonusPercentage)
                : std::string();
    if (Title)
        Title->text = Localiser::Get(LocalisationKey::LEVEL_COMPLETED);

    // The panel is up (still transparent) before its parts start their own timed steps.
    GetSceneObject().SetActive(true);
    // The last closing disabled this button, so it is enabled again, but it stays hidden until the
    // claim delay is over and only the rewarded button is offered at first.
    if (collectButton) {
        collectButton->interactable = true;
        collectButton->GetSceneObject().SetActive(false);
    }
    if (rewardedButton) {
        rewardedButton->interactable = true;
        rewardedButton->GetTransform().SetLocalScale({1, 1, 1});
    }
    const float claimDelay = RemoteConfigAPI::LevelCompleteClaimDelay();
    // A delay of zero or less shows the button within this call, without a timer.
    if (claimDelay > 0)
        _claimDelay = engine::tween::DelayedCall(*this, claimDelay, [this] { EnableCollectButton(); });
    else
        EnableCollectButton();

    if (progressBar) {
        // With no next category the bar is hidden and keeps its old data.
        progressBar->GetSceneObject().SetActive(nextCategory.has_value());
        if (nextCategory)
            progressBar->SetData(totalSaleCount, *nextCategory);
    }

    if (fadeGroup)
        engine::tween::Fade(*fadeGroup, 1, FadeInDuration);
    if (rewardedButton) {
        // The pulse of an earlier showing is ended first, so that two never scale the button at
        // once.
        _pulse.Kill();
        _pulse = ButtonExtensions::ScaleUpAndDown(*rewardedButton);
    }
    Tracker::TrackLevelEndScreen();
}

void SuccessPanel::EnableCollectButton() {
    if (collectButton)
        collectButton->GetSceneObject().SetActive(true);
}

void SuccessPanel::StopRewardedPulse() {
    _pulse.Kill();
    if (rewardedButton) {
        ButtonExtensions::StopAnimations(*rewardedButton);
        // A pulse stopped midway leaves the button at whatever size it had reached, so the scale
        // is put back to 1.
        rewardedButton->GetTransform().SetLocalScale({1, 1, 1});
    }
}

// Starts the flight at the button's place on screen: the UiRect's screen position, or the
// transform's own x and y when there is no UiRect. Without a pool nothing flies and the caller
// simply goes on.
void SuccessPanel::PlayMoneyFlight(engine::Button& from) {
    if (!uiMoneyPool)
        return;
    auto* rect = from.GetSceneObject().GetComponent<engine::UiRect>();
    const engine::Vector3 position = from.GetTransform().Position();
    uiMoneyPool->AnimateMoneyIncome(rect ? rect->ScreenPosition() : engine::Vector2{position.x, position.y});
}

void SuccessPanel::HandleCollectTapped() {
    if (_closing || (collectButton && !collectButton->interactable))
        return;
    HapticFeedback::Play(HapticStrength::Heavy);
    if (collectButton)
        PlayMoneyFlight(*collectButton);
    if (TotalAmount)
        TotalAmount->text = Amount(_previousTotalRevenue);
    if (collectButton)
        collectButton->interactable = false;
    // Both buttons are disabled, so no video can be started during the closing pause for revenue
    // already collected.
    if (rewardedButton)
        rewardedButton->interactable = false;
    StopRewardedPulse();
    StartClosingPause();
}

void SuccessPanel::HandleRewardedTapped() {
    if (_closing || (rewardedButton && !rewardedButton->interactable))
        return;
    // Asked before anything is changed, so when no video can be requested the button stays enabled
    // and pulsing for another tap.
    if (!AdsAPI::CanRequestRewardedVideo())
        return;
    if (TotalAmount)
        TotalAmount->text = Amount(_previousTotalRevenue);
    // Only this button is disabled and _closing stays false, so collecting remains possible until
    // the video succeeds.
    if (rewardedButton)
        rewardedButton->interactable = false;
    StopRewardedPulse();
    // Only success is answered: after a failed video the collect button is still there.
    AdsAPI::ShowRewarded(*this, [this] { OnRewardedSucceed(); });
}

// Applies the multiplier and starts the closing. If a collect tap began the closing in the
// meantime, _closing ends this before the revenue is changed.
void SuccessPanel::OnRewardedSucceed() {
    if (!uiMoneyPool || !rewardedButton || _closing)
        return;
    if (collectButton)
        collectButton->interactable = false;
    // The stored revenue itself is multiplied, because the closing pause adds it to the previous
    // total: 20 times 3 makes 60. StartClosingPause below sets _closing, so a second success
    // cannot multiply it again.
    _revenue = _revenue * engine::Decimal(_rewardedVideoMultiplier);
    if (_onRewardedCompleted)
        _onRewardedCompleted();
    PlayMoneyFlight(*rewardedButton);
    StartClosingPause();
}

// Runs the ending in steps: wait TotalRiseDelay, show the new total, wait CloseDelay, close. The
// sequence is kept in _closingPause so that Show can kill it. The amounts are read when the
// callback runs, not when it is queued.
void SuccessPanel::StartClosingPause() {
    if (_closing)
        return;
    _closing = true;
    _closingPause = engine::tween::CreateSequence(*this);
    _closingPause.AppendInterval(TotalRiseDelay)
        .AppendCallback([this] {
            if (TotalAmount)
                TotalAmount->text = Amount(_revenue + _previousTotalRevenue);
        })
        .AppendInterval(CloseDelay)
        .AppendCallback([this] { Close(); });
}

// Hands the fade-out and the caller's callback to PanelFade; _closed is set beforehand, so another
// call does nothing until Show clears it.
void SuccessPanel::Close() {
    if (_closed)
        return;
    _closed = true;
    PanelFade::Close(*this, fadeGroup.Get(), _onClosed, FadeOutDuration);
}
