// The level catalogue's queries, on real documents and the real store file.
#include "tests/game/config/CatalogueFixture.h"

#include <gtest/gtest.h>

using engine::Decimal;
using engine::Json;
using engine::KeyValueStore;
using namespace catalogue_test;

namespace {

// Asks a ConfigHandler built over small JSON documents for level numbers, revenue, bonuses,
// unlocks and coin history, and compares the answers with values worked out by hand. Each test
// writes its document first and makes the handler afterwards, because the document is chosen while
// the handler's adaptor is being built. Remote settings and saved progress are looked up when a
// query runs, so tests change them under a live handler and expect the next answer to follow. Days
// and levels count from 1, and a level past the document is a random one.
class ConfigHandlerTests : public CatalogueTest {};

// The cumulative level the slow way: every earlier day's count, one by one.
long long WalkedCumulativeLevel(const ConfigHandler& handler, int day, int level) {
    // Summed as long long so the reference value itself cannot overflow an int. A level of 0
    // leaves just the levels of the days before `day`.
    long long cumulative = level;
    for (int d = 1; d < day; ++d)
        cumulative += handler.ItemCount(d);
    return cumulative;
}

TEST_F(ConfigHandlerTests, DaysPastTheDocumentHaveFiveLevels) {
    WriteLocal(UniformDocument(10, 6));
    const ConfigHandler handler = MakeHandler();
    EXPECT_EQ(handler.ItemCount(10), 6);
    EXPECT_EQ(handler.ItemCount(11), ConfigHandler::MAX_ITEMS_FOR_RANDOM_DAYS);
    // Ten days of 6 levels plus the five of day 11, then level 3 of day 12: 68.
    EXPECT_EQ(handler.GetCumulativeLevel(12, 3), 3 + 60 + 5);
    EXPECT_EQ(handler.GetCumulativeLevel(1, 1), 1);
}

TEST_F(ConfigHandlerTests, CumulativeLevelMatchesTheWalkedSumOnAnyDay) {
    // Days of different lengths, so the prefix sums must be right day by day.
    std::vector<std::vector<Json>> days;
    // The lengths are 5, 6, 7, 4, 5, 6, 7, which makes 40 levels. Days 8 to 300 in the loop below
    // lie past the document and add five each.
    for (int d = 1; d <= 7; ++d)
        days.emplace_back(static_cast<std::size_t>(d % 4 + 4), Sale(1, 1));
    WriteLocal(Document(days));
    const ConfigHandler handler = MakeHandler();
    for (int day = 1; day <= 300; ++day)
        for (int level : {1, 4})
            ASSERT_EQ(handler.GetCumulativeLevel(day, level), WalkedCumulativeLevel(handler, day, level))
                << day;

    // Level 0 of day 8 is the sum of the seven document days, 40.
    const long long documentLevels = WalkedCumulativeLevel(handler, 8, 0);
    // 999,992 random days lie between the document and the asked day: 2 + 40 + 4,999,960 =
    // 5,000,002.
    EXPECT_EQ(handler.GetCumulativeLevel(1'000'000, 2), 2 + documentLevels + (1'000'000 - 1 - 7) * 5LL);
    // Far enough out the number no longer fits; it stops at the largest one instead of wrapping.
    EXPECT_EQ(handler.GetCumulativeLevel(std::numeric_limits<int>::max(), 1),
              std::numeric_limits<int>::max());
}

TEST_F(ConfigHandlerTests, CumulativeLevelOfTheSavedDayAndLevel) {
    WriteLocal(UniformDocument(3, 4));
    const ConfigHandler handler = MakeHandler();
    // With nothing saved the position is day 1, level 1.
    EXPECT_EQ(handler.CumulativeLevel(), 1);
    KeyValueStore::Instance().SetInt("dayv3", 3);
    KeyValueStore::Instance().SetInt("levelv3", 2);
    // Two full days of 4 levels and 2 more give 10. The handler was made before the values were
    // saved, so it must read the store on each call.
    EXPECT_EQ(handler.CumulativeLevel(), 10);
}

TEST_F(ConfigHandlerTests, RandomDaysKeepTheirRevenueInTheStoreUntilAskedOnce) {
    WriteLocal(UniformDocument(3, 3));
    {
        ConfigHandler handler = MakeHandler();
        // Level 3 of day 2 is inside the document, so building it must not start the random
        // revenue sum.
        EXPECT_EQ(handler.GetLevelConfig(2, 3).product->Id, 203);
        EXPECT_FALSE(KeyValueStore::Instance().HasKey("randomDaysRevenueV1"));

        Decimal expected;
        // Day 4 is past the three document days, so its levels are random. Their prices aren't
        // known beforehand, so the expected sum is collected from the levels as they are returned.
        for (int level = 1; level <= 3; ++level)
            expected += handler.GetLevelConfig(4, level).price();
        // Compared as text, because the sum is stored with exactly two decimals; the later check
        // compares amounts.
        EXPECT_EQ(KeyValueStore::Instance().GetString("randomDaysRevenueV1"), expected.ToString("0.00"));
        // A level past the end of a day inside the document is random too.
        expected += handler.GetLevelConfig(1, 4).price();
        EXPECT_EQ(Decimal::Parse(KeyValueStore::Instance().GetString("randomDaysRevenueV1")), expected);
    }
    // Leaving the game in the middle of a random day keeps the sum.
    KeyValueStore::Instance().Save();
    // Reopening the same file makes the check below read what was really written to disk, and the
    // new handler starts with no memory of the old one.
    KeyValueStore::Close();
    KeyValueStore::Open(dir.File("store.sqlite"));
    ConfigHandler handler = MakeHandler();
    const Decimal saved = Decimal::Parse(KeyValueStore::Instance().GetString("randomDaysRevenueV1"));
    // Without this a lost sum would read as 0 and the next check would pass on 0 == 0.
    EXPECT_GT(saved, Decimal(0));
    // Asking for a random day's revenue hands out the stored sum and resets it, so a second call
    // gives 0. A caller must keep the first answer.
    EXPECT_EQ(handler.GetTotalRevenue(4), saved);
    EXPECT_EQ(handler.GetTotalRevenue(4), Decimal(0));
    // Day 2 is in the document, so its revenue comes from the prices there: 2.01 + 2.02 + 2.03.
    EXPECT_EQ(handler.GetTotalRevenue(2), Decimal::Parse("6.06"));

    // An unreadable stored sum counts as 0 instead of stopping the game.
    KeyValueStore::Instance().SetString("randomDaysRevenueV1", "garbage");
    EXPECT_EQ(handler.GetTotalRevenue(5), Decimal(0));
}

TEST_F(ConfigHandlerTests, TheftBonusFollowsTheDaysAveragePrice) {
    // Day 1 averages 10, day 2 averages 20.
    WriteLocal(Document({{Sale(1, 5), Sale(1, 15)}, {Sale(1, 20)}}));
    const ConfigHandler handler = MakeHandler();
    // Checked before the multiplier is set; the same handler must then pick up the new value
    // without being rebuilt.
    EXPECT_EQ(handler.GetTheftBonus(1), Decimal(0)); // the default multiplier is 0
    engine::RemoteConfigStore::Instance().Set("thief_rv_multiplier", "2");
    EXPECT_EQ(handler.GetTheftBonus(1), Decimal(50)); // 10 × 2.485 × 2 = 49.7, up to the next ten
    // 20 × 2.47 × 2 = 98.8; a day past the document uses the last one.
    EXPECT_EQ(handler.GetTheftBonus(2), Decimal(100));
    EXPECT_EQ(handler.GetTheftBonus(9), Decimal(100));
}

// A day of prices beyond any amount of money (found by fuzzing) makes no bonus rather than stopping.
TEST_F(ConfigHandlerTests, TheftBonusOfPricesBeyondAnyAmountIsZero) {
    WriteLocal(Document({{Json{{"Product", 1}, {"Price", 3.333e25}, {"Card", true}}, Sale(1, 2)}}));
    const ConfigHandler handler = MakeHandler();
    // With 0 the bonus would be zero anyway, so that pass shows that the call returns at all for
    // such prices; with 2 the zero comes from the amount being out of range.
    for (const char* multiplier : {"0", "2"}) {
        engine::RemoteConfigStore::Instance().Set("thief_rv_multiplier", multiplier);
        EXPECT_EQ(handler.GetTheftBonus(1), Decimal()) << multiplier;
    }
}

TEST_F(ConfigHandlerTests, StoreBonusesAndUpgrades) {
    WriteLocal(UniformDocument(1, 1));
    const ConfigHandler handler = MakeHandler();
    const std::vector<int> bonuses = handler.GetStoreBonusList();
    ASSERT_EQ(bonuses.size(), 60u);
    EXPECT_EQ(handler.GetStoreBonus(0), 0);
    // The argument is a zero-based index into the list, and an index past the end takes the last
    // entry. With "5, 10, 15" index 2 gives 15, and so does index 9.
    EXPECT_EQ(handler.GetStoreBonus(1), bonuses[1]);
    EXPECT_EQ(handler.GetStoreBonus(100), bonuses.back());
    engine::RemoteConfigStore::Instance().Set("store_upgrade_bonus_percentages", "5, 10, 15");
    EXPECT_EQ(handler.GetStoreBonus(2), 15);
    EXPECT_EQ(handler.GetStoreBonus(9), 15);

    // Starts at a value no upgrade costs, so the 15 below must have been written by the call.
    int cost = -1;
    EXPECT_TRUE(handler.HasMoreStoreUpgrades(1, cost));
    EXPECT_EQ(cost, 15);
    engine::RemoteConfigStore::Instance().Set("store_upgrade_3", "0");
    // A cost of 0 ends the upgrades. The cost is written even when the answer is false, replacing
    // the 15 left from the call above.
    EXPECT_FALSE(handler.HasMoreStoreUpgrades(3, cost));
    EXPECT_EQ(cost, 0);
}

TEST_F(ConfigHandlerTests, CategoryUnlocksAndTheNextCategoryRange) {
    Json document = UniformDocument(1, 1);
    document["Unlocks"] = {{{"RequiredSale", 3}, {"Category", 0}},
                           {{"RequiredSale", 8}, {"Category", 8}},
                           {{"RequiredSale", 15}, {"Category", 7}}};
    WriteLocal(document);
    const ConfigHandler handler = MakeHandler();

    EXPECT_EQ(handler.GetUnlockCategory(8)->category, ItemCategory::plants);
    // The sale count must equal a RequiredSale exactly; 9 lies between two unlocks and gives
    // nothing.
    EXPECT_FALSE(handler.GetUnlockCategory(9));

    // A total that equals a threshold still belongs to the range ending there: 3 gives 0 to 3,
    // while 4 moves on to 3 to 8. The first range starts at 0, and the name is that of the
    // category at the range's end.
    const struct {
        int totalSale, start, end;
        const char* name;
    } ranges[] = {{0, 0, 3, "toys"},
                  {3, 0, 3, "toys"},
                  {4, 3, 8, "plants"},
                  {8, 3, 8, "plants"},
                  {15, 8, 15, "homeappliances"}};
    for (const auto& r : ranges) {
        const auto next = handler.GetTargetSaleCountForNextCategory(r.totalSale);
        ASSERT_TRUE(next) << r.totalSale;
        EXPECT_EQ(next->rangeStart, r.start) << r.totalSale;
        EXPECT_EQ(next->rangeEnd, r.end) << r.totalSale;
        EXPECT_EQ(next->name, r.name) << r.totalSale;
    }
    // One sale past the last threshold, 15, there is no next category.
    EXPECT_FALSE(handler.GetTargetSaleCountForNextCategory(16));
}

TEST_F(ConfigHandlerTests, FirstCoinLooksAtEarlierPaymentsWithoutTouchingTheCustomers) {
    Json kidLevel = Sale(1, 1, "1x5");
    kidLevel["Customers"] = "kid";
    Json adultCoinLevel = Sale(1, 1, "1x0.5");
    adultCoinLevel["Customers"] = "adult";
    // Day 1: banknotes, then a coin on level 2. Day 2: three levels, a coin only on the last.
    WriteLocal(Document({{Sale(1, 1, "1x5"), adultCoinLevel, Sale(1, 1, "1x5")},
                         {kidLevel, Sale(1, 1, "1x10"), Sale(1, 1, "1x0.25")}}));
    ConfigHandler handler = MakeHandler();
    EXPECT_FALSE(handler.IsFirstCoinAlreadyReceived(1, 1));
    // Level 2 is itself paid with a coin, but the asked level doesn't count, just those before it.
    // So the answer turns true at level 3.
    EXPECT_FALSE(handler.IsFirstCoinAlreadyReceived(1, 2));
    EXPECT_TRUE(handler.IsFirstCoinAlreadyReceived(1, 3));
    EXPECT_TRUE(handler.IsFirstCoinAlreadyReceived(2, 1));
    EXPECT_TRUE(handler.IsFirstCoinAlreadyReceived(3, 1)); // past the document

    // This call sets the customer list to the kid's. The coin query then looks back past the adult
    // level of day 1, whose customers must not replace the list, since the game is still showing
    // level 1 of day 2.
    handler.GetLevelConfig(2, 1);
    handler.IsFirstCoinAlreadyReceived(2, 3);
    EXPECT_EQ(handler.GetLevelCustomers(), (std::vector<CustomerData>{{CustomerType::RandomKid, 0}}));
}

} // namespace
