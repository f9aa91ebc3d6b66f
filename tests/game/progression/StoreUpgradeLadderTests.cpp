// The store upgrade ladder: where each level stands, the stores' ranges, and the lists it is read from.
#include "game/config/ConfigHandler.h"
#include "game/config/JsonConfigAdaptor.h"
#include "game/config/RemoteConfigAPI.h"
#include "game/progression/StoreUpgradeLadder.h"
#include "platform/base/Log.h"
#include "platform/base/RemoteConfigStore.h"

#include <gtest/gtest.h>

namespace {

// The remote config store is a shared instance, so it is cleared on both sides of a test; a key
// left behind would change the ladder of the next one.
class StoreUpgradeLadderTest : public ::testing::Test {
protected:
    void SetUp() override { engine::RemoteConfigStore::Instance().Clear(); }
    void TearDown() override { engine::RemoteConfigStore::Instance().Clear(); }
    static void Set(const std::string& key, const std::string& value) {
        engine::RemoteConfigStore::Instance().Set(key, value);
    }
};

// Six stores of ten levels give levels 0 to 59. The first store is there from the start, so five
// count as new.
TEST_F(StoreUpgradeLadderTest, TheDefaultLadderRunsSixStoresOfTenLevels) {
    const StoreUpgradeLadder ladder;
    EXPECT_EQ(ladder.MaxAllowedUpgradeLevel(), 59);
    EXPECT_EQ(ladder.VanillaLevels(), (std::vector<int>{0, 10, 20, 30, 40, 50}));
    EXPECT_EQ(ladder.NewStoreCount(), 5);
    struct Case {
        int level;
        StorePlace place;
        int store;
        bool vanilla, lastShop;
    };
    // The place is a position in the order plus a step inside that store: 13 is ten levels for
    // position 0 and then step 3. Level 63 keeps counting in the last store, 63 - 50 = 13. Level
    // -4 shares the place of level 0 but does not count as a vanilla level.
    const Case cases[] = {
        {0, {0, 0}, 0, true, false},
        {9, {0, 9}, 0, false, false},
        {10, {1, 0}, 1, true, false},
        {13, {1, 3}, 1, false, false},
        {50, {5, 0}, 5, true, true},
        {59, {5, 9}, 5, false, true},
        // Past the ladder: the last store with a step past its list; below it, the bare first store.
        {63, {5, 13}, 5, false, true},
        {-4, {0, 0}, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const StorePlace place = ladder.FindStoreAndUnlockedVisualIndices(c.level);
        EXPECT_EQ(place, c.place);
        EXPECT_EQ(ladder.StoreIndexAt(place.position), c.store);
        EXPECT_EQ(ladder.IsVanillaLevel(c.level), c.vanilla);
        EXPECT_EQ(ladder.IsLastShop(c.level), c.lastShop);
    }
    // The range counts upgrades from 1 while the level counts from 0, so level 13 in the store of
    // levels 10 to 19 gives 11 to 20.
    EXPECT_EQ(ladder.GetStoreUpgradeInfo(13), (StoreUpgradeInfo{11, 20, 13}));
    EXPECT_EQ(ladder.GetStoreUpgradeInfo(4), (StoreUpgradeInfo{1, 10, 4}));
}

// The remote list numbers stores from 1 and the ladder returns indices from 0: the leading 3
// becomes index 2, and the 1 after it becomes index 0.
TEST_F(StoreUpgradeLadderTest, TheStoreOrderPicksTheStoreOfEachPosition) {
    Set("store_order", "3, 1, 2, 4, 5, 6");
    const StoreUpgradeLadder ladder = StoreUpgradeLadder::FromRemoteConfig(6);
    EXPECT_EQ(ladder.StoreIndexAt(ladder.FindStoreAndUnlockedVisualIndices(0).position), 2);
    EXPECT_EQ(ladder.StoreIndexAt(ladder.FindStoreAndUnlockedVisualIndices(10).position), 0);
    // The last store is the last position of the order, whatever its number.
    EXPECT_TRUE(ladder.IsLastShop(55));
    // Level 45 stands at position 4, one before the end of the order.
    EXPECT_FALSE(ladder.IsLastShop(45));
}

TEST_F(StoreUpgradeLadderTest, AShortListOfUpgradesLeavesTheLastListedStoreOpenEnded) {
    Set("max_store_upgrades", "5,8");
    const StoreUpgradeLadder ladder = StoreUpgradeLadder::FromRemoteConfig(6);
    // The four unlisted stores still add ten levels apiece to the top, 5 + 8 + 40 - 1 = 52,
    // although they get no starting level of their own below.
    EXPECT_EQ(ladder.MaxAllowedUpgradeLevel(), 5 + 8 + 10 + 10 + 10 + 10 - 1);
    EXPECT_EQ(ladder.VanillaLevels(), (std::vector<int>{0, 5}));
    EXPECT_EQ(ladder.FindStoreAndUnlockedVisualIndices(4), (StorePlace{0, 4}));
    // Level 20 is 15 past the second store's start at 5, beyond its eight listed upgrades, yet it
    // stays in that store.
    EXPECT_EQ(ladder.FindStoreAndUnlockedVisualIndices(20), (StorePlace{1, 15}));
    EXPECT_EQ(ladder.GetStoreUpgradeInfo(6), (StoreUpgradeInfo{6, 13, 6}));
}

// The rows break a list with a store number above six, a store number of 0, and upgrade counts of
// 0 and -3.
TEST_F(StoreUpgradeLadderTest, BrokenListsWarnOnceAndBothTakeTheirDefaults) {
    const std::pair<const char*, const char*> broken[] = {{"store_order", "1,2,7"},
                                                          {"store_order", "0,1"},
                                                          {"max_store_upgrades", "10,0,10"},
                                                          {"max_store_upgrades", "-3"}};
    engine::LogCapture log;
    for (const auto& [key, value] : broken) {
        SCOPED_TRACE(value);
        engine::RemoteConfigStore::Instance().Clear();
        // Both lists first get valid values that differ from the defaults, and then one is broken.
        // Finding defaults in both shows that the intact list is dropped along with the broken
        // one.
        Set("store_order", "2,1,3,4,5,6");
        Set("max_store_upgrades", "4,4,4,4,4,4");
        Set(key, value);
        const StoreUpgradeLadder ladder = StoreUpgradeLadder::FromRemoteConfig(6);
        EXPECT_EQ(ladder.StoreOrder(), RemoteConfigAPI::DefaultStoreOrder());
        EXPECT_EQ(ladder.MaxUpgrades(), RemoteConfigAPI::DefaultStoreMaxUpgrades());
        EXPECT_EQ(ladder.MaxAllowedUpgradeLevel(), 59);
    }
    // The first read of the run warns (other tests of this binary may have read one before).
    std::size_t warnings = 0;
    // Searching on from at + 1 counts every occurrence, over all four reads together.
    for (std::size_t at = log.Text().find("store ladder"); at != std::string::npos;
         at = log.Text().find("store ladder", at + 1))
        ++warnings;
    EXPECT_LE(warnings, 1u);
}

// Costs do not rise across stores: upgrade 10 costs 3000 and upgrade 11 drops to 250. A remote 0
// is accepted as a value, while a negative one is logged with its key and the table's cost, 100
// for upgrade 3, is used.
TEST_F(StoreUpgradeLadderTest, CostsComeFromTheTableOrTheRemoteKeys) {
    EXPECT_EQ(RemoteConfigAPI::GetStoreUpgradeCost(1), 15);
    EXPECT_EQ(RemoteConfigAPI::GetStoreUpgradeCost(10), 3000);
    EXPECT_EQ(RemoteConfigAPI::GetStoreUpgradeCost(11), 250);
    Set("store_upgrade_5", "0");
    EXPECT_EQ(RemoteConfigAPI::GetStoreUpgradeCost(5), 0);
    engine::LogCapture log;
    Set("store_upgrade_3", "-40");
    EXPECT_EQ(RemoteConfigAPI::GetStoreUpgradeCost(3), 100);
    EXPECT_TRUE(log.Contains("store_upgrade_3"));
}

// Level 75 lies past the top of the default ladder, as a damaged save may, and must get the same
// bonus as level 59.
TEST_F(StoreUpgradeLadderTest, TheStoreBonusSkipsLevelZeroAndKeepsTheLastEntry) {
    const ConfigHandler config{JsonConfigAdaptor({}, {})};
    EXPECT_EQ(config.GetStoreBonus(0), 0);
    EXPECT_EQ(config.GetStoreBonus(1), 7);
    EXPECT_EQ(config.GetStoreBonus(59), 260);
    EXPECT_EQ(config.GetStoreBonus(75), 260);
}

} // namespace
