// The end-of-day tip box.
#include "game/progression/EndOfDayPanel.h"

#include "game/config/RemoteConfigAPI.h"
#include "game/money/UIMoneyPool.h"
#include "game/services/AdsAPI.h"
#include "game/services/Localiser.h"
#include "game/services/Tracker.h"
#include "game/ui/ButtonExtensions.h"
#include "game/ui/PanelFade.h"
#include "game/ui/ShineTurn.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiTweens.h"

namespace {

// Shows a day's revenue and tips, and lets the player claim the tips through a rewarded video or
// give them up. Render clears what the last showing left, stores the amounts and callbacks, and
// starts the lose-it timer. From there a lose-it tap closes the panel at once, while a rewarded
// tap leads through the ad to OnRewardedSucceed, which pays out and starts the closing pause. Both
// paths end in Close, where _closed lets only the first call through.
std::string Amount(const engine::Decimal& value) {
    return FormatText("{0:0.00}", {value});
}

} // namespace

void EndOfDayPanel::Start() {
    StartDecorations();
}

// The turning shine and the squashing tip box run as long as the panel lives.
void EndOfDayPanel::StartDecorations() {
    // Start and every Render come here; without the flag a second endless sequence would pull at
    // the same tip scale.
    if (_decorating)
        return;
    _decorating = true;
    if (shine)
        TurnShineForever(shine->GetTransform(), ShineHalfTurnSeconds);
    if (tipImage) {
        engine::Transform& tip = tipImage->GetTransform();
        // One round takes 1.6 s: 0.3 up, 0.2 down, 0.1 back and 1 s of rest. It ends at scale 1,
        // so the next round joins without a jump.
        engine::tween::CreateSequence(*tipImage)
            .Append(engine::tween::ScaleY(tip, 1.15f, 0.3f).SetEase(engine::Ease::OutSine))
            .Append(engine::tween::ScaleY(tip, 0.85f, 0.2f).SetEase(engine::Ease::InSine))
            .Append(engine::tween::ScaleY(tip, 1.0f, 0.1f).SetEase(engine::Ease::InSine))
            .AppendInterval(1.0f)
            .SetLoops(-1);
    }
}

void EndOfDayPanel::Render(int bonus, int day, const engine::Decimal& totalRevenue,
                           const engine::Decimal& tips, Callback onRewardedCompleted, Callback onClosed) {
    // A timer left running would enable the lose-it button too early, and a leftover pause would
    // close this new showing.
    _closingPause.Kill();
    _loseItTimer.Kill();
    _closed = false;
    PanelFade::Prepare(fadeGroup.Get());
    if (loseItText)
        loseItText->text.clear();
    if (loseItButton)
        loseItButton->interactable = false;
    if (rewardedButton)
        rewardedButton->interactable = true;
    _totalMoney = totalRevenue;
    _collectedTips = tips;
    _onRewardedCompleted = std::move(onRewardedCompleted);
    _onClosed = std::move(onClosed);

    if (DayTitle)
        DayTitle->text = Localiser::Get(LocalisationKey::END_OF_DAY_TITLE, day);
    if (TotalRevenue)
        TotalRevenue->text = Amount(totalRevenue);
    if (rewardedText)
        rewardedText->text = FormatText("<sprite=0> {0:0.00}", {tips});
    if (bonusText)
        bonusText->text = Localiser::Get(LocalisationKey::END_OF_DAY_BODY, bonus);

    GetSceneObject().SetActive(true);
    StartDecorations();
    // The rewarded tap kills the pulse, so a later showing needs a new one; a pulse still running
    // is kept.
    if (rewardedButton && !_pulse.IsActive())
        _pulse = ButtonExtensions::ScaleUpAndDown(*rewardedButton);
    if (fadeGroup)
        engine::tween::Fade(*fadeGroup, 1, FadeDuration);
    // Real time: the wait is the same whatever the game's time scale.
    _loseItTimer = engine::tween::DelayedCall(
        *this, RemoteConfigAPI::DefaultDelay(),
        [this] {
            if (loseItButton)
                loseItButton->interactable = true;
            if (loseItText)
                loseItText->text = Localiser::Get(LocalisationKey::LOSE_IT);
        },
        true);
    Tracker::TrackTipBoxScreen();
}

bool EndOfDayPanel::IsLoseItReady() const {
    return loseItButton && loseItButton->interactable;
}

void EndOfDayPanel::HandleLoseItTapped() {
    if (!IsLoseItReady())
        return;
    Close();
}

void EndOfDayPanel::HandleRewardedTapped() {
    if (_closed || (rewardedButton && !rewardedButton->interactable))
        return;
    if (!AdsAPI::CanRequestRewardedVideo())
        return;
    // The lose-it timer keeps running during the video, so the panel may already be closed when
    // success is reported. OnRewardedSucceed therefore checks the state again.
    AdsAPI::ShowRewarded(*this, [this] { OnRewardedSucceed(); });
    // Disabling the button stops a second tap from asking for another video. The scale is reset
    // because a killed pulse can leave the button at an in-between size.
    if (rewardedButton) {
        rewardedButton->interactable = false;
        _pulse.Kill();
        ButtonExtensions::StopAnimations(*rewardedButton);
        rewardedButton->GetTransform().SetLocalScale({1, 1, 1});
    }
}

void EndOfDayPanel::OnRewardedSucceed() {
    // The running pause also marks the reward as paid, so a repeated success report does nothing.
    if (!uiMoneyPool || !rewardedButton || _closed || _closingPause.IsActive())
        return;
    // Paid before the pause starts, so a lose-it tap that cuts the pause short cannot cost the
    // player the reward.
    if (_onRewardedCompleted)
        _onRewardedCompleted();
    if (auto* rect = rewardedButton->GetSceneObject().GetComponent<engine::UiRect>())
        uiMoneyPool->AnimateMoneyIncome(rect->ScreenPosition());
    _closingPause = engine::tween::CreateSequence(*this);
    // Revenue of 120.00 with tips of 8.50 changes to 128.50 after 1.5 s; the panel closes 1.25 s
    // later.
    _closingPause.AppendInterval(TotalRiseDelay)
        .AppendCallback([this] {
            if (TotalRevenue)
                TotalRevenue->text = Amount(_totalMoney + _collectedTips);
        })
        .AppendInterval(CloseDelay)
        .AppendCallback([this] { Close(); });
}

void EndOfDayPanel::Close() {
    if (_closed)
        return;
    _closed = true;
    // The first close wins: a pending closing pause is dropped.
    _closingPause.Kill();
    // Otherwise the timer could enable the lose-it button while the panel fades out.
    _loseItTimer.Kill();
    PanelFade::Close(*this, fadeGroup.Get(), _onClosed, FadeDuration);
}
