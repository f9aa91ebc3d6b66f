// The level catalogue's queries.
#include "game/config/ConfigHandler.h"

#include "game/config/RemoteConfigAPI.h"
#include "platform/base/KeyValueStore.h"
#include "platform/base/Log.h"

#include <algorithm>
#include <climits>
#include <cmath>

using engine::Decimal;
using engine::KeyValueStore;

namespace {
// Answers questions about levels, counts, unlocks and money by asking the JsonConfigAdaptor it
// owns, which has read its document before the constructor here runs. The constructor turns the
// level counts into prefix sums, so cumulative numbers need no walk over the days. Past the
// document's last day, GetLevelConfig draws a random level and adds its price to a sum in the
// key-value store; GetTotalRevenue hands that sum out and resets it, so it belongs after the day's
// last level.
constexpr std::string_view kRandomDaysRevenueKey = "randomDaysRevenueV1";
constexpr std::string_view kDayKey = "dayv3";
constexpr std::string_view kLevelKey = "levelv3";

// A saved amount; a value that is not a number counts as nothing (and says so).
Decimal ReadSavedRevenue() {
    const std::string text = KeyValueStore::Instance().GetString(kRandomDaysRevenueKey, "0");
    const auto value = Decimal::TryParse(text);
    if (!value)
        engine::Log::Warning("The saved random days' revenue \"{}\" is not a number; counting from 0.", text);
    return value.value_or(Decimal());
}
} // namespace

ConfigHandler::ConfigHandler(JsonConfigAdaptor jsonConfigAdaptor)
    : _jsonConfigAdaptor(std::move(jsonConfigAdaptor)) {
    // The day count and each day's level count never change while the scene lives.
    _levelsBeforeDay.push_back(0);
    // Entry d is the sum through day d: level counts of 3, 4 and 5 give {0, 3, 7, 12}, and an
    // empty document leaves {0}.
    for (int day = 1; day <= _jsonConfigAdaptor.GetDaysCount(); ++day)
        _levelsBeforeDay.push_back(_levelsBeforeDay.back() + _jsonConfigAdaptor.GetLevelsCount(day));
}

LevelConfig ConfigHandler::GetLevelConfig(int day, int level) {
    if (_jsonConfigAdaptor.HasConfig(day, level))
        return _jsonConfigAdaptor.GetPlayableConfig(day, level);
    // HasConfig is also false for a day below 1 or a level past its day's last one, so such
    // numbers draw a random level and add to the saved sum too.
    LevelConfig config = _jsonConfigAdaptor.GetRandomConfig();
    // When TryAdd gives no sum, the saved text stays as it was and the level is still returned.
    const auto revenue = Decimal::TryAdd(ReadSavedRevenue(), config.price());
    if (revenue)
        KeyValueStore::Instance().SetString(kRandomDaysRevenueKey, revenue->ToString("0.00"));
    return config;
}

int ConfigHandler::ItemCount(int day) const {
    if (day > _jsonConfigAdaptor.GetDaysCount())
        return MAX_ITEMS_FOR_RANDOM_DAYS;
    return _jsonConfigAdaptor.GetLevelsCount(day);
}

int ConfigHandler::GetCumulativeLevel(int day, int level) const {
    // Days 1 … day − 1: those in the document from the prefix sums, every later one has five levels.
    const long long earlierDays = std::max(day - 1LL, 0LL);
    const long long daysCount = _jsonConfigAdaptor.GetDaysCount();
    const long long documentDays = std::min(earlierDays, daysCount);
    const long long randomDays = earlierDays - documentDays;
    // With document counts 3, 4 and 5, day 6 level 2 has three earlier document days (12 levels)
    // and two random ones (10), so the result is 2 + 12 + 10 = 24.
    const long long cumulative = level + _levelsBeforeDay[static_cast<std::size_t>(documentDays)] +
                                 randomDays * MAX_ITEMS_FOR_RANDOM_DAYS;
    return static_cast<int>(std::clamp<long long>(cumulative, INT_MIN, INT_MAX));
}

int ConfigHandler::CumulativeLevel() const {
    const auto& store = KeyValueStore::Instance();
    return GetCumulativeLevel(std::max(store.GetInt(kDayKey, 1), 1), std::max(store.GetInt(kLevelKey, 1), 1));
}

std::optional<UnlockCategoryData> ConfigHandler::GetUnlockCategory(int totalSale) const {
    // Only an exact hit counts; if two unlocks share a threshold, the first in document order is
    // returned.
    for (const auto& unlock : _jsonConfigAdaptor.GetUnlockData())
        if (unlock.requiredSale == totalSale)
            return unlock;
    return std::nullopt;
}

std::optional<CategoryConfig> ConfigHandler::GetTargetSaleCountForNextCategory(int totalSale) const {
    int previous = 0;
    for (const auto& unlock : _jsonConfigAdaptor.GetUnlockData()) {
        // This relies on thresholds that rise in document order. With 10 and 30, a total of 10
        // gives the range 0 to 10, and 11 gives 10 to 30.
        if (unlock.requiredSale >= totalSale)
            return CategoryConfig{previous, unlock.requiredSale,
                                  std::string(ItemCategoryName(unlock.category)), unlock.progressSprite};
        previous = unlock.requiredSale;
    }
    return std::nullopt;
}

Decimal ConfigHandler::GetTotalRevenue(int day) {
    if (day <= _jsonConfigAdaptor.GetDaysCount())
        return _jsonConfigAdaptor.GetTotalOnDay(day);
    const Decimal revenue = ReadSavedRevenue();
    KeyValueStore::Instance().SetString(kRandomDaysRevenueKey, "0");
    return revenue;
}

Decimal ConfigHandler::GetTheftBonus(int day) const {
    const int days = _jsonConfigAdaptor.GetDaysCount();
    if (days == 0)
        return {};
    // Single precision from here on, as the bonus was tuned with it.
    const int d = std::min(day, days);
    // Days past the document use its last day's average. The divisor is not zero, because
    // ParseDocument refuses a document with a day that has no levels.
    const float average =
        (_jsonConfigAdaptor.GetTotalOnDay(d) / Decimal(_jsonConfigAdaptor.GetLevelsCount(d))).ToFloat();
    // The factor falls from 2.5 at an average of 0 to 1 at 1000. An average of 100 gives 2.35, so
    // with a multiplier of 1 the raw bonus is 235, which rounds up to 240.
    const float factor = (((1000.0f - average) * 150.0f) / 1000.0f + 100.0f) / 100.0f;
    const float raw = average * factor * RemoteConfigAPI::ThiefRewardedMultiplier();
    const float bonus = std::ceil(raw / 10.0f) * 10.0f;
    // Prices beyond any amount of money (the day's levels are replaced in play) make no bonus.
    try {
        if (std::isfinite(bonus))
            return Decimal::FromFloat(bonus);
    } catch (const engine::DecimalOverflow&) {
    }
    engine::Log::Warning("The thief's bonus of day {} is no amount of money ({}); it is 0.", day, bonus);
    return {};
}

bool ConfigHandler::HasMoreStoreUpgrades(int targetShopLevel, int& cost) const {
    cost = RemoteConfigAPI::GetStoreUpgradeCost(targetShopLevel);
    return cost != 0;
}

int ConfigHandler::GetStoreBonus(int storeLevel) const {
    if (storeLevel <= 0)
        return 0;
    const std::vector<int> bonuses = GetStoreBonusList();
    if (bonuses.empty())
        return 0;
    // Levels past the end of the list get its last entry: with four entries, level 7 reads index
    // 3.
    return bonuses[static_cast<std::size_t>(std::min<long long>(storeLevel, std::ssize(bonuses) - 1))];
}

std::vector<int> ConfigHandler::GetStoreBonusList() const {
    return RemoteConfigAPI::StoreBonusPercentages();
}

bool ConfigHandler::IsFirstCoinAlreadyReceived(int day, int level) {
    if (!_jsonConfigAdaptor.HasConfig(day, level))
        return true;
    if (day <= 0)
        return false;
    // Every earlier day is looked at only as far as the current day's level count, without its last level.
    const int levelsOfToday = _jsonConfigAdaptor.GetLevelsCount(day);
    for (int d = 1; d <= day; ++d) {
        for (int n = 1; n < levelsOfToday; ++n) {
            // Reaching the asked level ends the search, so its own payment and those of later
            // levels do not count.
            if (d == day && n == level)
                return false;
            const auto payment = _jsonConfigAdaptor.GetGameConfig(d, n, CustomerListUpdate::Keep).payment();
            if (std::any_of(payment.begin(), payment.end(), [](const Decimal& piece) { return piece < 1; }))
                return true;
        }
    }
    return false;
}
