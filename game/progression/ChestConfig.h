// ChestConfig: the chest contents of the game's three stages (days 1–3, 4–8, 9 on).
#pragma once

#include "game/progression/ChestContentData.h"

#include <array>

struct ChestConfig {
    std::array<ChestContentData, 3> chestContentData;

    // The shipped contents: nine rewards per stage; a 500 stands for a random locked cosmetic.
    static const ChestConfig& Default();
};
