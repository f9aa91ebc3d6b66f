// The level controller's store upgrades in the lobby: the button's offer, the purchase and the panel
// that follows it.
#include "game/level/ApplicationManager.h"
#include "game/level/GameController.h"
#include "game/progression/LevelObjectUnlocker.h"
#include "game/services/Tracker.h"
#include "game/ui/UIController.h"
#include "platform/base/Log.h"
#include "platform/engine/Tween.h"

// Offers the lobby's store upgrade, sells it and then offers the next one. The offered cost is
// kept in _upgradeCost, and a press charges that same figure or, when a video pays, nothing. The
// purchase then unlocks the next level, waits briefly and shows a panel, whose completion callback
// brings the button back. _isUpgradingStore is held from the accepted press until that callback,
// so a second press in between buys nothing. Offer and purchase both need the Lobby state.
void GameController::InitializeUpgradeButton() {
    if (_gameState != GameState::Lobby || !uiController)
        return;
    const LevelObjectUnlocker* unlocker = LevelObjectUnlocker::Instance.Get();
    const int level = StoreUpgradeLevel();
    int cost = 0;
    // The question is about the level to be bought, one above the current one, and the call fills
    // in cost. If the unlocker already reports its last level, the call is skipped and cost stays
    // 0, but this branch returns before using it.
    if ((unlocker && unlocker->IsLastLevel()) || !_configHandler->HasMoreStoreUpgrades(level + 1, cost)) {
        uiController->DisableUpgradeShopButton();
        return;
    }
    _upgradeCost = cost;
    uiController->ShowUpgradeShopButton(level, ApplicationManager::CurrentMoney(), cost,
                                        [this](bool paidInCash) { OnUpgradeShopRequested(paidInCash); });
}

void GameController::OnUpgradeShopRequested(bool paidInCash) {
    if (_gameState != GameState::Lobby || _isUpgradingStore || !LevelObjectUnlocker::Instance)
        return;
    ApplicationManager* manager = ApplicationManager::instance.Get();
    const engine::Decimal cost(_upgradeCost);
    // The button only pays when the balance covers the cost; a balance spent elsewhere meanwhile buys
    // nothing.
    if (paidInCash && (!manager || ApplicationManager::CurrentMoney() < cost)) {
        engine::Log::Warning("The store upgrade costs {} and the balance is {}; nothing is bought",
                             cost.ToString("0.00"), ApplicationManager::CurrentMoney().ToString("0.00"));
        InitializeUpgradeButton();
        return;
    }
    _isUpgradingStore = true;
    if (uiController)
        uiController->EnableUpgradeShop(false);
    const int targetLevel = StoreUpgradeLevel() + 1;
    if (paidInCash) {
        // A purchase is a negative increase: a cost of 500 adds -500. The manager is not null
        // here, because a cash press without one returned above.
        manager->IncreaseTotalRevenue(RevenueIncreaseReason::none, -cost);
        const engine::Decimal balance = ApplicationManager::CurrentMoney();
        if (uiController)
            uiController->SetTotalMoney(balance);
        Tracker::TrackUpgradeStoreWithCash(CumulativeLevel(), targetLevel);
        Tracker::TrackTransaction(TransactionCategory::cash, -cost, balance,
                                  TransactionSourceCategory::store_upgrade);
    } else {
        Tracker::TrackUpgradeStoreWithRewardedVideo(CumulativeLevel(), targetLevel);
    }
    PerformShopUpgrade([this] {
        _isUpgradingStore = false;
        if (uiController) {
            uiController->FadeInMenu();
            uiController->HideTipBoxBonusPanel();
        }
        InitializeUpgradeButton();
    });
}

void GameController::PerformShopUpgrade(std::function<void()> onComplete) {
    if (uiController)
        uiController->FadeOutMenu();
    LevelObjectUnlocker* unlocker = LevelObjectUnlocker::Instance.Get();
    if (unlocker)
        unlocker->UnlockNextLevel();
    engine::tween::DelayedCall(*this, UpgradePanelDelay, [this, onComplete = std::move(onComplete)] {
        const LevelObjectUnlocker* shown = LevelObjectUnlocker::Instance.Get();
        // Each path from here has to end in onComplete; otherwise _isUpgradingStore would stay set
        // and later presses would be ignored.
        if (!uiController || !shown) {
            onComplete();
            return;
        }
        if (shown->IsVanillaLevel()) {
            uiController->ShowNewStoreUnlockedPanel(onComplete);
            return;
        }
        const StoreUpgradeInfo info = shown->GetStoreUpgradeInfo();
        uiController->ShowTipBoxBonusPanel(_configHandler->GetStoreBonusList(), info.start, info.current,
                                           info.end, shown->IsLastShop(), onComplete);
    });
}
