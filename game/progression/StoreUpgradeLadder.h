// The store upgrade ladder: the upgrade levels, counted from 0, shared out among the stores of the store
// order. Each position of the order spends a number of levels, its first one the bare store (a "vanilla"
// level); the highest level is the last store's last one. Plain rules, no scene: the store object
// unlocker shows what they answer.
//
// With the defaults (six stores, ten levels each) the levels run 0–59, the stores begin at 0, 10, …, 50,
// and level 13 is the fourth step of the second store, numbered 11–20 for display.
#pragma once

#include <vector>

// A store's levels numbered from 1 for display (start and end), and the level the player is at.
struct StoreUpgradeInfo {
    int start = 1;
    int end = 10;
    int current = 0;
    friend bool operator==(const StoreUpgradeInfo&, const StoreUpgradeInfo&) = default;
};

// Where a level stands: its position in the store order, and the index of its step in that store's look.
struct StorePlace {
    int position = 0;
    int visualIndex = 0;
    friend bool operator==(const StorePlace&, const StorePlace&) = default;
};

class StoreUpgradeLadder {
public:
    static constexpr int DefaultUpgradesPerStore = 10;

    // The default ladder.
    StoreUpgradeLadder();
    // `storeOrder` holds 1-based store numbers; `maxUpgrades` the levels of each position. A shorter
    // `maxUpgrades` counts 10 levels for each missing position toward the highest level, while the stores'
    // starts only cover its own entries (the last listed position is then open-ended).
    StoreUpgradeLadder(std::vector<int> storeOrder, std::vector<int> maxUpgrades);

    // From "store_order" and "max_store_upgrades". A store number outside 1…storeCount or a position of
    // fewer than one level is a configuration error: both lists then take their defaults, and the first
    // such read of the run writes a warning.
    static StoreUpgradeLadder FromRemoteConfig(int storeCount);

    const std::vector<int>& StoreOrder() const { return _storeOrder; }
    const std::vector<int>& MaxUpgrades() const { return _maxUpgrades; }
    // The level at which each position begins (one per `maxUpgrades` entry but the last's end).
    const std::vector<int>& VanillaLevels() const { return _vanillaLevels; }
    int MaxAllowedUpgradeLevel() const { return _maxAllowedUpgradeLevel; }
    // How many times the player can move to a new store.
    int NewStoreCount() const { return static_cast<int>(_storeOrder.size()) - 1; }

    // The position and step of `level`. A level past the last store's range stays in the last position
    // with a step past its list; a negative level is the first store's bare level.
    StorePlace FindStoreAndUnlockedVisualIndices(int level) const;
    // The 0-based index of the store shown at `position` (its store number − 1).
    int StoreIndexAt(int position) const;
    // `level` begins a store.
    bool IsVanillaLevel(int level) const;
    // `level` lies in the last position of the store order.
    bool IsLastShop(int level) const;
    StoreUpgradeInfo GetStoreUpgradeInfo(int level) const;

private:
    int UpgradesAt(int position) const;

    std::vector<int> _storeOrder;
    std::vector<int> _maxUpgrades;
    std::vector<int> _vanillaLevels;
    int _maxAllowedUpgradeLevel = 0;
};
