// UpgradeStorage: the saved level of each town aspect, "town_upgrade_level_" followed by the aspect's name
// (0 when never upgraded), and whether the plot is owned ("town_owns_plot", "True" once bought).
#pragma once

#include "game/town/TownUpgradeType.h"

#include <string>

class UpgradeStorage {
public:
    static std::string LevelKey(TownUpgradeType type);
    // The saved level; a negative saved value counts as 0.
    static int GetCurrentLevel(TownUpgradeType type);
    static void IncrementLevel(TownUpgradeType type);

    static bool OwnsPlot();
    static void SetOwnsPlot();
};
