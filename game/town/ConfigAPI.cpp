// The town document's queries.
#include "game/town/ConfigAPI.h"

#include "game/config/RemoteConfigAPI.h"

#include <algorithm>
#include <cstdint>
#include <limits>

// Turns the parsed town document into a lookup by aspect and answers price, income and level
// questions from it. Load fills the map that the aspect queries search through Find, so before it
// they find nothing and return 0 or false. An aspect's level limit comes from the length of its
// Costs list.
void ConfigAPI::Awake() {
    // A document loaded before Awake is kept rather than replaced.
    if (!_loaded)
        Load(TownConfig::ReadOrBuiltIn(RemoteConfigAPI::TownConfig()));
}

void ConfigAPI::Load(TownConfig config) {
    _config = std::move(config);
    _upgrades.clear();
    for (const ItemUpgradeData& item : _config.Upgradables)
        _upgrades[TownUpgradeTypeFromItemName(item.ItemNameString)] = item;
    _loaded = true;
}

const ItemUpgradeData* ConfigAPI::Find(TownUpgradeType type) const {
    auto it = _upgrades.find(type);
    return it == _upgrades.end() ? nullptr : &it->second;
}

int ConfigAPI::GetUpgradeCost(TownUpgradeType type, int level) const {
    const ItemUpgradeData* item = Find(type);
    // With three costs, levels 0 to 2 have a price; level 3 is the highest and gives 0.
    if (!item || level < 0 || level >= static_cast<int>(item->Costs.size()))
        return 0;
    return item->Costs[static_cast<std::size_t>(level)];
}

int ConfigAPI::GetItemIncome(TownUpgradeType type, int level) const {
    const ItemUpgradeData* item = Find(type);
    if (!item || level <= 0)
        return 0;
    // Income {1, 2, 3} at level 2 gives 1 + 2 = 3.
    const std::size_t count = std::min(static_cast<std::size_t>(level), item->Income.size());
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < count; ++i)
        sum += item->Income[i];
    return static_cast<int>(std::min<std::int64_t>(sum, std::numeric_limits<int>::max()));
}

bool ConfigAPI::IsMaxLevel(TownUpgradeType type, int level) const {
    const ItemUpgradeData* item = Find(type);
    // An aspect missing from the document is never at its maximum, although GetUpgradeCost gives 0
    // for it.
    return item && level >= static_cast<int>(item->Costs.size());
}

int ConfigAPI::GetMaxLevel(TownUpgradeType type) const {
    const ItemUpgradeData* item = Find(type);
    return item ? static_cast<int>(item->Costs.size()) : 0;
}
