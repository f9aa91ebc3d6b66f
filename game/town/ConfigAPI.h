// ConfigAPI: the town document of this visit and the queries on it. Reads "town_config" when it awakes
// (TownConfig: strictly, with the built-in document as the fallback) and files each upgrade object under
// the aspect its name gives; an aspect named twice is its last entry.
//
// Level queries never read past a list: a level at or past an aspect's number of costs is its highest.
#pragma once

#include "game/town/ItemUpgradeData.h"
#include "game/town/TownConfig.h"
#include "game/town/TownUpgradeType.h"
#include "platform/engine/Component.h"

#include <map>

class ConfigAPI : public engine::Component {
public:
    // Replaces the document (Awake loads the remote one; tests load their own).
    void Load(TownConfig config);
    const TownConfig& Config() const { return _config; }

    // The price of going from `level` to level + 1; 0 when there is no such level (check IsMaxLevel).
    int GetUpgradeCost(TownUpgradeType type, int level) const;
    // The gems per hour of the first `level` levels together (0 for level 0); levels past the Income list
    // add nothing. Saturates at the largest 32-bit value.
    int GetItemIncome(TownUpgradeType type, int level) const;
    // The type is configured and `level` is at or past its number of costs.
    bool IsMaxLevel(TownUpgradeType type, int level) const;
    // The aspect's number of levels (its number of costs).
    int GetMaxLevel(TownUpgradeType type) const;
    int GetIncomeCap() const { return _config.IncomeCap; }
    int GetPlotIncome() const { return _config.PlotIncome; }
    int GetPlotPrice() const { return _config.PlotPrice; }

protected:
    void Awake() override;

private:
    const ItemUpgradeData* Find(TownUpgradeType type) const;

    TownConfig _config;
    std::map<TownUpgradeType, ItemUpgradeData> _upgrades;
    bool _loaded = false;
};
