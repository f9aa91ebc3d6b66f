// The town's levels and plot flag in the key-value store.
#include "game/town/UpgradeStorage.h"

#include "platform/base/KeyValueStore.h"

#include <algorithm>
#include <limits>

// Keeps the town's progress in the key-value store and holds no copy in memory, so each read goes
// back to the store. Reading and raising a level share the key built here; changing its prefix or
// a type's name would leave saved levels behind.
std::string UpgradeStorage::LevelKey(TownUpgradeType type) {
    return "town_upgrade_level_" + std::string(TownUpgradeTypeName(type));
}

int UpgradeStorage::GetCurrentLevel(TownUpgradeType type) {
    return std::max(0, engine::KeyValueStore::Instance().GetInt(LevelKey(type), 0));
}

void UpgradeStorage::IncrementLevel(TownUpgradeType type) {
    const int level = GetCurrentLevel(type);
    // At the largest int the level stays put, as adding one would overflow.
    if (level < std::numeric_limits<int>::max())
        engine::KeyValueStore::Instance().SetInt(LevelKey(type), level + 1);
}

bool UpgradeStorage::OwnsPlot() {
    return engine::KeyValueStore::Instance().GetString("town_owns_plot", "False") == "True";
}

void UpgradeStorage::SetOwnsPlot() {
    engine::KeyValueStore::Instance().SetString("town_owns_plot", "True");
}
