// The level controller's level-end chain: from the end of a sale to the next level's scene.
//
// Order: interstitial (then 1 s) or the rate-us try; level-complete panel → income credited and
// OnLevelCompleted; chest panel with three keys held; the new category's panel when this level unlocks one,
// and the drawer saved; on a day's last level the end-of-day panel → tips; the next level or day.
// The values of one chain (revenue, whether the videos were watched) live in the panels' callbacks.
#include "game/config/RemoteConfigAPI.h"
#include "game/level/ApplicationManager.h"
#include "game/level/GameController.h"
#include "game/modes/RushHourProcessor.h"
#include "game/modes/TipCalculator.h"
#include "game/money/CashRegister.h"
#include "game/progression/CosmeticShopHelper.h"
#include "game/services/AdsAPI.h"
#include "game/services/AudioController.h"
#include "game/services/Tracker.h"
#include "game/ui/RateUsWrapper.h"
#include "game/ui/UIController.h"
#include "platform/base/KeyValueStore.h"
#include "platform/base/Log.h"
#include "platform/engine/Tween.h"

#include <memory>

namespace {

constexpr float InterstitialCoverSeconds = 1.0f;
constexpr float AmbienceFadeSeconds = 1.0f;
constexpr int DefaultLevelCompleteMultiplier = 3;

ApplicationManager* Manager() {
    return ApplicationManager::instance.Get();
}

engine::Decimal Balance() {
    return ApplicationManager::CurrentMoney();
}

// A skin won from a chest: unlocked, selected, and reported with the number of skins of its kind owned.
void UnlockAndSelect(CosmeticShopHelper* cosmetics, CosmeticType type, int id, TransactionCategory category) {
    if (!cosmetics)
        return;
    cosmetics->SetUnlocked(type, id);
    cosmetics->SetLastSelected(type, id);
    Tracker::TrackTransaction(category, engine::Decimal(1), engine::Decimal(cosmetics->OwnedCount(type)),
                              TransactionSourceCategory::chest_screen);
}

} // namespace

// [SECTION] Values of the chain

engine::Decimal GameController::SaleRevenue(const engine::Decimal& price, int careerBonusPercent) {
    const float factor = static_cast<float>(careerBonusPercent) / 100.0f + 1.0f;
    return price * engine::Decimal::FromFloat(factor);
}

int GameController::LevelCompleteMultiplier() {
    const int multiplier = RemoteConfigAPI::LevelCompleteRewardedVideoMultiplier();
    if (multiplier >= 1)
        return multiplier;
    engine::Log::Warning("\"level_complete_rv_multiplier\" is {}, below 1; the level-complete video pays x{}",
                         multiplier, DefaultLevelCompleteMultiplier);
    return DefaultLevelCompleteMultiplier;
}

// [SECTION] Leaving the sale

void GameController::LeaveTheSale(int cumulativeLevel) {
    // Asked once, so that a level end never shows both an interstitial and the rate-us prompt.
    const bool interstitial = AdsAPI::ShouldShowInterstitials(cumulativeLevel);
    if (!interstitial && rateUsWrapper)
        rateUsWrapper->TryShowingRateUsBox(cumulativeLevel);
    if (interstitial)
        ShowInterstitialAndProceedLevelEndPopups();
    else
        ProcessLevelEndPopups();
}

void GameController::TryShowingInterstitials() {
    if (!AdsAPI::ShouldShowInterstitials(CumulativeLevel()))
        return;
    AdsAPI::ShowInterstitial();
    Tracker::TrackInterstitialShown();
}

void GameController::ShowInterstitialAndProceedLevelEndPopups() {
    AdsAPI::ShowInterstitial();
    Tracker::TrackInterstitialShown();
    // The chain goes on under the advert; it does not wait for the advert to close.
    engine::tween::DelayedCall(*this, InterstitialCoverSeconds, [this] { ProcessLevelEndPopups(); });
}

void GameController::ProcessLevelEndPopups() {
    if (AudioController* audio = AudioController::instance.Get())
        audio->FadeOutStoreAmbience(AmbienceFadeSeconds);
    // A rush hour pays its reward on its own won card instead of the sale's revenue.
    if (_isRushHour && rushHourProcessor) {
        rushHourProcessor->StartWinFlow([this] { CheckFinalPopups(); });
        return;
    }
    if (_isFruitsMechanic) {
        CheckFinalPopups();
        return;
    }

    const int cumulativeLevel = CumulativeLevel();
    const std::optional<CategoryConfig> nextCategory =
        _configHandler->GetTargetSaleCountForNextCategory(cumulativeLevel);
    const int bonus = RemoteConfigAPI::CurrentCareerUpgradeBonus();
    const engine::Decimal revenue = SaleRevenue(_levelConfig.price(), bonus);
    const int multiplier = LevelCompleteMultiplier();
    auto multiplied = std::make_shared<bool>(false);

    if (!uiController) {
        CreditLevelIncome(revenue, false, multiplier);
        return;
    }
    uiController->ShowSuccess(
        _chestHelper.CollectedKeyCount(), revenue, Balance(), nextCategory, cumulativeLevel, multiplier,
        bonus, [multiplied] { *multiplied = true; },
        [this, revenue, multiplied, multiplier] { CreditLevelIncome(revenue, *multiplied, multiplier); });
}

// [SECTION] Credit

void GameController::CreditLevelIncome(const engine::Decimal& revenue, bool multiplied, int multiplier) {
    if (_levelIncomeCredited)
        return;
    _levelIncomeCredited = true;

    const engine::Decimal income = multiplied ? revenue * engine::Decimal(multiplier) : revenue;
    if (ApplicationManager* manager = Manager()) {
        manager->IncreaseTotalRevenue(RevenueIncreaseReason::sales, income);
        // The income, the drawer and the progress past this level reach the store in the same frame, so a
        // game that dies during the end screens neither credits this level again nor loses it.
        if (cashRegister)
            cashRegister->SaveMoneyData();
        manager->SaveProgressPastLevel(*_configHandler);
    }
    OnLevelCompleted(LevelCompletionInfo{revenue, income});
    if (uiController)
        uiController->SetTotalMoney(Balance());

    TransactionSourceCategory source = TransactionSourceCategory::Claimx1_Tapped;
    if (multiplied) {
        Tracker::TrackClaimx3Tapped();
        source = TransactionSourceCategory::Claimx3_Tapped;
    } else {
        Tracker::TrackRewardedVideoSkipped(RewardedVideoSource::claimx3);
    }
    Tracker::TrackTransaction(TransactionCategory::cash, income, Balance(), source);

    if (!_willShowChestPopup || !uiController) {
        CheckFinalPopups();
        return;
    }
    // The keys are spent as soon as the chest panel opens, whether or not a chest is opened.
    _chestHelper.ClearAllKeys();
    uiController->ShowChestPanel(
        RemoteConfigAPI::ChestRewardedKeyAmount(),
        [this](const ChestReward& reward) { OnChestOpened(reward); },
        [this] {
            if (uiController)
                uiController->HideChest();
            CheckFinalPopups();
        },
        [] { Tracker::TrackChestKeysViaRewardedAd(); });
}

void GameController::OnChestOpened(const ChestReward& reward) {
    switch (reward.type) {
    case RewardType::MoneyIncome: {
        if (ApplicationManager* manager = Manager())
            manager->IncreaseTotalRevenue(RevenueIncreaseReason::chest, engine::Decimal(reward.value));
        if (uiController)
            uiController->SetTotalMoney(Balance());
        Tracker::TrackTransaction(TransactionCategory::cash, engine::Decimal(reward.value), Balance(),
                                  TransactionSourceCategory::chest_screen);
        break;
    }
    case RewardType::MoneyTexture:
        UnlockAndSelect(cosmeticShopHelper.Get(), CosmeticType::money, reward.value,
                        TransactionCategory::money_items);
        break;
    default:
        UnlockAndSelect(cosmeticShopHelper.Get(), CosmeticType::environment, reward.value,
                        TransactionCategory::environment_items);
        break;
    }
}

// [SECTION] Final popups, end of day, next level

void GameController::CheckFinalPopups() {
    CheckFinalPopups(_configHandler->GetUnlockCategory(CumulativeLevel()));
}

void GameController::CheckFinalPopups(const std::optional<UnlockCategoryData>& unlockData) {
    if (unlockData && uiController)
        uiController->ShowUnlockedCategoryPanel(*unlockData, [this] { ShowEndOfTheDayOrPlayNext(); });
    else
        ShowEndOfTheDayOrPlayNext();
    // The drawer is saved only here: a level restarted or left before this keeps the previous level's. A
    // mini-game level never set the drawer up, so saving it would write 0 over every count.
    if (cashRegister && !_isFruitsMechanic)
        cashRegister->SaveMoneyData();
    else if (_isFruitsMechanic)
        engine::Log::Info("Fruit mini-game level: the drawer was not set up and keeps its saved counts");
}

void GameController::ShowEndOfTheDayOrPlayNext() {
    if (_level < _configHandler->ItemCount(_day)) {
        PlayNextLevel();
        return;
    }
    const int storeBonus = _configHandler->GetStoreBonus(StoreUpgradeLevel());
    // For a generated day this also starts that day's running sum again.
    const engine::Decimal dailyRevenue = _configHandler->GetTotalRevenue(_day);
    const engine::Decimal tips = TipCalculator::Execute(dailyRevenue, storeBonus);
    auto collected = std::make_shared<bool>(false);
    auto payTips = [this, tips, collected] {
        ApplicationManager* manager = Manager();
        // A zero amount rewrites the balance and raises nothing.
        if (manager)
            manager->IncreaseTotalRevenue(RevenueIncreaseReason::tips,
                                          *collected ? tips : engine::Decimal::Zero());
        if (*collected) {
            if (uiController)
                uiController->SetTotalMoney(Balance());
            Tracker::TrackCollectedTips();
            Tracker::TrackTransaction(TransactionCategory::cash, tips, Balance(),
                                      TransactionSourceCategory::tipbox_screen);
        } else {
            Tracker::TrackRewardedVideoSkipped(RewardedVideoSource::tip_box);
        }
        PlayNextLevel();
    };
    if (!uiController) {
        payTips();
        return;
    }
    uiController->ShowEndOfDayPanel(
        storeBonus, _day, Balance(), dailyRevenue, tips, [collected] { *collected = true; }, payTips);
}

void GameController::PlayNextLevel() {
    // One chain asks for one next level: a late second report must not skip a level.
    if (_levelEndDone)
        return;
    _levelEndDone = true;
    OnLevelEndDone();
    ApplicationManager* manager = Manager();
    if (!manager)
        return;
    if (_level < _configHandler->ItemCount(_day))
        manager->PlayNextLevel();
    else
        manager->PlayNextDay();
}
