// The remote configuration keys, their types and built-in defaults.
#include "game/config/RemoteConfigAPI.h"

#include "platform/base/KeyValueStore.h"
#include "platform/base/Log.h"
#include "platform/base/RemoteConfigStore.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <utility>

using engine::Decimal;
using engine::RemoteConfigStore;

namespace {

// A value below `minimum` cannot be used: `fallback` instead, with a warning the first time each bad value
// is met (the value is read again at every use).
int AtLeast(std::string_view key, int value, int minimum, int fallback) {
    // The minimum itself is accepted: with a minimum of 1 and a fallback of 3, a value of 1 stays
    // 1, while 0 and -4 both become 3.
    if (value >= minimum)
        return value;
    // Shared by all keys and kept between calls. The pair holds key and value, so a second bad
    // value under the same key is warned about again, while the same one stays quiet.
    static std::set<std::pair<std::string, int>, std::less<>> warned;
    // Checked before the insertion below, so the set never grows past 64 pairs.
    if (warned.size() >= 64)
        warned
            .clear(); // a service that keeps changing its bad values is warned about again, in bounded memory
    // emplace reports true only when the pair was not there yet, which is what limits the warning
    // to the first meeting. The key is copied because a view may not outlive the call.
    if (warned.emplace(std::string(key), value).second)
        engine::Log::Warning("Remote value {} = {} is below {}; {} is used instead", key, value, minimum,
                             fallback);
    return fallback;
}

// A 32-bit integer written with an optional sign and digits only.
std::optional<int> ParseInt(std::string_view text) {
    // from_chars takes a minus but refuses a plus, so one leading plus is dropped here. "+5" reads
    // as 5; "+-5" keeps its plus and is refused below, as are "++5" and a lone "+".
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
    int value = 0;
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end must be compared too:
    // "12abc" would otherwise read as 12. A number outside the int range, such as 2147483648, is
    // refused through the status.
    if (text.empty() || status != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::vector<int> BuildDefaultStoreUpgradeCosts() {
    // Eleven entries, for levels 0 to 10; entry 0 is 0 because nothing is bought to reach the
    // first level. The loop adds 5 x 10 more, 61 in all, so level 11 costs 250 and level 60 costs
    // 5000.
    std::vector<int> costs{0, 15, 50, 100, 250, 500, 750, 1500, 2000, 2500, 3000};
    // Every later store repeats the same ten steps.
    for (int store = 0; store < 5; ++store)
        costs.insert(costs.end(), {250, 450, 750, 1000, 1500, 1750, 2000, 3000, 4000, 5000});
    return costs;
}

// A career list with a negative entry (a price that pays the player, a bonus that can make a sale cost
// money) is refused whole: the built-in list, with one warning per text seen.
std::vector<int> NonNegativeOrDefault(std::string_view key, const std::vector<int>& defaultList) {
    // An absent or unreadable text has already become the default list here, so only a list that
    // parsed in full can bring in a negative entry from the service.
    std::vector<int> list = RemoteConfigAPI::GetIntArray(key, defaultList);
    // Zero passes: an entry may be free or give no bonus.
    if (std::none_of(list.begin(), list.end(), [](int entry) { return entry < 0; }))
        return list;
    static std::set<std::string, std::less<>> warned;
    // The raw text is read again for the log, since the parsed list no longer shows how the
    // service wrote it.
    const std::string text = RemoteConfigAPI::GetString(key, {});
    // The key is part of the entry, so the same bad text under two keys is warned about once for
    // each.
    if (warned.insert(std::string(key) + "=" + text).second)
        engine::Log::Warning("\"{}\" has an entry below 0 ({}); the built-in list is used", key, text);
    return defaultList;
}

} // namespace

// [SECTION] Primitive reads

int RemoteConfigAPI::GetInt(std::string_view key, int defaultValue) {
    return RemoteConfigStore::Instance().GetInt(key, defaultValue);
}

// A value that is no number at all (NaN, infinity) cannot be meant: it reads as the default.
float RemoteConfigAPI::GetFloat(std::string_view key, float defaultValue) {
    const float value = RemoteConfigStore::Instance().GetFloat(key, defaultValue);
    // The check has to come before any clamping by the callers: std::clamp hands NaN back
    // unchanged, because every comparison with it is false.
    return std::isfinite(value) ? value : defaultValue;
}

bool RemoteConfigAPI::IsTrue(std::string_view key, bool defaultValue) {
    return RemoteConfigStore::Instance().GetBool(key, defaultValue);
}

bool RemoteConfigAPI::GetBool(std::string_view key, bool defaultValue) {
    return IsTrue(key, defaultValue);
}

std::string RemoteConfigAPI::GetString(std::string_view key, std::string_view defaultValue) {
    std::string value = RemoteConfigStore::Instance().GetString(key, defaultValue);
    // An empty text counts as absent, so a service cannot blank out a value that has a non-empty
    // default.
    return value.empty() ? std::string(defaultValue) : value;
}

std::vector<int> RemoteConfigAPI::GetIntArray(std::string_view key, const std::vector<int>& defaultList) {
    // Read with an empty default so that an absent key and an empty text take the same way out
    // below.
    std::string text = RemoteConfigStore::Instance().GetString(key, {});
    if (text.empty())
        return defaultList;
    // Spaces go even from inside a number, so "1 0, 20" reads as 10 and 20. The lambda takes
    // unsigned char because isspace is undefined for negative char values.
    std::erase_if(text, [](unsigned char c) { return std::isspace(c) != 0; });

    std::vector<int> values;
    // A view into `text`, which must not change from here on.
    std::string_view rest = text;
    // Each pass reads the piece before the next comma. "5,7" gives 5, leaves "7", finds no comma
    // and returns both numbers.
    while (true) {
        const std::size_t comma = rest.find(',');
        // Without a comma the position is npos, and substr then takes the whole remainder as the
        // last piece.
        const std::optional<int> value = ParseInt(rest.substr(0, comma));
        if (!value)
            return defaultList;
        values.push_back(*value);
        if (comma == std::string_view::npos)
            return values;
        // After a trailing comma the rest is empty but the loop still runs once more; the empty
        // piece fails to parse, so "5,7," gives the default list, as "5,,7" does.
        rest.remove_prefix(comma + 1);
    }
}

// [SECTION] Keys

// Below ten frames a second the game is a slide show, and a stepped run takes forever; above 240 a frame is
// shorter than the game's own timings.
int RemoteConfigAPI::TargetFPS() {
    // A remote 0 becomes 10 and 1000 becomes 240.
    return std::clamp(GetInt("target_fps", 60), MinTargetFPS, MaxTargetFPS);
}
bool RemoteConfigAPI::IsLocalised() {
    return IsTrue("localised", false);
}

int RemoteConfigAPI::GetStoreUpgradeCost(int level) {
    const std::vector<int>& costs = DefaultStoreUpgradeCosts();
    // The size is cast to int because comparing a negative level with an unsigned size would turn
    // it into a huge number. Level 61 and above cost 5000 without asking the service.
    if (level >= static_cast<int>(costs.size()))
        return costs.back();
    // No store level lies below 0: there is nothing to upgrade to.
    if (level < 0)
        return 0;
    // The two checks above leave only levels inside the table, which the index relies on.
    const int builtIn = costs[static_cast<std::size_t>(level)];
    // Each level has its own key: level 12 reads "store_upgrade_12" and falls back to 450.
    const int cost = GetInt("store_upgrade_" + std::to_string(level), builtIn);
    // A negative price would pay the player for the upgrade.
    if (cost < 0) {
        engine::Log::Warning("\"store_upgrade_{}\" is {}, below 0; the upgrade costs {}", level, cost,
                             builtIn);
        return builtIn;
    }
    return cost;
}

int RemoteConfigAPI::MinimumRandomLevelPrice() {
    return GetInt("random_level_price", 0);
}
int RemoteConfigAPI::DefaultMoneyType() {
    return GetInt("default_money", 0);
}
int RemoteConfigAPI::DefaultEnvironmentType() {
    return GetInt("default_background", 0);
}
int RemoteConfigAPI::CosmeticShopMoneyTypeCost() {
    return GetInt("cost_cosmetics_money", 1000);
}
int RemoteConfigAPI::CosmeticShopEnvironmentTypeCost() {
    return GetInt("cost_cosmetics_environment", 1000);
}
bool RemoteConfigAPI::IsRateUsEnabled() {
    return IsTrue("is_rate_us_enabled", false);
}
int RemoteConfigAPI::RateUsAfterLevel() {
    return GetInt("rate_us_after_level", 2);
}
int RemoteConfigAPI::EmptyCashRegisterEveryNDay() {
    return GetInt("empty_cash_register_every_n_day", 0);
}
int RemoteConfigAPI::RewardedVideoOnSlots() {
    return GetInt("rewarded_video_on_slots", 0);
}
float RemoteConfigAPI::DefaultDelay() {
    // An infinite value has already become 2 seconds in GetFloat; what is clamped here is finite,
    // so -1 gives 0 and 9999 gives 600.
    return std::clamp(GetFloat("default_delay", 2.0f), 0.0f, MaxDelaySeconds);
}
bool RemoteConfigAPI::IsAutoSlotPlacementActive() {
    return IsTrue("auto_slot", true);
}
int RemoteConfigAPI::LevelCompleteRewardedVideoMultiplier() {
    return GetInt("level_complete_rv_multiplier", 3);
}
std::string RemoteConfigAPI::LevelsConfig() {
    return GetString("levels_config", {});
}
int RemoteConfigAPI::ChestRewardedKeyAmount() {
    return GetInt("chest_rv_key_number", 6);
}

Decimal RemoteConfigAPI::TipboxMultiplier() {
    // Read as text and not through GetFloat, since a binary float cannot hold a multiplier such as
    // 1.1 exactly.
    return Decimal::TryParse(GetString("tip_box_multiplier", "1")).value_or(Decimal::One());
}

bool RemoteConfigAPI::IsTapCashRequired() {
    return IsTrue("require_tap_cash", false);
}
int RemoteConfigAPI::ScalableItemVariance() {
    return GetInt("scalable_item_variance", 0);
}

std::vector<int> RemoteConfigAPI::StoreBonusPercentages() {
    return GetIntArray("store_upgrade_bonus_percentages", DefaultStoreBonusPercentages());
}

bool RemoteConfigAPI::IsDailyObjectivesActive() {
    return IsTrue("are_daily_objectives_active", false);
}
std::string RemoteConfigAPI::DailyObjectives() {
    // The text is handed on unparsed, so a malformed document reaches the caller; TownConfig, in
    // contrast, parses and falls back itself.
    return GetString("daily_objectives", DefaultDailyObjectivesDocument());
}
int RemoteConfigAPI::ThiefTimer() {
    return GetInt("thief_timer", 0);
}
int RemoteConfigAPI::StartInterstitialsAfterLevel() {
    // The spelling of the key is what the service is asked for: under any other spelling, values
    // set for this key would no longer be found and the default 3 would apply.
    return GetInt("star_inter_after_level", 3);
}
int RemoteConfigAPI::ShowInterstitialEveryNLevel() {
    return GetInt("show_inter_every_n_level", 0);
}
int RemoteConfigAPI::InterstitialFrequency() {
    return GetInt("interstitial_frequency", 30);
}
float RemoteConfigAPI::ThiefRewardedMultiplier() {
    // Read as an integer and then widened, so the multiplier is always a whole number.
    return static_cast<float>(GetInt("thief_rv_multiplier", 0));
}
std::vector<int> RemoteConfigAPI::StoreOrder() {
    return GetIntArray("store_order", DefaultStoreOrder());
}
std::vector<int> RemoteConfigAPI::StoreMaxUpgrades() {
    return GetIntArray("max_store_upgrades", DefaultStoreMaxUpgrades());
}
float RemoteConfigAPI::LevelCompleteClaimDelay() {
    return std::clamp(GetFloat("level_complete_claim_delay", 0.0f), 0.0f, MaxDelaySeconds);
}
bool RemoteConfigAPI::ShouldRewardedVideoResetInterstitialTimer() {
    return IsTrue("rv_resets_interstitial", true);
}
int RemoteConfigAPI::TimeLimitExtraSeconds() {
    // No extra seconds would time the level out again at once, the video bought for nothing.
    const int seconds = GetInt("time_limit_extra_seconds", 20);
    // Zero is refused along with negative values. The 20 given here repeats the default of the
    // read and the number in the warning; the three have to change together.
    if (seconds <= 0) {
        engine::Log::Warning("\"time_limit_extra_seconds\" is {}, no time at all; 20 s are given", seconds);
        return 20;
    }
    return seconds;
}
int RemoteConfigAPI::TimeLimitOfferCircleDuration() {
    return GetInt("time_limit_circle_duration", 5);
}
bool RemoteConfigAPI::InterstitialAfterThief() {
    return IsTrue("interstitial_after_thief", false);
}
bool RemoteConfigAPI::ForceRushHourEntryToRewarded() {
    return IsTrue("force_rush_hour_entry_to_rv", false);
}

std::vector<int> RemoteConfigAPI::CareerUpgradeCosts() {
    return NonNegativeOrDefault("career_upgrade_costs", DefaultCareerUpgradeCosts());
}

std::vector<int> RemoteConfigAPI::CareerUpgradeBonusPercentages() {
    return NonNegativeOrDefault("career_upgrade_bonuses", DefaultCareerUpgradeBonuses());
}

bool RemoteConfigAPI::RewardedVideoForStoreUpgrade() {
    return IsTrue("rewarded_video_store_upgrade", false);
}
bool RemoteConfigAPI::IsCareerActive() {
    return IsTrue("is_career_active", false);
}
std::string RemoteConfigAPI::NotificationText() {
    return GetString("notification_text", {});
}
std::string RemoteConfigAPI::NotificationTime() {
    return GetString("notification_time", {});
}
bool RemoteConfigAPI::IsTownEnabled() {
    return IsTrue("is_town_enabled", false);
}
int RemoteConfigAPI::TownGemMultiplier() {
    // The key is passed twice, once to read the value and once to name it in the warning, and both
    // must match. The last 3 repeats the default.
    return AtLeast("town_gem_multiplier", GetInt("town_gem_multiplier", 3), 1, 3);
}
int RemoteConfigAPI::ShownTownEveryNLevels() {
    // Here 0 is a valid setting and the default; only a negative value is replaced.
    return AtLeast("town_show_every_n_levels", GetInt("town_show_every_n_levels", 0), 0, 0);
}

engine::Json RemoteConfigAPI::TownConfig() {
    const std::string text = GetString("town_config", DefaultTownDocument());
    // Valid JSON is not enough: "[1]" or "5" parses but is no object. An object that lacks fields
    // is returned as it stands, without filling them from the built-in document.
    if (std::optional<engine::Json> document = engine::ParseJson(text); document && document->is_object())
        return *document;
    engine::Log::Warning("The town document is not a JSON object; the built-in one is used instead");
    // The result is dereferenced without a check, so DefaultTownDocument must remain valid JSON
    // whenever it is edited.
    return *engine::ParseJson(DefaultTownDocument());
}

std::string RemoteConfigAPI::EventsConfig() {
    return GetString("events", DefaultEventsDocument());
}
float RemoteConfigAPI::InactivityTimeout() {
    // A timeout of nothing would raise the idle hint every frame.
    return std::clamp(GetFloat("inactivity_timeout", 3.0f), MinInactivityTimeout, MaxDelaySeconds);
}
bool RemoteConfigAPI::IsClosedCoinSlotsEnabled() {
    return IsTrue("closed_coin_slots", false);
}

// [SECTION] Derived reads

int RemoteConfigAPI::GetCareerUpgradeCost(int rank) {
    // Fetched once, so the size check and the index below use the same list even if the service's
    // value changes between calls.
    const std::vector<int> costs = CareerUpgradeCosts();
    // Ranks count from 1 and the built-in list has 15 entries, so rank 16 gives -1. The answer is
    // not 0 because 0 is an allowed price.
    if (rank < 1 || rank > static_cast<int>(costs.size()))
        return -1;
    // Rank 3 reads index 2, which is 500 in the built-in list.
    return costs[static_cast<std::size_t>(rank - 1)];
}

int RemoteConfigAPI::GetCareerUpgradeBonuses(int rank) {
    if (rank <= 0)
        return 0;
    const std::vector<int> bonuses = CareerUpgradeBonusPercentages();
    // Past the end the last bonus goes on applying: with the built-in 15 entries, rank 20 is cut
    // to 15 and gives 30 percent. `last` is 0 only for an empty list, which the next line guards
    // against.
    const int last = std::min(rank, static_cast<int>(bonuses.size()));
    return last > 0 ? bonuses[static_cast<std::size_t>(last - 1)] : 0;
}

int RemoteConfigAPI::CurrentCareerUpgradeBonus() {
    // Without a saved rank the store answers 0, which means no bonus.
    return GetCareerUpgradeBonuses(engine::KeyValueStore::Instance().GetInt("CareerRank", 0));
}

// [SECTION] Built-in defaults

const std::vector<int>& RemoteConfigAPI::DefaultStoreUpgradeCosts() {
    // Built on the first call and kept until the program ends, so callers may hold the returned
    // reference, as GetStoreUpgradeCost does.
    static const std::vector<int> costs = BuildDefaultStoreUpgradeCosts();
    return costs;
}

const std::vector<int>& RemoteConfigAPI::DefaultStoreBonusPercentages() {
    // Sixty entries, as many as six stores with ten upgrades each; the cost table has one more
    // because it also covers level 0.
    static const std::vector<int> bonuses{
        5,   7,   10,  12,  15,  17,  20,  22,  25,  25,  27,  30,  32,  35,  37,  40,  42,  45,  47,  50,
        55,  60,  62,  65,  70,  73,  76,  80,  85,  90,  95,  100, 105, 110, 120, 130, 135, 140, 145, 150,
        155, 160, 165, 170, 180, 190, 195, 200, 205, 210, 215, 220, 225, 230, 235, 240, 245, 250, 255, 260};
    return bonuses;
}

const std::vector<int>& RemoteConfigAPI::DefaultCareerUpgradeCosts() {
    // Fifteen ranks, matching the built-in bonuses one to one. The length of this list decides
    // which ranks have a price, so a rank added here also needs a bonus, or it repeats the last
    // one.
    static const std::vector<int> costs{30,   250,  500, 1000, 2500, 300,  750, 1500,
                                        3000, 5000, 500, 1000, 2000, 3500, 7500};
    return costs;
}

const std::vector<int>& RemoteConfigAPI::DefaultCareerUpgradeBonuses() {
    static const std::vector<int> bonuses{5, 6, 7, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30};
    return bonuses;
}

const std::vector<int>& RemoteConfigAPI::DefaultStoreOrder() {
    static const std::vector<int> order{1, 2, 3, 4, 5, 6};
    return order;
}

const std::vector<int>& RemoteConfigAPI::DefaultStoreMaxUpgrades() {
    // One entry for each of the six stores in the built-in order. Together they make 60 upgrades,
    // the highest level in the built-in cost table.
    static const std::vector<int> upgrades{10, 10, 10, 10, 10, 10};
    return upgrades;
}

// The second, fourth and seventh objectives reward a skin, a background and a drawer. Their flags are
// written as booleans: a number in a boolean field reads as false, which would leave those days unrewarded.
std::string_view RemoteConfigAPI::DefaultDailyObjectivesDocument() {
    // The compiler joins the adjacent raw strings into one text, so the commas between objects
    // have to stand inside the quotes. The returned view stays valid because literals live as long
    // as the program.
    return R"({"DailyObjectives":[)"
           R"({"TargetRevenue":5,"CashReward":50},)"
           R"({"TargetCustomers":3,"MoneySkinReward":true},)"
           R"({"TargetRevenue":25,"CashReward":250},)"
           R"({"TargetRevenue":35,"EnvironmentReward":true},)"
           R"({"TargetRevenue":45,"CashReward":450},)"
           R"({"TargetRevenue":55,"CashReward":550},)"
           R"({"TargetRevenue":65,"RegisterReward":true}]})";
}

std::string_view RemoteConfigAPI::DefaultEventsDocument() {
    // The first part of each date is the day, since it is above 12. The step targets rise from 100
    // to 500, each with its own reward.
    return R"({"Events":[{"Announce":"16/12/2020","Start":"20/12/2020","End":"21/12/2020 23:00:00",)"
           R"("RepeatDays":3,"Mission":{"Criteria":"Revenue","Steps":[)"
           R"({"Target":100,"Cash":500},{"Target":250,"Money":true},{"Target":500,"Register":true}]}}]})";
}

std::string_view RemoteConfigAPI::DefaultTownDocument() {
    // This text is the last resort of TownConfig and must parse as an object. Each upgradable
    // lists three costs and three incomes.
    return R"({"AdMultiplier":3,"IncomeCap":50,"PlotPrice":25,"PlotIncome":2,"Upgradables":[)"
           R"({"ItemNameString":"Building","Costs":[15,30,60],"Income":[2,4,8]},)"
           R"({"ItemNameString":"Income","Costs":[10,25,50],"Income":[1,3,6]},)"
           R"({"ItemNameString":"Landscape","Costs":[20,40,60],"Income":[5,10,15]}]})";
}
