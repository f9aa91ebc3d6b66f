// The rush hour's offer, countdown, loss and win.
#include "game/modes/RushHourProcessor.h"

#include "game/config/RemoteConfigAPI.h"
#include "game/level/ApplicationManager.h"
#include "game/modes/CountdownProcessor.h"
#include "game/modes/RushHourLostView.h"
#include "game/modes/RushHourOfferView.h"
#include "game/modes/RushHourWonView.h"
#include "game/money/UIMoneyPool.h"
#include "game/services/AdsAPI.h"
#include "game/services/Tracker.h"
#include "game/ui/HapticFeedback.h"
#include "game/ui/UIController.h"
#include "platform/base/KeyValueStore.h"
#include "platform/base/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiRect.h"

#include <string>
#include <utility>

namespace {

engine::Decimal Balance() {
    return ApplicationManager::CurrentMoney();
}

// Runs a callback taken out of its slot, so that it runs once.
void Once(std::function<void()>& slot) {
    if (auto callback = std::exchange(slot, {}))
        callback();
}

// The level whose rush-hour entry was paid in cash ("day:level"), saved in the same frame as the payment: a
// game stopped during the rush hour plays the level again from its start, and must not take the entry twice.
constexpr const char* kPaidEntryKey = "RushHourEntryPaid";

std::string ThisLevel() {
    const ApplicationManager* manager = ApplicationManager::instance.Get();
    return manager ? std::to_string(manager->GetDay()) + ":" + std::to_string(manager->GetLevel())
                   : std::string();
}

bool EntryPaidBefore() {
    const std::string level = ThisLevel();
    return !level.empty() && engine::KeyValueStore::Instance().GetString(kPaidEntryKey) == level;
}

// A rewarded video can be asked for now (none is already playing).
bool CanAskForVideo() {
    return AdsAPI::CanRequestRewardedVideo() && !AdsAPI::IsRewardedVideoPending();
}

} // namespace

int RushHourProcessor::EntryCost(int cost, const engine::Decimal& balance, bool forceRewardedEntry) {
    if (cost < 0) {
        engine::Log::Warning("A rush-hour entry cost of {} would pay for entering; it is entered by video",
                             cost);
        return 0;
    }
    if (engine::Decimal(cost) > balance || forceRewardedEntry)
        return 0;
    return cost;
}

void RushHourProcessor::RefreshBalance() {
    if (MoneyLabel)
        MoneyLabel->text = Balance().ToString("0.00");
    if (uiController)
        uiController->SetTotalMoney(Balance());
}

// [SECTION] Offer

void RushHourProcessor::Offer(const RushHourConfig& config, Callback onAccepted, Callback onRejected) {
    _isActive = true;
    _reward = config.Reward;
    _cost = EntryCost(config.Cost, Balance(), RemoteConfigAPI::ForceRushHourEntryToRewarded());
    _paidCost = 0;
    _offerAnswered = false;
    _onAccepted = std::move(onAccepted);
    _onRejected = std::move(onRejected);
    RefreshBalance();
    if (EntryPaidBefore()) {
        engine::Log::Info("This rush hour's entry was paid before the game stopped; it is played again "
                          "without paying");
        _offerAnswered = true;
        _entered = true;
        Show([this] { Once(_onAccepted); });
        return;
    }
    Show([this] {
        RushHourOfferView* offer = offerView.Get();
        if (!offer) {
            engine::Log::Warning("The rush hour has no offer card; it is entered as offered");
            OnOfferResponded(true);
            return;
        }
        offer->SetReward(_reward);
        offer->SetCost(_cost);
        offer->Listen([this](bool accepted) { OnOfferResponded(accepted); });
        offer->Show();
    });
}

void RushHourProcessor::OnOfferResponded(bool accepted) {
    if (_offerAnswered)
        return;
    if (!accepted) {
        _offerAnswered = true;
        Tracker::TrackRushHourReject();
        _isActive = false;
        CloseOffer(false);
        return;
    }
    if (_cost != 0) {
        _offerAnswered = true;
        if (ApplicationManager* manager = ApplicationManager::instance.Get())
            manager->DecreaseTotalRevenue(engine::Decimal(_cost));
        engine::KeyValueStore::Instance().SetString(kPaidEntryKey, ThisLevel());
        _paidCost = _cost;
        RefreshBalance();
        CloseOffer(true);
        Tracker::TrackRushHourAcceptCash();
        Tracker::TrackTransaction(TransactionCategory::cash, engine::Decimal(-_cost), Balance(),
                                  TransactionSourceCategory::rush_hour);
        return;
    }
    // By video: without one to watch the offer stays open (it can still be refused).
    if (!CanAskForVideo())
        return;
    _offerAnswered = true;
    Tracker::TrackRushHourAcceptRewardedVideo();
    AdsAPI::ShowRewarded(
        *this, [this] { CloseOffer(true); },
        [this] {
            // A failed entry video is a refusal.
            _isActive = false;
            CloseOffer(false);
        });
}

// The offer card fades out, then the level goes on (the panel goes too when the rush hour is not played).
void RushHourProcessor::CloseOffer(bool accepted) {
    _entered = accepted;
    RushHourOfferView* offer = offerView.Get();
    if (!offer) {
        if (!accepted)
            Hide();
        Once(accepted ? _onAccepted : _onRejected);
        return;
    }
    offer->Hide([this, accepted] {
        if (!accepted)
            Hide();
        Once(accepted ? _onAccepted : _onRejected);
    });
}

// [SECTION] Countdown

void RushHourProcessor::StartCountdown(int duration, Callback onTimeout) {
    if (countdownProcessor)
        countdownProcessor->StartCountdown(duration, std::move(onTimeout));
}

void RushHourProcessor::StopCountdown() {
    if (countdownProcessor)
        countdownProcessor->StopCountdown();
}

// [SECTION] Lost

void RushHourProcessor::StartLostFlow(std::function<void(bool)> onResponse) {
    _onLostResponse = std::move(onResponse);
    _lostAnswered = false;
    RushHourLostView* lost = lostView.Get();
    if (!lost) {
        OnLostResponded(false);
        return;
    }
    lost->SetReward(_reward);
    lost->Listen([this](bool retry) { OnLostResponded(retry); });
    lost->Show();
}

void RushHourProcessor::AnswerLost(bool extraTime) {
    if (auto answer = std::exchange(_onLostResponse, {}))
        answer(extraTime);
}

void RushHourProcessor::OnLostResponded(bool retry) {
    if (_lostAnswered)
        return;
    RushHourLostView* lost = lostView.Get();
    auto closeThen = [this, lost](bool extraTime) {
        if (!extraTime)
            _isActive = false;
        if (!lost) {
            AnswerLost(extraTime);
            return;
        }
        lost->Hide([this, extraTime] { AnswerLost(extraTime); });
    };
    if (!retry) {
        _lostAnswered = true;
        Tracker::TrackRushHourFailed();
        closeThen(false);
        return;
    }
    // Without a video to watch, the card waits; giving up stays possible.
    if (!CanAskForVideo())
        return;
    _lostAnswered = true;
    Tracker::TrackRushHourRetry();
    // A failed retry video is giving up.
    AdsAPI::ShowRewarded(
        *this, [closeThen] { closeThen(true); }, [closeThen] { closeThen(false); });
}

// [SECTION] Won

void RushHourProcessor::StartWinFlow(Callback onClaimed) {
    // The sale was finished in the moment the time ran out: the lost card goes without an answer.
    if (RushHourLostView* lost = lostView.Get(); lost && lost->IsShown()) {
        _lostAnswered = true;
        _onLostResponse = {};
        lost->Hide();
    }
    Tracker::TrackRushHourCompleted();
    _onClaimed = std::move(onClaimed);
    _claimed = false;
    if (!IsShown())
        Show();
    RushHourWonView* won = wonView.Get();
    if (!won) {
        OnClaimTapped();
        return;
    }
    won->SetReward(_reward);
    won->Listen([this] { OnClaimTapped(); });
    won->Show();
}

void RushHourProcessor::OnClaimTapped() {
    if (_claimed)
        return;
    _claimed = true;
    HapticFeedback::Play(HapticStrength::Heavy);
    if (RushHourWonView* won = wonView.Get(); won && won->uiMoneyPool && won->AcceptLabel) {
        auto* rect = won->AcceptLabel->GetSceneObject().GetComponent<engine::UiRect>();
        if (rect)
            won->uiMoneyPool->AnimateMoneyIncome(rect->ScreenPosition());
    }
    _claimDelay.Kill();
    _claimDelay = engine::tween::DelayedCall(*this, ClaimCreditDelay, [this] { CreditReward(); });
}

void RushHourProcessor::CreditReward() {
    if (_rewardCredited)
        return;
    _rewardCredited = true;
    if (ApplicationManager* manager = ApplicationManager::instance.Get())
        manager->IncreaseTotalRevenue(RevenueIncreaseReason::rush_hour, engine::Decimal(_reward));
    RefreshBalance();
    Tracker::TrackTransaction(TransactionCategory::cash, engine::Decimal(_reward), Balance(),
                              TransactionSourceCategory::rush_hour_claim);
    if (onRewardCredited)
        onRewardCredited();
    _isActive = false;
    RushHourWonView* won = wonView.Get();
    if (!won) {
        Once(_onClaimed);
        return;
    }
    won->Hide([this] {
        Once(_onClaimed);
        Hide();
    });
}
