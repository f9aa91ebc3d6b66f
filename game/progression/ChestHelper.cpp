// ChestHelper: keys and the chest reward draw.
#include "game/progression/ChestHelper.h"

#include "game/progression/CosmeticShopHelper.h"
#include "platform/base/KeyValueStore.h"
#include "platform/base/Log.h"
#include "platform/engine/Random.h"

#include <algorithm>

// Counts the saved chest keys and draws rewards without putting them back. Initialize deals the
// stage's rewards into three pools, and GetReward picks a pool by the odds, then removes a random
// entry from it. The config is kept by reference, so it must outlive the helper. Until Initialize
// has run the pools are empty and each draw gives the fallback cash.
ChestHelper::ChestHelper(const ChestConfig& config)
    : _chestConfig(config), _chestContent(&config.chestContentData[0]) {}

void ChestHelper::Initialize(int day) {
    const int stage = day <= 3 ? 0 : day <= 8 ? 1 : 2;
    _chestContent = &_chestConfig.chestContentData[static_cast<size_t>(stage)];

    const int saved = engine::KeyValueStore::Instance().GetInt(KeyCountKey, 0);
    _collectedKeyCount = std::clamp(saved, 0, MaxKeys);
    if (saved != _collectedKeyCount) {
        engine::Log::Warning("Saved chest key count {} is outside 0-3; using {}", saved, _collectedKeyCount);
        // The corrected count is written back, so the next start does not warn again.
        engine::KeyValueStore::Instance().SetInt(KeyCountKey, _collectedKeyCount);
    }

    for (auto& pool : _pools)
        pool.clear();
    const auto& rewards = _chestContent->rewards;
    for (size_t i = 0; i < rewards.size(); ++i)
        _pools[std::min<size_t>(i / 3, 2)].push_back(rewards[i]);
}

void ChestHelper::CollectedNewKey() {
    if (_collectedKeyCount < MaxKeys) {
        ++_collectedKeyCount;
        engine::KeyValueStore::Instance().SetInt(KeyCountKey, _collectedKeyCount);
    }
}

void ChestHelper::ClearAllKeys() {
    _collectedKeyCount = 0;
    engine::KeyValueStore::Instance().SetInt(KeyCountKey, 0);
}

int ChestHelper::Roll(int n) {
    // n must be at least 1, or the clamp's bounds would cross; GetReward passes 100 or the size of
    // a pool that is not empty.
    if (_roll)
        return std::clamp(_roll(n), 0, n - 1);
    // The game's shared generator: a seeded run (--seed) draws the same chests.
    return engine::Random::Range(0, n);
}

ChestReward ChestHelper::GetReward() {
    const auto& odds = _chestContent->probabilities;
    const int r = Roll(100);
    // The odds are running totals: with 50, 85 and 100, a roll of 60 picks the second pool and 90
    // the third.
    size_t pool = r <= odds.pool1 ? 0 : r <= odds.pool2 ? 1 : 2;
    // An empty pool passes the draw to the next one, wrapping round: 2, then 0, then 1. After
    // three steps it is back at the start, which ends the search.
    for (int tries = 0; tries < 3 && _pools[pool].empty(); ++tries)
        pool = (pool + 1) % 3;
    if (_pools[pool].empty()) {
        engine::Log::Warning("Every chest pool is empty; the chest gives 100 in cash");
        return ChestReward{RewardType::MoneyIncome, 100, {}};
    }

    auto& chosen = _pools[pool];
    const auto index = static_cast<size_t>(Roll(static_cast<int>(chosen.size())));
    ChestReward reward = chosen[index];
    chosen.erase(chosen.begin() + static_cast<std::ptrdiff_t>(index));
    // The entry has already left its pool, so each listed 500 yields at most one cosmetic per
    // Initialize.
    if (reward.value != 500)
        return reward;

    // A random locked background or money skin, if any is left.
    CosmeticShopHelper* cosmetics = cosmeticShopHelper.Get();
    if (!cosmetics)
        return reward;
    // Uses the same Roll, so fixed draws in tests cover the choice of cosmetic as well.
    const std::optional<CosmeticShopHelper::RandomItem> pick =
        cosmetics->GetRandomItem([this](int n) { return Roll(n); });
    if (!pick)
        return reward;
    return ChestReward{pick->isMoney ? RewardType::MoneyTexture : RewardType::EnvironmentTexture, pick->id,
                       pick->image};
}
