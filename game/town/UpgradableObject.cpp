// One aspect's upgrade: paying, the video instead, levelling up and drawing the panel.
#include "game/town/UpgradableObject.h"

#include "game/services/AdsAPI.h"
#include "game/services/Tracker.h"
#include "game/town/ConfigAPI.h"
#include "game/town/GemWallet.h"
#include "game/town/IncomeManager.h"
#include "game/town/UpgradeStorage.h"
#include "platform/engine/Tween.h"

// Runs one aspect's upgrade, paid with gems or with a watched video; both ways meet in LevelUp,
// which saves the level, reports it, refreshes the income and redraws. No level or cost is kept
// here: each drawing reads the stored level and the balance again and hands the finished texts to
// the listeners of OnUpgradeRender. Wallet changes redraw the panel alone, without the visible or
// invisible upgrade events.
void UpgradableObject::Start() {
    if (gemWallet)
        gemWallet->OnWalletUpdated.AddListener(*this, [this] { RenderUpgradePanel(); });
    engine::tween::DelayedCall(*this, FirstDrawDelay, [this] { RenderUpgradePanel(); });
}

int UpgradableObject::GetCurrentLevel() const {
    return UpgradeStorage::GetCurrentLevel(townUpgradeType);
}

bool UpgradableObject::IsMaxLevel() const {
    return configAPI && configAPI->IsMaxLevel(townUpgradeType, GetCurrentLevel());
}

void UpgradableObject::Upgrade() {
    if (!configAPI || IsMaxLevel() || _videoPending)
        return;
    const int cost = configAPI->GetUpgradeCost(townUpgradeType, GetCurrentLevel());
    if (GemWallet::GetGemCount() >= cost) {
        if (gemWallet)
            gemWallet->RemoveGems(cost);
        LevelUp(TownUpgradeSource::gems);
        return;
    }
    if (!AdsAPI::IsRewardedVideoAvailable())
        return;
    // Set before the video is asked for, so that an answer arriving during the call itself would
    // still find the flag to clear.
    _videoPending = true;
    AdsAPI::ShowRewarded(
        *this,
        [this] {
            _videoPending = false;
            // The level may have been reached another way while the video played.
            if (IsMaxLevel())
                Render();
            else
                LevelUp(TownUpgradeSource::rewarded_video);
        },
        [this] {
            // Cleared on failure as well as on success; left set, it would make Upgrade ignore
            // every later tap.
            _videoPending = false;
            Render();
        });
}

void UpgradableObject::LevelUp(TownUpgradeSource source) {
    // The level is saved first because the steps below read it back: going from 2 to 3, the
    // tracker and OnLevelReached both receive 3.
    UpgradeStorage::IncrementLevel(townUpgradeType);
    Tracker::TrackTownUpgrade(TownUpgradeSourceName(source), TownUpgradeTypeName(townUpgradeType),
                              GetCurrentLevel());
    if (incomeManager)
        incomeManager->UpdateIncome();
    OnLevelReached.Invoke(GetCurrentLevel());
    Render();
}

void UpgradableObject::Render() {
    RenderUpgradePanel();
    if (townUpgradeType == TownUpgradeType::Income)
        OnInvisibleUpgrade.Invoke();
    else
        OnVisibleUpgrade.Invoke();
}

std::string UpgradableObject::CostText() const {
    if (!configAPI || IsMaxLevel())
        return MaxText;
    const int cost = configAPI->GetUpgradeCost(townUpgradeType, GetCurrentLevel());
    // The mirror of the test in Upgrade: a balance of exactly the cost shows the price, and a tap
    // then pays it.
    if (GemWallet::GetGemCount() < cost)
        return FreeText;
    return CostPrefix + std::to_string(cost);
}

void UpgradableObject::RenderUpgradePanel() {
    const std::string cost = CostText();
    // The sprite event goes out before the text that uses the sprite. At the highest level neither
    // event is raised, so the sprite stays as it was.
    if (cost == FreeText)
        OnAdSpriteNeeded.Invoke();
    else if (cost != MaxText)
        OnGemSpriteNeeded.Invoke();
    OnUpgradeRender.Invoke(townUpgradeType, cost, std::to_string(GetCurrentLevel()));
}
