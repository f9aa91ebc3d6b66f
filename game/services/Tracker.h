// Tracker: the one place where the game reports what the player does. One operation per reported fact;
// each builds its fixed event name and parameters and hands them to the analytics service. Gameplay code
// never names events itself.
//
// Level numbers sent with the reports:
// - name-only events and transactions: the finder's cumulative level while a finder is set (and its owner
//   lives), otherwise the integer given to SetCumulativeLevel (the town sets it when it opens);
// - level started / completed: the level the caller gives; the VIP rejection and the time-out use the
//   finder's level, 0 without a finder;
// - events with parameters: as each operation states.
//
// [SECTION] Level numbers and settings
// [SECTION] Level lifecycle
// [SECTION] Name-only events
// [SECTION] Events with parameters
// [SECTION] Transactions
#pragma once

#include "game/config/CumulativeLevelFinder.h"
#include "game/services/RewardedVideoSource.h"
#include "game/services/TransactionCategory.h"
#include "game/services/TransactionSourceCategory.h"
#include "platform/base/Decimal.h"
#include "platform/engine/Object.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

struct LevelConfig;

class Tracker {
public:
    // [SECTION] Level numbers and settings

    // The finder answers while `owner` lives; the level flow sets it when the level scene starts.
    static void SetCumulativeLevelFinder(const CumulativeLevelFinder& finder, const engine::Object& owner);
    static void ClearCumulativeLevelFinder();
    // The finder, or null when none is set or its owner was destroyed.
    static const CumulativeLevelFinder* GetCumulativeLevelFinder();
    // The fallback level while no finder answers.
    static void SetCumulativeLevel(int level) { _cumulativeLevel = level; }
    // The level the name-only events carry.
    static int CurrentLevel();

    // The attribution milestones: completing cumulative level 10, 20 or 30 sends that milestone's token.
    // Tokens are settings (see LoadAttributionTokens); an empty token sends nothing.
    static constexpr std::array<int, 3> kAttributionMilestones = {10, 20, 30};
    static void SetAttributionTokens(const std::array<std::string, 3>& tokens);
    // Reads the tokens from the "attribution" object of the services settings text (assets/services.json):
    // {"attribution": {"level_10": "…", "level_20": "…", "level_30": "…"}}. False, with the tokens
    // unchanged, when the text holds none of them.
    static bool LoadAttributionTokens(std::string_view settingsText);

    // Forgets the finder, the fallback level, the tokens and this run's starting-balance report (tests).
    static void ResetState();

    // [SECTION] Level lifecycle

    // LevelStarted with "total_cash": the balance rounded to a whole number (halves to even), kept within
    // the 32-bit range.
    static void TrackLevelStarted(int cumulativeLevel, const engine::Decimal& currentMoney);
    // LevelCompleted, then the attribution milestone of that level, then, with the level's configuration,
    // how it was played: "credit_card_payment" or "cash_payment", "barcode_scanned", "weighing_scale_used".
    static void TrackLevelCompleted(int cumulativeLevel, const LevelConfig* levelConfig = nullptr);
    // LevelFailed with the finder's level: a time-limited level ran out of time.
    static void TrackLevelFailed();

    // [SECTION] Name-only events

    // Sends a name-only event with the level of CurrentLevel.
    static void Track(std::string_view name);

    static void TrackInterstitialShown();
    static void TrackChestKeysViaRewardedAd();
    // "rv_skipped", then the offer's own "<source>_skipped".
    static void TrackRewardedVideoSkipped(RewardedVideoSource source);
    static void TrackClaimx3Tapped();
    static void TrackCollectedTips();
    static void TrackLevelEndScreen();
    static void TrackTipBoxScreen();
    static void TrackChestScreen();
    static void TrackShopTapped();
    static void TrackUnlockRandomMoneyWithCash();
    static void TrackUnlockRandomBackgroundWithCash();
    static void TrackUnlockRandomMoneyWithRewardedVideo();
    static void TrackUnlockRandomBackgroundWithRewardedVideo();
    static void TrackRushHourAcceptCash();
    static void TrackRushHourAcceptRewardedVideo();
    static void TrackRushHourReject();
    static void TrackRushHourCompleted();
    static void TrackRushHourFailed();
    static void TrackRushHourRetry();
    static void TrackThiefNewsSuccessfulTap();
    static void TrackThiefOptionGiveMoney();
    static void TrackThiefOptionWatchAd();
    static void TrackThiefFinished();
    static void TrackVipAccept();
    // "vip_reject", then the level completed with the finder's level (0 without one) and no details.
    static void TrackVipReject();
    static void TrackGetExtraTime();
    static void TrackTimeLimitGiveUp();
    static void TrackWeighingVegetablesStarted();
    static void TrackWeighingVegetablesRelease();
    static void TrackWeighingVegetablesContinue();
    static void TrackWeighingVegetablesFailed();
    static void TrackWeighingVegetablesLevelCompleted();
    static void TrackWeighingVegetablesOfferAccepted();
    static void TrackWeighingVegetablesOfferSkipped();
    static void TrackInsertIncorrectSlot();
    static void TrackPaybackIncorrectMoney();
    static void TrackTakeBackMoneyFromCustomerArea();
    static void TrackAppOpenNotification();
    static void TrackTownOpenButtonClicked();
    static void TrackTownOpenAutomatically();
    static void TrackTownCloseClicked();

    // [SECTION] Events with parameters

    // "Upgradecurrency_Store" / "Upgrade_rewardedvideo_Store" with "store_level", at the caller's level.
    static void TrackUpgradeStoreWithCash(int cumulativeLevel, int storeLevel);
    static void TrackUpgradeStoreWithRewardedVideo(int cumulativeLevel, int storeLevel);
    // "Upgrade_Career" with "career_level", at the finder's level (0 without one).
    static void TrackUpgradeCareer(int careerLevel);
    // "perform_money_exchange" with "from" and "to" as en-US decimal texts, at the finder's level.
    static void TrackMoneyExchange(const engine::Decimal& from, const engine::Decimal& to);
    // "event_claim" / "daily_obj_claim" with "reward": the index + 1, at the finder's level.
    static void TrackEventClaim(int stepIndex);
    static void TrackDailyObjectiveClaim(int objectiveIndex);
    // "town_upgrade" with "source" ("gems" or "rewarded_video"), "type" ("Building", "Income",
    // "Landscape") and "level", at the fallback level (the level at which the town was opened).
    static void TrackTownUpgrade(std::string_view source, std::string_view type, int level);
    enum class GemOffer { Declined, Accepted };
    // "town_collect_gems" with "isMultipliedOfferAccepted" ("True"/"False"), "gemsBeforeClaim" and
    // "claimedGems", at the fallback level.
    static void TrackTownCollectGems(GemOffer offer, int gemsBeforeClaim, int claimedGems);

    // [SECTION] Transactions

    // A transaction at CurrentLevel: `amount` to its whole part (64-bit), `finalAmount` to its whole part
    // kept within the 32-bit range. Both are truncated towards zero.
    static void TrackTransaction(TransactionCategory category, const engine::Decimal& amount,
                                 const engine::Decimal& finalAmount, TransactionSourceCategory source);
    // How many of each cosmetic kind exist; "owned" in the item transactions is this minus the locked ones.
    static constexpr int kMoneySkinCount = 6;
    static constexpr int kBackgroundCount = 6;
    static constexpr int kDrawerSkinCount = 3;
    // The starting balances, once per run of the program: four transactions from source `initial` with
    // amount 0 (owned money skins, owned backgrounds, the money's whole part, owned drawers). Sent on the
    // first call of the run; "FIRSTTIMEOPENING" is then stored as 0. Returns whether it sent them.
    static bool InitialTrackTransaction(int lockedMoneySkins, int lockedBackgrounds,
                                        const engine::Decimal& money, int lockedDrawerSkins);

private:
    static void TrackWithVideo(std::string_view name);
    static int FinderLevelOrZero();

    static const CumulativeLevelFinder* _finder;
    static std::weak_ptr<engine::ObjectLife> _finderOwner;
    static int _cumulativeLevel;
    static std::array<std::string, 3> _attributionTokens;
    static bool _attributionTokensLoaded;
    static bool _startingBalancesReported;
};
