// The shipped chest contents.
#include "game/progression/ChestConfig.h"

namespace {

// Builds the contents of the three stages, in stage order. Cash makes every amount a MoneyIncome
// reward without a picture, including the 500s that ChestHelper::GetReward may exchange later.
ChestContentData Cash(std::initializer_list<int> values, Probability probabilities) {
    ChestContentData content;
    for (int value : values)
        content.rewards.push_back(ChestReward{RewardType::MoneyIncome, value, {}});
    content.probabilities = probabilities;
    return content;
}

} // namespace

const ChestConfig& ChestConfig::Default() {
    // Built once and kept for the whole run, since ChestHelper holds a reference to it.
    static const ChestConfig config{{
        Cash({25, 50, 75, 100, 150, 500, 200, 300, 500}, {50, 85, 100}),
        Cash({50, 100, 150, 200, 300, 500, 400, 500, 750}, {45, 80, 100}),
        Cash({100, 200, 300, 400, 500, 600, 750, 500, 1000}, {40, 75, 100}),
    }};
    return config;
}
