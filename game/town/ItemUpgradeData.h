// ItemUpgradeData: one upgradable aspect of the town document: its name, the gem price of each level and
// the hourly gems each level adds.
#pragma once

#include <string>
#include <vector>

struct ItemUpgradeData {
    // "Building", "Income"; any other text is the landscape.
    std::string ItemNameString;
    // Entry L: the price of going from level L to L + 1. The count is the aspect's highest level.
    std::vector<int> Costs;
    // Entry i: the gems per hour that reaching level i + 1 adds.
    std::vector<int> Income;

    template <class M>
    void MapFields(M& m) {
        m("ItemNameString", ItemNameString);
        m("Costs", Costs);
        m("Income", Income);
    }
};
