// Remote configuration values: a JSON object as the service would hand it, read through every key of the
// game. The values that pace the game stay within the ranges it can run at.
#include "fuzz/FuzzSupport.h"
#include "game/config/RemoteConfigAPI.h"
#include "platform/base/RemoteConfigStore.h"

#include <cmath>

// Loads the input into the shared remote configuration store and reads it back through the game's
// typed getters. The frame rate and the delays are checked against their limits. The other getters
// are only called, so for them a finding is a crash or a sanitizer report.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::SetUpOnce();
    auto& remote = engine::RemoteConfigStore::Instance();
    // The store outlives a single input, so values left from the last one would make a finding
    // impossible to reproduce from its input alone.
    remote.Clear();
    // Text that does not load is an ordinary outcome for a fuzzer, not a finding.
    if (!remote.LoadText(fuzz::Text(data, size)))
        return 0;

    using R = RemoteConfigAPI;
    const int fps = R::TargetFPS();
    fuzz::Expect(fps >= R::MinTargetFPS && fps <= R::MaxTargetFPS, "target_fps out of range");
    for (float delay : {R::DefaultDelay(), R::LevelCompleteClaimDelay(), R::InactivityTimeout()})
        fuzz::Expect(std::isfinite(delay) && delay >= 0 && delay <= R::MaxDelaySeconds,
                     "a delay out of range");
    // The loop above accepts a delay of 0, so the idle timeout is also held to its own minimum.
    fuzz::Expect(R::InactivityTimeout() >= R::MinInactivityTimeout, "an idle timeout of nothing");

    R::IsLocalised();
    // Levels below the first, ordinary ones, neighbours such as 60 and 61, and the largest int,
    // where adding one would overflow.
    for (int level : {-1, 0, 1, 30, 60, 61, 2147483647})
        R::GetStoreUpgradeCost(level);
    for (int rank : {0, 1, 15, 16, 2147483647}) {
        R::GetCareerUpgradeCost(rank);
        R::GetCareerUpgradeBonuses(rank);
    }
    R::MinimumRandomLevelPrice();
    R::DefaultMoneyType();
    R::DefaultEnvironmentType();
    R::CosmeticShopMoneyTypeCost();
    R::CosmeticShopEnvironmentTypeCost();
    R::IsRateUsEnabled();
    R::RateUsAfterLevel();
    R::EmptyCashRegisterEveryNDay();
    R::RewardedVideoOnSlots();
    R::IsAutoSlotPlacementActive();
    R::LevelCompleteRewardedVideoMultiplier();
    R::LevelsConfig();
    R::ChestRewardedKeyAmount();
    R::TipboxMultiplier();
    R::IsTapCashRequired();
    R::ScalableItemVariance();
    R::StoreBonusPercentages();
    R::IsDailyObjectivesActive();
    R::DailyObjectives();
    R::ThiefTimer();
    R::StartInterstitialsAfterLevel();
    R::ShowInterstitialEveryNLevel();
    R::InterstitialFrequency();
    R::ThiefRewardedMultiplier();
    R::StoreOrder();
    R::StoreMaxUpgrades();
    R::ShouldRewardedVideoResetInterstitialTimer();
    R::TimeLimitExtraSeconds();
    R::TimeLimitOfferCircleDuration();
    R::InterstitialAfterThief();
    R::ForceRushHourEntryToRewarded();
    R::CareerUpgradeCosts();
    R::CareerUpgradeBonusPercentages();
    R::RewardedVideoForStoreUpgrade();
    R::IsCareerActive();
    R::NotificationText();
    R::NotificationTime();
    R::IsTownEnabled();
    R::TownGemMultiplier();
    R::ShownTownEveryNLevels();
    R::TownConfig();
    R::EventsConfig();
    R::IsClosedCoinSlotsEnabled();
    R::CurrentCareerUpgradeBonus();
    return 0;
}
