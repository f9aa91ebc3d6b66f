// Tracker: every reported fact, turned into the analytics service's calls.
//
// [SECTION] Level numbers and settings
// [SECTION] Level lifecycle
// [SECTION] Name-only events
// [SECTION] Events with parameters
// [SECTION] Transactions
#include "game/services/Tracker.h"

#include "game/config/LevelConfig.h"
#include "platform/base/Json.h"
#include "platform/base/KeyValueStore.h"
#include "platform/base/Log.h"
#include "platform/base/TextResources.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/AttributionService.h"

#include <limits>

using engine::AnalyticsParams;
using engine::AnalyticsService;
using engine::Decimal;

// Turns game facts into analytics calls, with all state static and shared by the whole program.
// Name-only events go through Track, which asks CurrentLevel for the level; events with parameters
// call the service directly and choose their own level source. Completing a level can also send an
// attribution token, read from the settings on first need. The finder is borrowed, so each use
// goes through GetCumulativeLevelFinder, which checks that its owner still lives.
const CumulativeLevelFinder* Tracker::_finder = nullptr;
// A weak reference: it tells whether the owner is alive without keeping its life record in memory.
std::weak_ptr<engine::ObjectLife> Tracker::_finderOwner;
int Tracker::_cumulativeLevel = 0;
std::array<std::string, 3> Tracker::_attributionTokens;
// Means that loading was tried or tokens were given, not that any token is filled in.
bool Tracker::_attributionTokensLoaded = false;
bool Tracker::_startingBalancesReported = false;

namespace {

constexpr const char* kFirstTimeOpeningKey = "FIRSTTIMEOPENING";
constexpr const char* kServicesSettings = "services";

// Whole part of an amount, towards zero, within the range of T (an amount past it is pinned to the end).
template <class T>
T WholePart(const Decimal& value) {
    // Truncating first makes the range checks work on whole numbers: -2.7 becomes -2, and for a
    // 32-bit T 3000000000 becomes 2147483647.
    const Decimal whole = Decimal::Truncate(value);
    const Decimal low(static_cast<long long>(std::numeric_limits<T>::min()));
    const Decimal high(static_cast<long long>(std::numeric_limits<T>::max()));
    // Both limits are checked before the conversion, so the final cast always gets a value that
    // fits T.
    if (whole < low)
        return std::numeric_limits<T>::min();
    if (whole > high)
        return std::numeric_limits<T>::max();
    return static_cast<T>(whole.ToInt64());
}

} // namespace

// [SECTION] Level numbers and settings

void Tracker::SetCumulativeLevelFinder(const CumulativeLevelFinder& finder, const engine::Object& owner) {
    // Only the address is kept. The finder must stay valid until its owner is destroyed or the
    // finder is cleared or replaced.
    _finder = &finder;
    _finderOwner = owner.Life();
}

void Tracker::ClearCumulativeLevelFinder() {
    _finder = nullptr;
    _finderOwner.reset();
}

const CumulativeLevelFinder* Tracker::GetCumulativeLevelFinder() {
    // Two cases give null: the life record is gone, or something still holds it but the owner is
    // already marked destroyed.
    auto life = _finderOwner.lock();
    return life && !life->destroyed ? _finder : nullptr;
}

int Tracker::CurrentLevel() {
    // Fetched once into a local, so the null test and the call use the same answer.
    const CumulativeLevelFinder* finder = GetCumulativeLevelFinder();
    return finder ? finder->CumulativeLevel() : _cumulativeLevel;
}

int Tracker::FinderLevelOrZero() {
    const CumulativeLevelFinder* finder = GetCumulativeLevelFinder();
    // Unlike CurrentLevel, this ignores the fallback level, so a report without a live finder
    // carries 0.
    return finder ? finder->CumulativeLevel() : 0;
}

void Tracker::SetAttributionTokens(const std::array<std::string, 3>& tokens) {
    _attributionTokens = tokens;
    // Also keeps the first milestone from reading the settings file over tokens given by a caller.
    _attributionTokensLoaded = true;
}

bool Tracker::LoadAttributionTokens(std::string_view settingsText) {
    std::optional<engine::Json> settings = engine::ParseJson(settingsText);
    // Text that does not parse, a root that is not an object and a missing "attribution" entry all
    // leave the tokens as they were.
    if (!settings || !settings->is_object() || !settings->contains("attribution"))
        return false;
    const engine::Json& attribution = (*settings)["attribution"];
    // Work on a copy of the current tokens, so a milestone absent from the settings keeps the
    // token it had.
    std::array<std::string, 3> tokens = _attributionTokens;
    bool found = false;
    for (std::size_t i = 0; i < kAttributionMilestones.size(); ++i) {
        // Tokens and milestones share their index: i = 1 is milestone 20, read from "level_20".
        const std::string key = "level_" + std::to_string(kAttributionMilestones[i]);
        // The object check comes first because the key lookups only make sense on an object.
        // Values that are not strings are skipped.
        if (attribution.is_object() && attribution.contains(key) && attribution[key].is_string()) {
            tokens[i] = attribution[key].get<std::string>();
            found = true;
        }
    }
    if (found)
        SetAttributionTokens(tokens);
    return found;
}

void Tracker::ResetState() {
    // After a reset the next milestone reads the settings again, and the starting balances can be
    // reported once more.
    ClearCumulativeLevelFinder();
    _cumulativeLevel = 0;
    _attributionTokens = {};
    _attributionTokensLoaded = false;
    _startingBalancesReported = false;
}

// [SECTION] Level lifecycle

void Tracker::TrackLevelStarted(int cumulativeLevel, const Decimal& currentMoney) {
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. WholePart then only has to
    // keep the result within the int range.
    const Decimal rounded = Decimal::Round(currentMoney, 0, Decimal::Midpoint::ToEven);
    AnalyticsService::Instance().LevelStarted(
        cumulativeLevel, AnalyticsParams::New().Set("total_cash", WholePart<int>(rounded)));
}

void Tracker::TrackLevelCompleted(int cumulativeLevel, const LevelConfig* levelConfig) {
    AnalyticsService::Instance().LevelCompleted(cumulativeLevel);

    // At most one milestone matches, since the three levels differ. Level 20 skips index 0 and
    // sends the token at index 1; level 21 sends nothing.
    for (std::size_t i = 0; i < kAttributionMilestones.size(); ++i) {
        if (kAttributionMilestones[i] != cumulativeLevel)
            continue;
        if (!_attributionTokensLoaded) {
            // Read once, when the first milestone comes; a missing file leaves the tokens empty.
            _attributionTokensLoaded = true;
            // The result can be ignored: on failure the tokens stay as they are, and the check
            // below handles an empty one.
            if (auto text = engine::TextResources::Load(kServicesSettings))
                LoadAttributionTokens(*text);
        }
        if (_attributionTokens[i].empty())
            engine::Log::Warning("No attribution token is set for level {}", cumulativeLevel);
        else
            engine::AttributionService::TrackEvent(_attributionTokens[i]);
    }

    // Without a configuration the completion and the milestone are still reported, but nothing
    // about how the level was played.
    if (!levelConfig)
        return;
    // Exactly one of the two payment events is sent; the scan and scale events below are
    // independent additions.
    Track(levelConfig->isPayingWithCard ? "credit_card_payment" : "cash_payment");
    if (levelConfig->requiresBarcodeScan)
        Track("barcode_scanned");
    if (levelConfig->scaleLevelConfig)
        Track("weighing_scale_used");
}

void Tracker::TrackLevelFailed() {
    AnalyticsService::Instance().LevelFailed(FinderLevelOrZero());
}

// [SECTION] Name-only events

void Tracker::Track(std::string_view name) {
    AnalyticsService::Instance().Event(name, CurrentLevel());
}

void Tracker::TrackWithVideo(std::string_view name) {
    // The offer's own event goes first, then the shared impression event, so one call sends two
    // events.
    Track(name);
    Track("rw_ad_impression");
}

void Tracker::TrackInterstitialShown() {
    Track("int_ad_impression");
}
void Tracker::TrackChestKeysViaRewardedAd() {
    Track("chest_keys");
}

void Tracker::TrackRewardedVideoSkipped(RewardedVideoSource source) {
    Track("rv_skipped");
    // The source name is made a std::string so that the suffix can be appended.
    Track(std::string(RewardedVideoSourceName(source)) + "_skipped");
}

void Tracker::TrackClaimx3Tapped() {
    TrackWithVideo("Claimx3_Tapped");
}
void Tracker::TrackCollectedTips() {
    TrackWithVideo("tip_box");
}
void Tracker::TrackLevelEndScreen() {
    Track("level_end_screen");
}
void Tracker::TrackTipBoxScreen() {
    Track("tip_box_screen");
}
void Tracker::TrackChestScreen() {
    Track("chest_screen");
}
void Tracker::TrackShopTapped() {
    Track("Shop_Tapped");
}
void Tracker::TrackUnlockRandomMoneyWithCash() {
    Track("UnlockRandomCurrency_Money");
}
void Tracker::TrackUnlockRandomBackgroundWithCash() {
    Track("UnlockRandomCurrency_Background");
}
void Tracker::TrackUnlockRandomMoneyWithRewardedVideo() {
    TrackWithVideo("UnlockRandom_Money");
}
void Tracker::TrackUnlockRandomBackgroundWithRewardedVideo() {
    TrackWithVideo("UnlockRandom_Background");
}
void Tracker::TrackRushHourAcceptCash() {
    Track("rush_hour_accept_cash");
}
void Tracker::TrackRushHourAcceptRewardedVideo() {
    TrackWithVideo("rush_hour_accept_rewarded_video");
}
void Tracker::TrackRushHourReject() {
    Track("rush_hour_reject");
}
void Tracker::TrackRushHourCompleted() {
    Track("rush_hour_completed");
}
void Tracker::TrackRushHourFailed() {
    Track("rush_hour_failed");
}
void Tracker::TrackRushHourRetry() {
    TrackWithVideo("rush_hour_retry");
}
void Tracker::TrackThiefNewsSuccessfulTap() {
    Track("thief_success_button");
}
void Tracker::TrackThiefOptionGiveMoney() {
    Track("thief_give_money");
}
void Tracker::TrackThiefOptionWatchAd() {
    Track("thief_rw");
}
void Tracker::TrackThiefFinished() {
    Track("thief_level");
}
void Tracker::TrackVipAccept() {
    Track("vip_accept");
}

void Tracker::TrackVipReject() {
    Track("vip_reject");
    // No configuration is passed, so no payment event follows, yet a milestone still counts: at
    // finder level 10 its token is sent too. Without a finder the level is 0, which matches no
    // milestone.
    TrackLevelCompleted(FinderLevelOrZero());
}

void Tracker::TrackGetExtraTime() {
    Track("get_extra_time");
}
void Tracker::TrackTimeLimitGiveUp() {
    Track("time_limit_give_up");
}
void Tracker::TrackWeighingVegetablesStarted() {
    Track("weighing_vegetables_started");
}
void Tracker::TrackWeighingVegetablesRelease() {
    Track("weighing_vegetables_release");
}
void Tracker::TrackWeighingVegetablesContinue() {
    Track("weighing_vegetables_continue");
}
void Tracker::TrackWeighingVegetablesFailed() {
    Track("weighing_vegetables_failed");
}
void Tracker::TrackWeighingVegetablesLevelCompleted() {
    Track("weighing_vegetables_level_completed");
}
void Tracker::TrackWeighingVegetablesOfferAccepted() {
    Track("weighing_vegetables_offer_accepted");
}
void Tracker::TrackWeighingVegetablesOfferSkipped() {
    Track("weighing_vegetables_offer_skipped");
}
void Tracker::TrackInsertIncorrectSlot() {
    Track("insert_incorrect_slot");
}
void Tracker::TrackPaybackIncorrectMoney() {
    Track("payback_incorrect_money");
}
void Tracker::TrackTakeBackMoneyFromCustomerArea() {
    Track("undo_give_money");
}
void Tracker::TrackAppOpenNotification() {
    Track("app_open_notification");
}
void Tracker::TrackTownOpenButtonClicked() {
    Track("town_open_button_clicked");
}
void Tracker::TrackTownOpenAutomatically() {
    Track("town_open_automatically");
}
void Tracker::TrackTownCloseClicked() {
    Track("town_close_clicked");
}

// [SECTION] Events with parameters

void Tracker::TrackUpgradeStoreWithCash(int cumulativeLevel, int storeLevel) {
    AnalyticsService::Instance().Event("Upgradecurrency_Store", cumulativeLevel,
                                       AnalyticsParams::New().Set("store_level", storeLevel));
}

void Tracker::TrackUpgradeStoreWithRewardedVideo(int cumulativeLevel, int storeLevel) {
    AnalyticsService::Instance().Event("Upgrade_rewardedvideo_Store", cumulativeLevel,
                                       AnalyticsParams::New().Set("store_level", storeLevel));
}

void Tracker::TrackUpgradeCareer(int careerLevel) {
    AnalyticsService::Instance().Event("Upgrade_Career", FinderLevelOrZero(),
                                       AnalyticsParams::New().Set("career_level", careerLevel));
}

void Tracker::TrackMoneyExchange(const Decimal& from, const Decimal& to) {
    // The amounts travel as text, so they are neither rounded nor pinned to an integer range as in
    // the transactions.
    AnalyticsService::Instance().Event(
        "perform_money_exchange", FinderLevelOrZero(),
        AnalyticsParams::New().Set("from", from.ToString()).Set("to", to.ToString()));
}

void Tracker::TrackEventClaim(int stepIndex) {
    // The index counts from 0 and the report from 1: the first step is sent as reward 1.
    AnalyticsService::Instance().Event("event_claim", FinderLevelOrZero(),
                                       AnalyticsParams::New().Set("reward", stepIndex + 1));
}

void Tracker::TrackDailyObjectiveClaim(int objectiveIndex) {
    AnalyticsService::Instance().Event("daily_obj_claim", FinderLevelOrZero(),
                                       AnalyticsParams::New().Set("reward", objectiveIndex + 1));
}

void Tracker::TrackTownUpgrade(std::string_view source, std::string_view type, int level) {
    // Reads the fallback level directly, so a live finder does not change the level sent here.
    AnalyticsService::Instance().Event(
        "town_upgrade", _cumulativeLevel,
        AnalyticsParams::New().Set("source", source).Set("type", type).Set("level", level));
}

void Tracker::TrackTownCollectGems(GemOffer offer, int gemsBeforeClaim, int claimedGems) {
    // The offer is sent as the text "True" or "False", not as a boolean.
    AnalyticsService::Instance().Event(
        "town_collect_gems", _cumulativeLevel,
        AnalyticsParams::New()
            .Set("isMultipliedOfferAccepted", offer == GemOffer::Accepted ? "True" : "False")
            .Set("gemsBeforeClaim", gemsBeforeClaim)
            .Set("claimedGems", claimedGems));
}

// [SECTION] Transactions

void Tracker::TrackTransaction(TransactionCategory category, const Decimal& amount,
                               const Decimal& finalAmount, TransactionSourceCategory source) {
    // The two amounts have different ranges: 3000000000 passes unchanged as `amount`, but as
    // `finalAmount` it is pinned to 2147483647. Fractions are cut, not rounded, so 3.5 is sent as
    // 3, while TrackLevelStarted would report 4.
    AnalyticsService::Instance().Transaction(
        TransactionCategoryName(category), CurrentLevel(), WholePart<std::int64_t>(amount),
        WholePart<std::int32_t>(finalAmount), TransactionSourceCategoryName(source));
}

bool Tracker::InitialTrackTransaction(int lockedMoneySkins, int lockedBackgrounds, const Decimal& money,
                                      int lockedDrawerSkins) {
    // Once per run of the program. The stored flag is cleared as before, but not trusted on the way in: a
    // run that ended without quitting cleanly never set it back, and the next run would report nothing.
    if (_startingBalancesReported)
        return false;
    // Set before sending, so any later call in this run returns false until ResetState clears the
    // flag.
    _startingBalancesReported = true;
    constexpr auto initial = TransactionSourceCategory::initial;
    // The items owned are the total minus the locked ones: with 4 of 6 money skins locked, 2 is
    // sent. The locked counts are not checked, so callers must keep them between 0 and the total.
    TrackTransaction(TransactionCategory::money_items, 0, kMoneySkinCount - lockedMoneySkins, initial);
    TrackTransaction(TransactionCategory::environment_items, 0, kBackgroundCount - lockedBackgrounds,
                     initial);
    TrackTransaction(TransactionCategory::cash, 0, money, initial);
    TrackTransaction(TransactionCategory::money_case, 0, kDrawerSkinCount - lockedDrawerSkins, initial);
    engine::KeyValueStore::Instance().SetInt(kFirstTimeOpeningKey, 0);
    return true;
}
