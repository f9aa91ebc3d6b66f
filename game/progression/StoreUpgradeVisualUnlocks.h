// The look of one store, level by level: entry 0 is the bare store, each later entry one more upgrade.
#pragma once

#include "game/progression/UnlockData.h"

#include <vector>

struct StoreUpgradeVisualUnlocks {
    std::vector<UnlockData> Unlocks;
};
