// Every tuning value of the game, read by key from the remote configuration service with its built-in
// default. Each operation names its key; nothing is cached, so every call asks the service again.
#pragma once

#include "platform/base/Decimal.h"
#include "platform/base/Json.h"

#include <string>
#include <string_view>
#include <vector>

class RemoteConfigAPI {
public:
    // [SECTION] Primitive reads. The typed reads answer the default when the key is absent or its value
    // cannot be read as that type.
    static int GetInt(std::string_view key, int defaultValue);
    static float GetFloat(std::string_view key, float defaultValue);
    static bool IsTrue(std::string_view key, bool defaultValue);
    static bool GetBool(std::string_view key, bool defaultValue);
    // The default also when the service holds an empty text.
    static std::string GetString(std::string_view key, std::string_view defaultValue);
    // A text of comma-separated integers (white space ignored). The whole default list when the text is
    // absent, empty or any piece of it is not a 32-bit integer: never a partial list.
    static std::vector<int> GetIntArray(std::string_view key, const std::vector<int>& defaultList);

    // [SECTION] Keys, in the order the game declares them.
    // Clamped to MinTargetFPS … MaxTargetFPS.
    static constexpr int MinTargetFPS = 10;
    static constexpr int MaxTargetFPS = 240;
    // Remote delays are clamped to 0 … MaxDelaySeconds, the idle timeout to at least MinInactivityTimeout.
    static constexpr float MaxDelaySeconds = 600;
    static constexpr float MinInactivityTimeout = 0.5f;
    static int TargetFPS();
    static bool IsLocalised();
    // The cost of upgrading the store to `level`; 0 means there is no such upgrade. Levels past the
    // built-in table cost its last entry, whatever the service holds. A negative remote price is taken as
    // the built-in one, with a warning.
    static int GetStoreUpgradeCost(int level);
    static int MinimumRandomLevelPrice();
    static int DefaultMoneyType();
    static int DefaultEnvironmentType();
    static int CosmeticShopMoneyTypeCost();
    static int CosmeticShopEnvironmentTypeCost();
    static bool IsRateUsEnabled();
    static int RateUsAfterLevel();
    static int EmptyCashRegisterEveryNDay();
    static int RewardedVideoOnSlots();
    static float DefaultDelay();
    static bool IsAutoSlotPlacementActive();
    static int LevelCompleteRewardedVideoMultiplier();
    // The levels document's text; empty when the service has none.
    static std::string LevelsConfig();
    static int ChestRewardedKeyAmount();
    // Read as an exact en-US decimal; 1 when absent, empty or unreadable.
    static engine::Decimal TipboxMultiplier();
    static bool IsTapCashRequired();
    static int ScalableItemVariance();
    static std::vector<int> StoreBonusPercentages();
    static bool IsDailyObjectivesActive();
    // The daily objectives document's text; the built-in document when absent or empty.
    static std::string DailyObjectives();
    static int ThiefTimer();
    static int StartInterstitialsAfterLevel();
    static int ShowInterstitialEveryNLevel();
    static int InterstitialFrequency();
    static float ThiefRewardedMultiplier();
    static std::vector<int> StoreOrder();
    static std::vector<int> StoreMaxUpgrades();
    static float LevelCompleteClaimDelay();
    static bool ShouldRewardedVideoResetInterstitialTimer();
    static int TimeLimitExtraSeconds();
    static int TimeLimitOfferCircleDuration();
    static bool InterstitialAfterThief();
    static bool ForceRushHourEntryToRewarded();
    static std::vector<int> CareerUpgradeCosts();
    static std::vector<int> CareerUpgradeBonusPercentages();
    static bool RewardedVideoForStoreUpgrade();
    static bool IsCareerActive();
    static std::string NotificationText();
    static std::string NotificationTime();
    static bool IsTownEnabled();
    static int TownGemMultiplier();
    static int ShownTownEveryNLevels();
    // The town document, parsed: the service's when it holds a JSON object, otherwise the built-in one.
    // The town maps it onto its configuration record (engine::FromJson).
    static engine::Json TownConfig();
    // The events document's text; the built-in document when absent or empty.
    static std::string EventsConfig();
    static float InactivityTimeout();
    static bool IsClosedCoinSlotsEnabled();

    // [SECTION] Derived reads.
    // The price of career rank `rank` (1 or more); -1 when there is no such rank.
    static int GetCareerUpgradeCost(int rank);
    // The income bonus percentage of a career rank: 0 for rank 0, the last entry past the list's end.
    static int GetCareerUpgradeBonuses(int rank);
    // GetCareerUpgradeBonuses of the saved career rank.
    static int CurrentCareerUpgradeBonus();

    // [SECTION] Built-in defaults.
    // Indexed by store level 0 to 60.
    static const std::vector<int>& DefaultStoreUpgradeCosts();
    static const std::vector<int>& DefaultStoreBonusPercentages();
    static const std::vector<int>& DefaultCareerUpgradeCosts();
    static const std::vector<int>& DefaultCareerUpgradeBonuses();
    static const std::vector<int>& DefaultStoreOrder();
    static const std::vector<int>& DefaultStoreMaxUpgrades();
    static std::string_view DefaultDailyObjectivesDocument();
    static std::string_view DefaultEventsDocument();
    static std::string_view DefaultTownDocument();
};
