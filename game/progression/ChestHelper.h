// ChestHelper: the chest keys held across levels (0–3, saved) and the draw of each opened chest's reward.
#pragma once

#include "game/progression/ChestConfig.h"
#include "game/progression/ChestReward.h"
#include "platform/engine/Object.h"

#include <functional>
#include <vector>

class CosmeticShopHelper;

class ChestHelper {
public:
    static constexpr const char* KeyCountKey = "ChestCollectedKeyCount_";
    static constexpr int MaxKeys = 3;

    explicit ChestHelper(const ChestConfig& config = ChestConfig::Default());

    // Where a 500 finds its locked cosmetic; without it a 500 stays cash.
    engine::Ref<CosmeticShopHelper> cosmeticShopHelper;

    // At level start: picks the stage's content, reads the saved key count (clamped to 0–3) and refills
    // the pools, so a level never draws the same entry twice.
    void Initialize(int day);
    // One key more, saved; a fourth key before the chest room opened leaves the count at 3.
    void CollectedNewKey();
    // The chest room opened: the keys are spent.
    void ClearAllKeys();
    int CollectedKeyCount() const { return _collectedKeyCount; }

    // Draws the next chest's reward; a drawn 500 becomes a random locked background or money skin while
    // one is left. With every pool empty it gives 100 in cash rather than loop.
    ChestReward GetReward();

    // Tests fix the draws: roll(n) returns a uniform integer in 0 … n − 1.
    void SetRoll(std::function<int(int)> roll) { _roll = std::move(roll); }

    const ChestContentData& Content() const { return *_chestContent; }

private:
    int Roll(int n);

    const ChestConfig& _chestConfig;
    const ChestContentData* _chestContent;
    int _collectedKeyCount = 0;
    std::vector<ChestReward> _pools[3];
    std::function<int(int)> _roll;
};
