// RushHourProcessor: a rush hour's offer, countdown, loss and win, and the balance shown meanwhile.
//
// Offered: entry costs the level's Cost in cash, or a rewarded video when the balance is short of it (or
// the remote "force_rush_hour_entry_to_rv" says so); "Maybe later" skips the level. While the items are
// served a countdown runs; when it runs out the lost card offers extra seconds for a video or giving up.
// Won: the claim credits the reward 2 s after the first tap. The sale's own revenue is never credited: the
// player gains the reward less the entry paid.
//
// The processor is the panel behind its three cards; it does not catch touches itself (only its cards do),
// so the counter stays playable while it shows the balance. Every answer is taken once: a card's second
// tap, or a tap while its video plays, does nothing.
#pragma once

#include "game/config/LevelConfig.h"
#include "game/ui/FadeInOutBehaviour.h"
#include "platform/base/Decimal.h"
#include "platform/engine/Tween.h"

#include <functional>

namespace engine {
class Label;
}

class CountdownProcessor;
class RushHourLostView;
class RushHourOfferView;
class RushHourWonView;
class UIController;

class RushHourProcessor : public FadeInOutBehaviour {
public:
    using Callback = std::function<void()>;
    // From the first claim tap to the credit.
    static constexpr float ClaimCreditDelay = 2.0f;

    // Scene-wired.
    engine::Ref<RushHourOfferView> offerView;
    engine::Ref<RushHourLostView> lostView;
    engine::Ref<RushHourWonView> wonView;
    engine::Ref<engine::Label> MoneyLabel;
    engine::Ref<CountdownProcessor> countdownProcessor;
    // The HUD's balance is refreshed with the panel's.
    engine::Ref<UIController> uiController;

    // Runs in the frame the reward is credited, before the won card fades (the level saves its progress).
    Callback onRewardCredited;

    // The entry price asked of a balance: the cost in cash when the balance covers it, else 0 (a video).
    // A negative cost would pay the player for entering: it is asked as a video too.
    static int EntryCost(int cost, const engine::Decimal& balance, bool forceRewardedEntry);

    // Opens the panel and its offer; accepted (paid, or the video watched) → onAccepted; refused or the
    // video failed → onRejected. Each after the card has faded out.
    void Offer(const RushHourConfig& config, Callback onAccepted, Callback onRejected);
    void StartCountdown(int duration, Callback onTimeout);
    void StopCountdown();
    // The lost card; onResponse(true) once extra seconds were granted (the video watched), false when the
    // player gave up or the video failed. A win while it is open closes it without an answer.
    void StartLostFlow(std::function<void(bool)> onResponse);
    // The won card; onClaimed runs once the reward is credited and the card has faded out.
    void StartWinFlow(Callback onClaimed);

    // From the offer until it is refused, its video fails, the rush hour is given up, its retry video
    // fails, or the reward is claimed.
    bool IsActive() const { return _isActive; }
    // The entry price asked (0: by video) and the reward.
    int Cost() const { return _cost; }
    int Reward() const { return _reward; }
    // What the entry took from the balance (0 by video or before entering), and whether the reward was
    // credited.
    int PaidCost() const { return _paidCost; }
    bool RewardCredited() const { return _rewardCredited; }
    // The offer was accepted (paid, or its video watched).
    bool Entered() const { return _entered; }

private:
    void OnOfferResponded(bool accepted);
    void CloseOffer(bool accepted);
    void OnLostResponded(bool retry);
    void OnClaimTapped();
    void CreditReward();
    void AnswerLost(bool extraTime);
    void RefreshBalance();

    bool _isActive = false;
    int _cost = 0;
    int _reward = 0;
    int _paidCost = 0;
    bool _offerAnswered = false;
    bool _lostAnswered = false;
    bool _claimed = false;
    bool _rewardCredited = false;
    bool _entered = false;
    Callback _onAccepted;
    Callback _onRejected;
    std::function<void(bool)> _onLostResponse;
    Callback _onClaimed;
    engine::TweenHandle _claimDelay;
};
