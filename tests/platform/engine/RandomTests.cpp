// Random numbers: range bounds and repeatable seeds.
#include "platform/engine/Random.h"

#include <gtest/gtest.h>
#include <set>

using namespace engine;

namespace {

// Pins down the bounds of integer and float ranges and the repeatability of seeded sequences.
// Bounds are checked over many draws from local generators with fixed seeds, while the last test
// reseeds the shared Random and compares its draws.
TEST(RandomTest, IntegerRangeExcludesItsUpperBound) {
    RandomGenerator random(1);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i)
        seen.insert(random.Range(-1, 2));
    EXPECT_EQ(seen, (std::set<int>{-1, 0, 1}));
    // An empty or reversed integer range gives back its first argument.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 2), 5);
    for (int i = 0; i < 100; ++i) {
        // The width of this range is 2^32 - 1, too large for a signed int to hold.
        int wide = random.Range(INT32_MIN, INT32_MAX);
        EXPECT_LT(wide, INT32_MAX);
    }
}

TEST(RandomTest, FloatRangeIncludesBothBoundsInEitherOrder) {
    RandomGenerator random(2);
    for (int i = 0; i < 1000; ++i) {
        float v = random.Range(2.0f, -1.0f);
        EXPECT_GE(v, -1.0f);
        EXPECT_LE(v, 2.0f);
        float unit = random.Value();
        EXPECT_GE(unit, 0.0f);
        EXPECT_LE(unit, 1.0f);
        EXPECT_LE(random.InsideUnitCircle().Magnitude(), 1.0f + 1e-6f);
        EXPECT_LE(random.InsideUnitSphere().Magnitude(), 1.0f + 1e-6f);
    }
    EXPECT_EQ(random.Range(3.0f, 3.0f), 3.0f);
}

TEST(RandomTest, SameSeedGivesTheSameNumbers) {
    Random::InitState(42);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i)
        first.push_back(Random::Range(0, 1000));
    float firstFloat = Random::Value();
    Random::InitState(42);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Random::Range(0, 1000), first[static_cast<std::size_t>(i)]);
    // The float is drawn after the same 20 integers, so it matches only if the whole sequence is
    // repeated.
    EXPECT_EQ(Random::Value(), firstFloat);
    Random::InitState(43);
    std::vector<int> other;
    for (int i = 0; i < 20; ++i)
        other.push_back(Random::Range(0, 1000));
    EXPECT_NE(first, other);
}

} // namespace
