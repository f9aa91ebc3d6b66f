// The newspaper page at the end of a thief level.
#include "game/ui/TheftEndPanel.h"

#include "game/config/RemoteConfigAPI.h"
#include "game/level/ApplicationManager.h"
#include "game/money/UIMoneyPool.h"
#include "game/services/AdsAPI.h"
#include "game/services/Localiser.h"
#include "platform/base/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiTweens.h"

namespace {

std::string Amount(const engine::Decimal& money) {
    return FormatText("{0:0.00}", {money});
}

} // namespace

bool TheftEndPanel::IsShown() const {
    return GetSceneObject().ActiveInHierarchy();
}

// All three checks count: OfferReward turns off both the object and its interactable flag, the
// delayed call turns both back on, and OnRewardedSucceed clears only the flag, leaving a visible
// button that no longer answers.
bool TheftEndPanel::CanLoseIt() const {
    return loseItButton && loseItButton->interactable && loseItButton->GetSceneObject().ActiveInHierarchy();
}

// Clears what an earlier showing left behind before it looks at the state, so the same panel can
// be shown again with a new callback and bonus.
void TheftEndPanel::Render(TheftState state, const engine::Decimal& currentMoney, Callback onClose,
                           const engine::Decimal& rewardedBonus) {
    _currentMoney = currentMoney;
    if (currentMoneyText)
        currentMoneyText->text = Amount(currentMoney);
    if (nextText)
        nextText->text = Localiser::Get(LocalisationKey::NEXT);
    if (canvasGroup) {
        // An earlier fade still running would go on writing alpha after the reset to 0.
        engine::tween::Kill(*canvasGroup);
        canvasGroup->alpha = 0;
        // Close switches this off, so a second showing has to switch it on again.
        canvasGroup->interactable = true;
        canvasGroup->blocksRaycasts = true;
    }
    _onClose = std::move(onClose);
    _rewardedBonus = rewardedBonus;
    _closed = false;
    _crediting = false;
    _offersReward = false;
    GetSceneObject().SetActive(true);

    if (nextButton) {
        nextButton->GetSceneObject().SetActive(true);
        nextButton->interactable = true;
    }
    if (rewardedParent)
        rewardedParent->SetActive(false);
    if (newsParent) {
        newsParent->GetTransform().SetLocalScale({1, 1, 1});
    }

    // These starting values are the Robbed outcome, which is why its case below only breaks.
    LocalisationKey headline = LocalisationKey::THIEF_NEWS_FAILED;
    const engine::Sprite* picture = &robbedSprite;
    switch (state) {
    case TheftState::Catch:
        headline = LocalisationKey::THIEF_NEWS_SUCCESFUL_TAP;
        picture = &caughtSprite;
        // With a multiplier of 0 a caught thief keeps the plain success headline and the next
        // button; above 0 the page shrinks to 0.8 to share the screen with the offer, and the
        // headline is replaced.
        if (RemoteConfigAPI::ThiefRewardedMultiplier() > 0) {
            if (newsParent) {
                newsParent->GetTransform().SetLocalScale(
                    {RewardedNewsScale, RewardedNewsScale, RewardedNewsScale});
                newsParent->SetAnchoredPosition(RewardedNewsPosition);
            }
            OfferReward();
            headline = LocalisationKey::THIEF_NEWS_REWARDED;
        }
        break;
    case TheftState::Stall:
        headline = LocalisationKey::THIEF_NEWS_WATCHED_ADS;
        picture = &stalledSprite;
        break;
    case TheftState::Robbed:
        break;
    }
    if (title)
        title->text = Localiser::Get(headline);
    if (newsImage)
        newsImage->sprite = *picture;
    if (canvasGroup)
        engine::tween::Fade(*canvasGroup, 1, FadeDuration);
}

// Swaps the next button for the video offer. Lose-it starts hidden, without text and inert, and
// the delayed call undoes all three together. _rewardedBonus must already be set, since the
// offer's text is built from it here.
void TheftEndPanel::OfferReward() {
    _offersReward = true;
    if (nextButton)
        nextButton->GetSceneObject().SetActive(false);
    if (rewardedParent)
        rewardedParent->SetActive(true);
    if (rewardedButton)
        rewardedButton->interactable = true;
    if (loseItText)
        loseItText->text.clear();
    if (loseItButton) {
        loseItButton->interactable = false;
        loseItButton->GetSceneObject().SetActive(false);
    }
    if (rewardedText)
        rewardedText->text = FormatText("<sprite=0> {0:0.00}", {_rewardedBonus});
    // A timer left from an earlier showing would reveal lose-it too early in this one.
    _loseItDelay.Kill();
    _loseItDelay = engine::tween::DelayedCall(
        *this, RemoteConfigAPI::DefaultDelay(),
        [this] {
            if (!loseItButton)
                return;
            loseItButton->GetSceneObject().SetActive(true);
            loseItButton->interactable = true;
            if (loseItText)
                loseItText->text = Localiser::Get(LocalisationKey::LOSE_IT);
        },
        true);
}

bool TheftEndPanel::Close() {
    // The flag is set before the callback runs, so a callback that leads back here gets false and
    // cannot run twice.
    if (_closed)
        return false;
    _closed = true;
    // Otherwise lose-it could still appear on a page that has already been answered.
    _loseItDelay.Kill();
    if (canvasGroup)
        canvasGroup->interactable = false;
    if (_onClose) {
        // Moved to a local and the member emptied first, so the callback may store a new _onClose
        // without destroying the function that is still running.
        auto onClose = std::move(_onClose);
        _onClose = {};
        onClose();
    }
    return true;
}

// The callback runs inside Close, while the page is still up; hiding comes after. Taps during
// crediting are dropped because that sequence closes the panel itself.
void TheftEndPanel::OnClickNext() {
    if (_crediting || !Close())
        return;
    // Kept fully shown a moment, then gone.
    if (canvasGroup)
        engine::tween::Fade(*canvasGroup, 1, NextHoldDuration).OnComplete([this] {
            GetSceneObject().SetActive(false);
        });
    else
        GetSceneObject().SetActive(false);
}

void TheftEndPanel::OnClickLoseIt() {
    if (!CanLoseIt())
        return;
    OnClickNext();
}

void TheftEndPanel::HandleRewardedTapped() {
    if (_closed || _crediting || !rewardedButton || !rewardedButton->interactable ||
        !AdsAPI::CanRequestRewardedVideo())
        return;
    // Off before the request, so a double tap cannot ask for two videos. Only success has a
    // callback here, so after a failed video the button stays off and lose-it is the way out.
    rewardedButton->interactable = false;
    AdsAPI::ShowRewarded(*this, [this] { OnRewardedSucceed(); });
}

void TheftEndPanel::OnRewardedSucceed() {
    if (_closed || _crediting || !rewardedButton || !loseItButton)
        return;
    // Set before anything is paid: from here next, lose-it and a repeated success are all refused
    // until the sequence ends.
    _crediting = true;
    loseItButton->interactable = false;
    if (ApplicationManager* manager = ApplicationManager::instance.Get())
        manager->IncreaseTotalRevenue(RevenueIncreaseReason::theft, _rewardedBonus);
    engine::Log::Info("The caught thief's bonus of {} is credited", _rewardedBonus.ToString("0.00"));
    if (uiMoneyPool)
        if (auto* rect = rewardedButton->GetSceneObject().GetComponent<engine::UiRect>())
            uiMoneyPool->AnimateMoneyIncome(rect->ScreenPosition());
    // The bonus is already in the balance; only the display lags. With 100 shown and a bonus of
    // 20, the text becomes 120.00 after 1.25 s, onClose runs after 2.5 s and the page is gone at
    // about 2.75 s.
    engine::tween::CreateSequence(*this)
        .AppendInterval(RewardedStepDelay)
        .AppendCallback([this] {
            if (currentMoneyText)
                currentMoneyText->text = Amount(_currentMoney + _rewardedBonus);
        })
        .AppendInterval(RewardedStepDelay)
        .AppendCallback([this] {
            _crediting = false;
            Close();
            if (canvasGroup)
                engine::tween::Fade(*canvasGroup, 0, FadeDuration).OnComplete([this] {
                    GetSceneObject().SetActive(false);
                });
            else
                GetSceneObject().SetActive(false);
        });
}
