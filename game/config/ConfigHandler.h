// The level catalogue the level controller asks: the level of a day, the days' level counts and the
// cumulative level number, category unlocks, the end-of-day revenue, the thief's bonus and store bonuses.
// Past the document's last day every day has five random levels, whose prices add up in the saved
// "randomDaysRevenueV1" until the day's revenue is asked for.
#pragma once

#include "game/config/CategoryConfig.h"
#include "game/config/CumulativeLevelFinder.h"
#include "game/config/JsonConfigAdaptor.h"

#include <optional>
#include <vector>

class ConfigHandler : public CumulativeLevelFinder {
public:
    static constexpr int MAX_ITEMS_FOR_RANDOM_DAYS = 5;

    explicit ConfigHandler(JsonConfigAdaptor jsonConfigAdaptor);

    // A fresh record of the level, made playable (JsonConfigAdaptor::GetPlayableConfig); past the document a
    // random level, whose price is added to the random days' revenue. The level controller calls this once
    // per level start.
    LevelConfig GetLevelConfig(int day, int level);
    // Levels of the day: the document's count, or MAX_ITEMS_FOR_RANDOM_DAYS past its last day.
    int ItemCount(int day) const;
    // `level` plus ItemCount of every earlier day; at most INT_MAX. Constant time for any day.
    int GetCumulativeLevel(int day, int level) const override;
    // GetCumulativeLevel of the saved "dayv3" and "levelv3".
    int CumulativeLevel() const override;

    // The unlock whose threshold is exactly `totalSale`.
    std::optional<UnlockCategoryData> GetUnlockCategory(int totalSale) const;
    // The range from the previous unlock to the first unlock at or after `totalSale`; none once every
    // category is open.
    std::optional<CategoryConfig> GetTargetSaleCountForNextCategory(int totalSale) const;
    // The day's takings: the document's prices, or for a random day the saved sum (read once, then reset).
    engine::Decimal GetTotalRevenue(int day);
    // What watching a video pays on a thief level of that day (0 with the default "thief_rv_multiplier").
    engine::Decimal GetTheftBonus(int day) const;
    // True when an upgrade to `targetShopLevel` exists; `cost` is its price (0 means none).
    bool HasMoreStoreUpgrades(int targetShopLevel, int& cost) const;
    // The store bonus percentage of a store level; 0 for level 0.
    int GetStoreBonus(int storeLevel) const;
    std::vector<int> GetStoreBonusList() const;
    const std::vector<int>& GetInitialMoneyCount() const { return _jsonConfigAdaptor.GetInitialMoneyCount(); }
    const std::vector<CustomerData>& GetLevelCustomers() const {
        return _jsonConfigAdaptor.GetLevelCustomers();
    }
    const std::vector<KeyConfig>& GetChestKeys() const { return _jsonConfigAdaptor.GetChestKeys(); }
    // Whether a coin was among the customer's payments of an earlier level (closed coin slots open then).
    // Looks at levels without changing the current level's customer list.
    bool IsFirstCoinAlreadyReceived(int day, int level);

    const JsonConfigAdaptor& GetJsonConfigAdaptor() const { return _jsonConfigAdaptor; }

private:
    JsonConfigAdaptor _jsonConfigAdaptor;
    // _levelsBeforeDay[d] = levels of the document's days 1 … d (d from 0 to the day count).
    std::vector<long long> _levelsBeforeDay;
};
