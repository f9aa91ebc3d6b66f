// The store upgrade ladder's arithmetic.
#include "game/progression/StoreUpgradeLadder.h"

#include "game/config/RemoteConfigAPI.h"
#include "platform/base/Log.h"

#include <algorithm>
#include <fmt/format.h>
#include <fmt/ranges.h>

// Shares out upgrade levels among the positions of a store order. The constructor turns the level
// counts into a highest level and a list of starting levels; FindStoreAndUnlockedVisualIndices
// searches those starts, and IsLastShop and GetStoreUpgradeInfo build on its answer.
// FromRemoteConfig checks the configured lists before it constructs a ladder from them.
StoreUpgradeLadder::StoreUpgradeLadder()
    : StoreUpgradeLadder(RemoteConfigAPI::DefaultStoreOrder(), RemoteConfigAPI::DefaultStoreMaxUpgrades()) {}

StoreUpgradeLadder::StoreUpgradeLadder(std::vector<int> storeOrder, std::vector<int> maxUpgrades)
    : _storeOrder(std::move(storeOrder)), _maxUpgrades(std::move(maxUpgrades)) {
    // The lookups use the order's size less one as their last position, which has no meaning for
    // an empty order.
    if (_storeOrder.empty())
        _storeOrder = RemoteConfigAPI::DefaultStoreOrder();
    int highest = 0;
    for (std::size_t i = 0; i < _storeOrder.size(); ++i)
        highest += UpgradesAt(static_cast<int>(i));
    // Levels count from 0, so the highest is the total less one: three stores with counts 5 and 8
    // and a missing third give 5 + 8 + 10 - 1 = 22.
    _maxAllowedUpgradeLevel = highest - 1;
    // Each position begins where the ones before it end; the end of the last listed one begins nothing.
    _vanillaLevels.push_back(0);
    // Counts 5, 8 and 10 build the list 0, 5, 13, 23, and the final 23 is dropped. With no counts
    // at all the opening 0 is dropped instead, leaving the list empty.
    int sum = 0;
    for (int upgrades : _maxUpgrades)
        _vanillaLevels.push_back(sum += upgrades);
    _vanillaLevels.pop_back();
}

StoreUpgradeLadder StoreUpgradeLadder::FromRemoteConfig(int storeCount) {
    std::vector<int> order = RemoteConfigAPI::StoreOrder();
    std::vector<int> upgrades = RemoteConfigAPI::StoreMaxUpgrades();
    // Empty lists pass both checks, since any_of finds nothing in them; the constructor and
    // UpgradesAt supply defaults for what is missing.
    const bool badOrder = std::any_of(order.begin(), order.end(),
                                      [storeCount](int store) { return store < 1 || store > storeCount; });
    const bool badUpgrades = std::any_of(upgrades.begin(), upgrades.end(), [](int n) { return n < 1; });
    if (!badOrder && !badUpgrades)
        return StoreUpgradeLadder(std::move(order), std::move(upgrades));
    // Every level scene reads the lists again; one warning a run is enough to find the fault.
    static bool warned = false;
    if (!warned) {
        warned = true;
        engine::Log::Warning("The store ladder \"store_order\" [{}] with \"max_store_upgrades\" [{}] is not "
                             "usable (stores run 1 to {}, every store has at least one level); the default "
                             "ladder is used",
                             fmt::join(order, ", "), fmt::join(upgrades, ", "), storeCount);
    }
    return StoreUpgradeLadder();
}

int StoreUpgradeLadder::UpgradesAt(int position) const {
    if (position >= 0 && position < static_cast<int>(_maxUpgrades.size()))
        return _maxUpgrades[static_cast<std::size_t>(position)];
    return DefaultUpgradesPerStore;
}

StorePlace StoreUpgradeLadder::FindStoreAndUnlockedVisualIndices(int level) const {
    level = std::max(level, 0);
    // Without starts every store counts ten levels, so level 23 is position 2, step 3.
    if (_vanillaLevels.empty())
        return {level / DefaultUpgradesPerStore, level % DefaultUpgradesPerStore};
    std::size_t i = 0;
    // Moves on while the next start has been reached. With starts 0, 5 and 13, level 7 stops at
    // position 1 with step 7 - 5 = 2, and level 5 is already step 0 of that position.
    while (i + 1 < _vanillaLevels.size() && level >= _vanillaLevels[i + 1])
        ++i;
    // The store order may be shorter than the list of starts: its last position holds the rest.
    i = std::min(i, _storeOrder.size() - 1);
    return {static_cast<int>(i), level - _vanillaLevels[i]};
}

int StoreUpgradeLadder::StoreIndexAt(int position) const {
    // A position outside the order takes the nearest end, which keeps the index below in range.
    position = std::clamp(position, 0, static_cast<int>(_storeOrder.size()) - 1);
    return _storeOrder[static_cast<std::size_t>(position)] - 1;
}

bool StoreUpgradeLadder::IsVanillaLevel(int level) const {
    return std::find(_vanillaLevels.begin(), _vanillaLevels.end(), level) != _vanillaLevels.end();
}

bool StoreUpgradeLadder::IsLastShop(int level) const {
    return FindStoreAndUnlockedVisualIndices(level).position == static_cast<int>(_storeOrder.size()) - 1;
}

StoreUpgradeInfo StoreUpgradeLadder::GetStoreUpgradeInfo(int level) const {
    const int position = FindStoreAndUnlockedVisualIndices(level).position;
    // Start is one more than the levels spent before this position. With counts 5 and 8, level 7
    // is in position 1 and gives start 6 and end 13, while current stays the 0-based 7.
    int start = 1;
    for (int p = 0; p < position; ++p)
        start += UpgradesAt(p);
    return {start, start + UpgradesAt(position) - 1, level};
}
