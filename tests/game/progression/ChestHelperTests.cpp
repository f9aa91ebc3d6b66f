// ChestHelper: the saved key count and the chest reward draw.
#include "game/progression/ChestHelper.h"
#include "game/progression/CosmeticShopHelper.h"
#include "platform/base/KeyValueStore.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"

#include <deque>
#include <gtest/gtest.h>

namespace {

// Gives each test an in-memory store of its own, so no saved key count passes from one test to the
// next. Script puts a queue held by the fixture in place of the helper's random rolls, which makes
// every draw predictable.
class ChestHelperTest : public ::testing::Test {
protected:
    ChestHelperTest() { engine::KeyValueStore::OpenInMemory(); }
    ~ChestHelperTest() override { engine::KeyValueStore::Close(); }

    // Each roll takes the next scripted value.
    void Script(ChestHelper& helper, std::deque<int> rolls) {
        // The queue lives in the fixture because the lambda outlasts this call. Scripting again
        // replaces whatever rolls were left over.
        _rolls = std::move(rolls);
        helper.SetRoll([this](int) {
            // A used-up script keeps answering 0, which picks the first pool and its first entry.
            // The bound passed to the roll is ignored, so scripted values have to fit it by
            // themselves.
            int r = _rolls.empty() ? 0 : _rolls.front();
            if (!_rolls.empty())
                _rolls.pop_front();
            return r;
        });
    }

    // The default of -1 tells a count that was never saved from a saved 0.
    static int Saved() { return engine::KeyValueStore::Instance().GetInt(ChestHelper::KeyCountKey, -1); }

    std::deque<int> _rolls;
};

TEST_F(ChestHelperTest, KeysAreCountedSavedAndCappedAtThree) {
    ChestHelper helper;
    helper.Initialize(1);
    EXPECT_EQ(helper.CollectedKeyCount(), 0);
    // The fourth key changes nothing: the count stays at 3, both in memory and in the store.
    for (int expected : {1, 2, 3, 3}) {
        helper.CollectedNewKey();
        EXPECT_EQ(helper.CollectedKeyCount(), expected);
        EXPECT_EQ(Saved(), expected);
    }
    // The next level reads the saved count back.
    ChestHelper next;
    next.Initialize(2);
    EXPECT_EQ(next.CollectedKeyCount(), 3);
    next.ClearAllKeys();
    EXPECT_EQ(next.CollectedKeyCount(), 0);
    EXPECT_EQ(Saved(), 0);
}

TEST_F(ChestHelperTest, SavedCountOutsideTheRangeIsClamped) {
    for (auto [saved, expected] : {std::pair{7, 3}, std::pair{-2, 0}}) {
        engine::KeyValueStore::Instance().SetInt(ChestHelper::KeyCountKey, saved);
        ChestHelper helper;
        helper.Initialize(1);
        EXPECT_EQ(helper.CollectedKeyCount(), expected) << saved;
        // Initialize also writes the corrected count back, so a saved 7 becomes 3 in the store and
        // not just in the helper.
        EXPECT_EQ(Saved(), expected) << saved;
    }
}

TEST_F(ChestHelperTest, StageFollowsTheDay) {
    const auto& config = ChestConfig::Default();
    // The days on both sides of each change: up to day 3 is stage 0, days 4 to 8 are stage 1, and
    // from day 9 on it is stage 2.
    for (auto [day, stage] : {std::pair{1, 0}, {3, 0}, {4, 1}, {8, 1}, {9, 2}, {30, 2}}) {
        ChestHelper helper;
        helper.Initialize(day);
        // Compares addresses, so the helper must hand out the default config's own entry and not a
        // copy of it.
        EXPECT_EQ(&helper.Content(), &config.chestContentData[static_cast<size_t>(stage)]) << day;
    }
    // The room has nine chests and no reward is drawn twice, so a shorter list would run out
    // before the last chest.
    for (const auto& content : config.chestContentData)
        EXPECT_GE(content.rewards.size(), 9u);
}

// Makes the value reveal the pool it came from: the first holds 10 to 12, the second 13 to 15, the
// third 16 to 18. All stages are filled alike, so the day does not matter.
ChestConfig Numbered() {
    ChestConfig config;
    for (auto& content : config.chestContentData) {
        for (int i = 0; i < 9; ++i)
            content.rewards.push_back(ChestReward{RewardType::MoneyIncome, 10 + i, {}});
        content.probabilities = {50, 80, 100};
    }
    return config;
}

TEST_F(ChestHelperTest, ThresholdsPickThePool) {
    const ChestConfig config = Numbered();
    // r, then the index inside the pool (always the first) → the value of the pool's first entry.
    for (auto [r, value] : {std::pair{0, 10}, {50, 10}, {51, 13}, {80, 13}, {81, 16}, {99, 16}}) {
        ChestHelper helper(config);
        helper.Initialize(1);
        Script(helper, {r, 0});
        EXPECT_EQ(helper.GetReward().value, value) << r;
    }
}

TEST_F(ChestHelperTest, EmptyPoolsMoveOnAndNothingIsDrawnTwice) {
    const ChestConfig config = Numbered();
    ChestHelper helper(config);
    helper.Initialize(1);
    std::deque<int> rolls;
    // Two rolls for each draw, the pool and then the index. Twelve pairs are more than the nine
    // draws need.
    for (int i = 0; i < 12; ++i) {
        rolls.push_back(99); // always pool 3; it empties after three, then pool 1, then pool 2
        rolls.push_back(0);
    }
    Script(helper, rolls);
    std::vector<int> values;
    for (int i = 0; i < 9; ++i)
        values.push_back(helper.GetReward().value);
    // Index 0 gives a new value each time because a drawn reward leaves its pool. Once the third
    // pool is empty, the search wraps round to the first and then the second.
    EXPECT_EQ(values, (std::vector<int>{16, 17, 18, 10, 11, 12, 13, 14, 15}));
    // Everything drawn: no loop, a small cash reward.
    const ChestReward fallback = helper.GetReward();
    EXPECT_EQ(fallback.type, RewardType::MoneyIncome);
    // No reward in the numbered config is worth 100, so this can only be the fallback.
    EXPECT_EQ(fallback.value, 100);
    // The next level refills the pools.
    helper.Initialize(1);
    // Replaces the leftover 99s, so the draw goes to the first pool. Its 10 was already taken
    // above and can come back only because Initialize refilled the pools.
    Script(helper, {0, 0});
    EXPECT_EQ(helper.GetReward().value, 10);
}

// Without a scripted roll the draw takes the game's shared generator, so a seeded run (--seed) opens the
// same chests every time.
TEST_F(ChestHelperTest, TheSameSeedDrawsTheSameChests) {
    const ChestConfig config = Numbered();
    auto draws = [&] {
        // Seeds again inside the lambda, so both runs start from the same state. Otherwise the
        // second would carry on where the first stopped.
        engine::Random::InitState(42);
        ChestHelper helper(config);
        helper.Initialize(1);
        std::vector<int> values;
        for (int i = 0; i < 9; ++i)
            values.push_back(helper.GetReward().value);
        return values;
    };
    EXPECT_EQ(draws(), draws());
}

TEST_F(ChestHelperTest, FiveHundredBecomesALockedCosmeticWhileOneIsLeft) {
    ChestConfig config;
    // Two equal rewards, one for each draw. Thresholds of 100 send every roll from 0 to 99 to the
    // first pool, where both lie.
    config.chestContentData[0].rewards = {ChestReward{RewardType::MoneyIncome, 500, {}},
                                          ChestReward{RewardType::MoneyIncome, 500, {}}};
    config.chestContentData[0].probabilities = {100, 100, 100};
    engine::World::Reset();
    auto& cosmetics = engine::CreateObject("Cosmetics").AddComponent<CosmeticShopHelper>();
    for (int id = 0; id < cosmetics.Count(CosmeticType::money); ++id)
        cosmetics.SetMoneyUnlocked(id);
    // Everything but the last background gets unlocked, so the draw has one known cosmetic left to
    // give.
    const int lastBackground = cosmetics.Count(CosmeticType::environment) - 1;
    for (int id = 0; id < lastBackground; ++id)
        cosmetics.SetEnvUnlocked(id);

    ChestHelper helper(config);
    helper.cosmeticShopHelper = cosmetics;
    helper.Initialize(1);
    // The third roll chooses among the locked cosmetics. The second draw below gets only two,
    // because nothing is left to choose from and the 500 stays cash.
    Script(helper, {0, 0, 0});
    const ChestReward skin = helper.GetReward();
    EXPECT_EQ(skin.type, RewardType::EnvironmentTexture);
    EXPECT_EQ(skin.value, lastBackground);

    cosmetics.SetEnvUnlocked(lastBackground);
    Script(helper, {0, 0});
    const ChestReward cash = helper.GetReward();
    EXPECT_EQ(cash.type, RewardType::MoneyIncome);
    EXPECT_EQ(cash.value, 500);
    // Removes the Cosmetics object, so that the next test does not find it in the world.
    engine::World::Reset();
}

} // namespace
