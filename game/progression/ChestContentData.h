// ChestContentData: the rewards of one stage of the game and the odds of their three pools.
#pragma once

#include "game/progression/ChestReward.h"
#include "game/progression/Probability.h"

#include <vector>

struct ChestContentData {
    // Dealt into the pools by position: 0–2 pool 1, 3–5 pool 2, 6 and later pool 3.
    std::vector<ChestReward> rewards;
    Probability probabilities;
};
