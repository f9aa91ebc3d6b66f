// Choosing the levels document, the lists derived from it and building levels from it.
#include "BuildInfo.h"
#include "game/config/GameVersion.h"
#include "platform/base/Log.h"
#include "platform/engine/Random.h"
#include "tests/game/config/CatalogueFixture.h"

#include <gtest/gtest.h>
#include <optional>
#include <set>

using engine::Decimal;
using engine::Json;
using namespace catalogue_test;

namespace {

// Builds adaptors over small local and remote documents and checks which document wins, what is
// derived from it and how its levels come out. The choice is made while the adaptor is
// constructed, so documents must be written, and log capture started, before MakeAdaptor. Days and
// levels count from 1 in the order of the JSON lists. Building a level has side effects: it can
// replace the customer list and change a thief's product in the adaptor's own document. Random
// draws use the shared engine::Random state, so tests that compare draws seed it first.
class JsonConfigAdaptorTests : public CatalogueTest {};

// The two documents sell different products, so the product of level 1 tells which document was
// chosen.
constexpr int kLocalProduct = 7;
constexpr int kRemoteProduct = 9;

// Takes the document by value, so the caller's copy can serve the next case unchanged. No version
// means removing the field, since Document() always writes one.
Json WithVersion(Json document, std::optional<std::string> version) {
    if (version)
        document["MinimumVersion"] = *version;
    else
        document.erase("MinimumVersion");
    return document;
}

// An added part makes a version higher than the same one without it, as 1.2.1 is above 1.2. This
// needs a build version of at most three parts, because a fifth part would make the text
// unreadable.
const std::string kNewer = std::string(engine::build::kVersion) + ".1";
// A document without a version counts as 1.0, so whether this build may use it depends on the
// build's own version. The expected results below follow this flag and need no change when the
// version is raised.
const bool kBuildBelowOne = *GameVersion::Parse(engine::build::kVersion) < *GameVersion::Parse("1.0");

TEST_F(JsonConfigAdaptorTests, ChoosesTheRemoteDocumentOnlyWhenItIsReadableAndMeantForThisBuild) {
    const Json local = Document({{Sale(kLocalProduct, 1)}});
    const Json remote = Document({{Sale(kRemoteProduct, 1)}});
    const struct {
        const char* name;
        std::optional<std::string> remoteText;
        int expectedProduct;
        const char* expectedLine; // empty: none of the three lines
    } cases[] = {
        {"no remote value", std::nullopt, kLocalProduct, ""},
        {"empty remote value", "", kLocalProduct, ""},
        {"remote for an older build", WithVersion(remote, "0.0").dump(), kRemoteProduct, ""},
        {"remote for this build", WithVersion(remote, engine::build::kVersion).dump(), kRemoteProduct, ""},
        {"remote for a newer build", WithVersion(remote, kNewer).dump(), kLocalProduct,
         "Build version is older than remote, using local config."},
        {"remote without a version (1.0)", WithVersion(remote, std::nullopt).dump(),
         kBuildBelowOne ? kLocalProduct : kRemoteProduct,
         kBuildBelowOne ? "Build version is older than remote, using local config." : ""},
        {"remote with an unreadable version", WithVersion(remote, "1.x").dump(), kLocalProduct,
         "MinimumVersion \"1.x\" cannot be read, using local config."},
        {"unparsable remote", "{\"Days\": [", kLocalProduct, "Could not parse remote config!"},
        {"remote that is no object", "[1, 2]", kLocalProduct, "Could not parse remote config!"},
        {"remote without days", "{\"Days\": []}", kLocalProduct, "Could not parse remote config!"},
        {"remote with an empty day", R"({"Days": [{"Levels": []}]})", kLocalProduct,
         "Could not parse remote config!"},
    };
    WriteLocal(local);
    for (const auto& c : cases) {
        // Drops the remote value of the previous case. Without it the "no remote value" case would
        // depend on where it stands in the table.
        engine::RemoteConfigStore::Instance().Clear();
        // A missing value leaves the key unset, while an empty text is stored as an empty value.
        // Both must lead to the local document without a complaint.
        if (c.remoteText)
            SetRemoteText(*c.remoteText);
        // Must exist before the adaptor, which writes these lines while it is being constructed.
        engine::LogCapture log;
        JsonConfigAdaptor adaptor = MakeAdaptor();
        const LevelConfig level = adaptor.GetGameConfig(1, 1);
        ASSERT_TRUE(level.product) << c.name;
        EXPECT_EQ(level.product->Id, c.expectedProduct) << c.name;
        if (*c.expectedLine) {
            EXPECT_TRUE(log.Contains(c.expectedLine)) << c.name << "\n" << log.Text();
        }
        // The lines that don't belong to the case must be absent, so a refusal for the wrong
        // reason fails too. The unreadable-version line isn't in this list, so for that case all
        // three must be missing. The string_view makes the comparison one of text, not of
        // pointers.
        for (const char* line : {"Build version is older than remote, using local config.",
                                 "Could not parse remote config!", "No local config found for game!"}) {
            if (std::string_view(line) != c.expectedLine) {
                EXPECT_FALSE(log.Contains(line)) << c.name << ": " << line;
            }
        }
    }
}

TEST_F(JsonConfigAdaptorTests, TheShippedDocumentIsUsedWhateverItsOwnVersion) {
    WriteLocal(WithVersion(Document({{Sale(kLocalProduct, 1)}}), kNewer));
    engine::LogCapture log;
    JsonConfigAdaptor adaptor = MakeAdaptor();
    // No remote value is set, so the line comes from checking the shipped document itself. It is
    // used all the same, as there is nothing else to fall back on.
    EXPECT_TRUE(log.Contains("Build version is older than remote, using local config."));
    EXPECT_EQ(adaptor.GetGameConfig(1, 1).product->Id, kLocalProduct);
}

TEST_F(JsonConfigAdaptorTests, WithoutAnyDocumentThereIsNoCatalogueButNothingBreaks) {
    // The empty text writes no file at all and has to come first: a file written by a later case
    // stays in the folder. The other two are a file that doesn't parse and one without days.
    for (const char* localText : {"", "{oops", R"({"Days": []})"}) {
        if (*localText)
            WriteLocalText(localText);
        SetRemoteText("not json");
        engine::LogCapture log;
        JsonConfigAdaptor adaptor = MakeAdaptor();
        EXPECT_TRUE(log.Contains("No local config found for game!")) << localText;
        EXPECT_FALSE(adaptor.HasDocument());
        EXPECT_FALSE(adaptor.HasConfig(1, 1));
        EXPECT_EQ(adaptor.GetDaysCount(), 0);
        EXPECT_EQ(adaptor.GetLevelsCount(3), 0);
        EXPECT_EQ(adaptor.GetTotalOnDay(1), Decimal(0));
        EXPECT_FALSE(adaptor.GetGameConfig(1, 1).product);
        EXPECT_TRUE(adaptor.GetRandomConfig().payments.empty());
        // The drawer falls back to one of each banknote and five of each coin, banknotes first.
        EXPECT_EQ(adaptor.GetInitialMoneyCount(), (std::vector<int>{1, 1, 1, 1, 1, 5, 5, 5, 5, 5}));
    }
}

TEST_F(JsonConfigAdaptorTests, DaysAndLevelsWrapAround) {
    std::vector<std::vector<Json>> days;
    for (int d = 1; d <= 10; ++d) {
        std::vector<Json> levels;
        for (int n = 1; n <= 5; ++n)
            levels.push_back(Sale(d * 100 + n, 1));
        days.push_back(levels);
    }
    WriteLocal(Document(days));
    JsonConfigAdaptor adaptor = MakeAdaptor();
    // Positions wrap in both directions: day 12 of 10 is day 2, level 7 of 5 is level 2, and 0 is
    // the last one, so 0/0 gives product 1005.
    const struct {
        int day, level, product;
    } cases[] = {{1, 1, 101}, {12, 1, 201}, {3, 7, 302}, {10, 5, 1005}, {21, 11, 101}, {0, 0, 1005}};
    for (const auto& c : cases)
        EXPECT_EQ(adaptor.GetGameConfig(c.day, c.level).product->Id, c.product) << c.day << "/" << c.level;
    EXPECT_TRUE(adaptor.HasConfig(10, 5));
    // HasConfig doesn't wrap. It tells whether the document really holds the level, while
    // GetGameConfig finds one for these same positions.
    EXPECT_FALSE(adaptor.HasConfig(11, 1));
    EXPECT_FALSE(adaptor.HasConfig(3, 6));
    EXPECT_FALSE(adaptor.HasConfig(0, 1));
    EXPECT_EQ(adaptor.GetLevelsCount(13), 5);
}

TEST_F(JsonConfigAdaptorTests, ProductNumbersWrapAroundTheProductList) {
    // With three products, 4 comes round to P1, and -1 to P2: its index -2 wraps to 1, the second
    // entry. 0 doesn't wrap to P3 but means no product.
    WriteLocal(Document({{Sale(1, 1), Sale(4, 1), Sale(0, 1), Sale(-1, 1)}}));
    JsonConfigAdaptor adaptor(Products(3), {{"s", "p"}});
    EXPECT_EQ(adaptor.GetGameConfig(1, 1).product->name, "P1");
    EXPECT_EQ(adaptor.GetGameConfig(1, 2).product->name, "P1");
    EXPECT_FALSE(adaptor.GetGameConfig(1, 3).product);
    EXPECT_EQ(adaptor.GetGameConfig(1, 4).product->name, "P2");
}

TEST_F(JsonConfigAdaptorTests, BuildsEveryMechanicOfALevel) {
    // Each mechanic comes with a level that has the same block but lacks what switches it on. The
    // order in the document below gives the level numbers asked for, 1 to 7.
    Json scale = Sale(10002, 2.4, "1x5");
    scale["Scale"] = {{"PerPiece", 0.5}, {"Total", 1.5}};
    Json ordinaryScale = Sale(3, 2.4, "1x5");
    ordinaryScale["Scale"] = {{"PerPiece", 0.5}, {"Total", 0}};
    Json rush = Sale(2, 0, "1x20");
    rush["RushHour"] = {
        {"Cost", 10},
        {"Reward", 40},
        {"Duration", 30},
        {"Levels", {{{"Product", 4}, {"Price", 1.25}, {"Barcode", true}}, {{"Product", 5}, {"Price", 3}}}}};
    Json noRush = rush;
    // Copied from the working level with one value changed, so the zero cost alone must switch the
    // rush hour off. The fruit game below does the same with Fruit.
    noRush["RushHour"]["Cost"] = 0;
    Json fruits = Sale(0, 2.5, "");
    fruits["FruitsMechanic"] = {{"Duration", 20}, {"Reward", 7}, {"Fruit", 10005}};
    Json noFruits = fruits;
    noFruits["FruitsMechanic"]["Fruit"] = 0;
    Json flags = Sale(6, 2.99, "2x20,1x5");
    for (const char* flag : {"Barcode", "Card", "Alarm", "VIPCustomer"})
        flags[flag] = true;
    flags["TimeLimit"] = 30;
    WriteLocal(Document({{scale, ordinaryScale, rush, noRush, fruits, noFruits, flags}}));
    JsonConfigAdaptor adaptor = MakeAdaptor(10);

    const LevelConfig weighed = adaptor.GetGameConfig(1, 1);
    ASSERT_TRUE(weighed.scaleLevelConfig);
    EXPECT_EQ(weighed.scaleLevelConfig->fruitType, FruitType::Lemon);
    // 0.5 and 1.5 have exact binary forms, so comparing the floats with == is sound here.
    EXPECT_EQ(weighed.scaleLevelConfig->pieceWeight, 0.5f);
    EXPECT_EQ(weighed.scaleLevelConfig->targetWeight, 1.5f);
    // The number 10002 stands for the fruit on the scale. It must not wrap round the ten products
    // and give product 2 as well.
    EXPECT_FALSE(weighed.product);

    const LevelConfig ordinary = adaptor.GetGameConfig(1, 2);
    EXPECT_FALSE(ordinary.scaleLevelConfig);
    EXPECT_EQ(ordinary.product->Id, 3);

    const LevelConfig rushHour = adaptor.GetGameConfig(1, 3);
    ASSERT_TRUE(rushHour.rushHourConfig);
    EXPECT_EQ(rushHour.rushHourConfig->Cost, 10);
    EXPECT_EQ(rushHour.rushHourConfig->Reward, 40);
    EXPECT_EQ(rushHour.rushHourConfig->Duration, 30);
    ASSERT_EQ(rushHour.rushHourConfig->RushHourLevelConfigs.size(), 2u);
    EXPECT_TRUE(rushHour.rushHourConfig->RushHourLevelConfigs[0].requiresBarcodeScan);
    EXPECT_EQ(rushHour.rushHourConfig->RushHourLevelConfigs[1].product->Id, 5);
    // The price of a rush hour is the sum of its inner levels, 1.25 + 3; the outer level's own
    // price is 0.
    EXPECT_EQ(rushHour.price(), Decimal::Parse("4.25"));
    EXPECT_FALSE(adaptor.GetGameConfig(1, 4).rushHourConfig);

    const LevelConfig miniGame = adaptor.GetGameConfig(1, 5);
    ASSERT_TRUE(miniGame.fruitsMechanicConfig);
    EXPECT_EQ(miniGame.fruitsMechanicConfig->Fruit, 10005);
    // The fruit game is worth its reward of 7, not the 2.5 given as the level's price, and nobody
    // pays for it with cash.
    EXPECT_EQ(miniGame.price(), Decimal(7));
    EXPECT_TRUE(miniGame.payment().empty());
    EXPECT_FALSE(adaptor.GetGameConfig(1, 6).fruitsMechanicConfig);

    const LevelConfig flagged = adaptor.GetGameConfig(1, 7);
    EXPECT_TRUE(flagged.requiresBarcodeScan && flagged.isPayingWithCard && flagged.hasProductAlarm &&
                flagged.isVIPCustomer);
    EXPECT_EQ(flagged.timeLimit, 30);
    EXPECT_EQ(flagged.productPrice, "2.99");
    // The payment texts are kept as written, split at the comma; payment() expands them, so "2x20"
    // becomes two notes of 20.
    EXPECT_EQ(flagged.payments, (std::vector<std::string>{"2x20", "1x5"}));
    EXPECT_EQ(flagged.payment(), (std::vector<Decimal>{20, 20, 5}));
}

TEST_F(JsonConfigAdaptorTests, PricesKeepFifteenSignificantDigits) {
    const struct {
        // 0.1 + 0.2 is 0.30000000000000004 as a double. Rounded to fifteen significant digits it
        // becomes 0.3, which is what a customer should see on the price tag.
        double price;
        const char* text;
    } cases[] = {{2.99, "2.99"}, {12.35, "12.35"}, {49.5, "49.5"}, {0.1 + 0.2, "0.3"}, {100, "100"}};
    std::vector<Json> levels;
    for (const auto& c : cases)
        levels.push_back(Sale(1, c.price));
    WriteLocal(Document({levels}));
    JsonConfigAdaptor adaptor = MakeAdaptor(3);
    for (int n = 1; n <= static_cast<int>(std::size(cases)); ++n) {
        EXPECT_EQ(adaptor.GetGameConfig(1, n).productPrice, cases[n - 1].text);
        EXPECT_EQ(adaptor.GetGameConfig(1, n).price(), Decimal::Parse(cases[n - 1].text));
    }
}

TEST_F(JsonConfigAdaptorTests, AThiefCarriesProductOneFromThenOn) {
    Json thief = Sale(3, 0, "");
    thief["Theft"] = {{"MoneyDemand", 0.25}, {"FingerPeriod", 2}};
    // Differs in the money demanded: 0.005 is too little to make a theft, so this level stays an
    // ordinary sale of product 3.
    Json harmless = Sale(3, 1);
    harmless["Theft"] = {{"MoneyDemand", 0.005}, {"FingerPeriod", 2}};
    WriteLocal(Document({{thief, harmless}}));
    JsonConfigAdaptor adaptor = MakeAdaptor(10);

    const LevelConfig level = adaptor.GetGameConfig(1, 1);
    ASSERT_TRUE(level.theftConfig);
    EXPECT_EQ(level.theftConfig->MoneyDemand, 0.25);
    EXPECT_EQ(level.theftConfig->FingerPeriod, 2);
    EXPECT_EQ(level.product->Id, 1);
    // Building the thief's level changed the stored document from product 3 to 1, so whoever reads
    // that level later sees 1. The check has to come after GetGameConfig, since the change happens
    // there.
    EXPECT_EQ(adaptor.Root().Days[0].Levels[0].Product, 1);
    EXPECT_FALSE(adaptor.GetGameConfig(1, 2).theftConfig);
    // Building a level without a theft leaves its stored product alone.
    EXPECT_EQ(adaptor.Root().Days[0].Levels[1].Product, 3);
}

TEST_F(JsonConfigAdaptorTests, CustomerListsFollowTheLevelBuiltLast) {
    // The text is split at commas and spaces around a name are dropped. A number, negative ones
    // included, becomes a customer with that id; an unknown name such as "xyz" is skipped, so
    // "kid,7,xyz" gives two entries.
    const struct {
        const char* customers;
        std::vector<CustomerData> expected;
    } cases[] = {
        {"", {{CustomerType::RandomAll, 0}}},
        {"kid,7,xyz", {{CustomerType::RandomKid, 0}, {CustomerType::IdBased, 7}}},
        {"adult, kid", {{CustomerType::RandomAdult, 0}, {CustomerType::RandomKid, 0}}},
        {"xyz", {{CustomerType::RandomAll, 0}}}, // nobody recognised: anyone, rather than nobody at all
        {"-3", {{CustomerType::IdBased, -3}}},
    };
    std::vector<Json> levels;
    for (const auto& c : cases) {
        Json level = Sale(1, 1);
        level["Customers"] = c.customers;
        levels.push_back(level);
    }
    WriteLocal(Document({levels}));
    JsonConfigAdaptor adaptor = MakeAdaptor(3);
    for (int n = 1; n <= static_cast<int>(std::size(cases)); ++n) {
        // Called for its side effect: it sets the list that GetLevelCustomers returns.
        adaptor.GetGameConfig(1, n);
        EXPECT_EQ(adaptor.GetLevelCustomers(), cases[n - 1].expected) << cases[n - 1].customers;
    }
    adaptor.GetGameConfig(1, 2);
    // Level 1 would set the list to anyone. With Keep the list of level 2 has to survive, which
    // lets a level be looked up without disturbing the one being played.
    adaptor.GetGameConfig(1, 1, CustomerListUpdate::Keep);
    EXPECT_EQ(adaptor.GetLevelCustomers(), cases[1].expected);
}

TEST_F(JsonConfigAdaptorTests, DerivesKeysUnlocksAndTheStartingDrawer) {
    auto keyed = [](int key) {
        Json level = Sale(1, 1);
        level["Key"] = key;
        return level;
    };
    // Days 1, 3 and 4 carry keys; levels without a Key add no entry. The key of 7 matches no
    // banknote.
    Json document =
        Document({{keyed(1), Sale(1, 1)}, {Sale(1, 1)}, {keyed(5), keyed(20), keyed(7)}, {keyed(50)}});
    document["Unlocks"] = {{{"RequiredSale", 3}, {"Category", 8}}, {{"RequiredSale", 8}, {"Category", 4}}};
    document["InitialCash"] = {{"Cent1", 11},   {"Cent5", 12},   {"Cent10", 13}, {"Cent25", 14},
                               {"Cent50", 15},  {"Dollar1", 1},  {"Dollar5", 2}, {"Dollar10", 3},
                               {"Dollar20", 4}, {"Dollar50", -5}};
    WriteLocal(document);
    JsonConfigAdaptor adaptor = MakeAdaptor(3);

    // Each entry holds the banknote's place among 1, 5, 10, 20 and 50, then the day and the level.
    // So 20 on day 3, level 2 gives {3, 3, 2}, and the unknown 7 falls back to place 0.
    EXPECT_EQ(adaptor.GetChestKeys(),
              (std::vector<KeyConfig>{{0, 1, 1}, {1, 3, 1}, {3, 3, 2}, {0, 3, 3}, {4, 4, 1}}));
    ASSERT_EQ(adaptor.GetUnlockData().size(), 2u);
    EXPECT_EQ(adaptor.GetUnlockData()[0].category, ItemCategory::plants);
    EXPECT_EQ(adaptor.GetUnlockData()[0].requiredSale, 3);
    EXPECT_EQ(adaptor.GetUnlockData()[0].sprite, "s2"); // 8 modulo three pictures
    // Pictures are taken by category modulo the three pairs of the fixture: category 4 gives the
    // second pair.
    EXPECT_EQ(adaptor.GetUnlockData()[1].progressSprite, "p1");
    // Banknotes come first and coins after them, although the document lists the coins first. The
    // negative count of fifties becomes 0.
    EXPECT_EQ(adaptor.GetInitialMoneyCount(), (std::vector<int>{1, 2, 3, 4, 0, 11, 12, 13, 14, 15}));
}

TEST_F(JsonConfigAdaptorTests, DayTotalsAreSummedAsDoublesThenMadeExact) {
    WriteLocal(Document({{Sale(1, 0.1), Sale(1, 0.2)}, {Sale(1, 2.99), Sale(1, 12.35), Sale(1, 49.5)}}));
    JsonConfigAdaptor adaptor = MakeAdaptor(3);
    // The double sum is 0.30000000000000004; the total must come out as exactly 0.3.
    EXPECT_EQ(adaptor.GetTotalOnDay(1), Decimal::Parse("0.3"));
    EXPECT_EQ(adaptor.GetTotalOnDay(2), Decimal::Parse("64.84"));
    // Day 4 is past the two days of the document and gives the total of day 2.
    EXPECT_EQ(adaptor.GetTotalOnDay(4), Decimal::Parse("64.84"));
}

TEST_F(JsonConfigAdaptorTests, RandomLevelsRepeatWithTheSeedAndNeverUseTheLastDayOrLevel) {
    WriteLocal(UniformDocument(4, 5));
    JsonConfigAdaptor adaptor = MakeAdaptor();
    // Seeding inside the lambda restarts the sequence for each call. Without it the second draw
    // would go on where the first stopped and the two lists would differ.
    auto draw = [&](std::uint32_t seed) {
        engine::Random::InitState(seed);
        std::vector<int> products;
        for (int i = 0; i < 200; ++i)
            products.push_back(adaptor.GetRandomConfig().product->Id);
        return products;
    };
    const std::vector<int> first = draw(42);
    EXPECT_EQ(draw(42), first);
    const std::set<int> seen(first.begin(), first.end());
    std::set<int> expected;
    // The upper bounds are exclusive, so days 1 to 3 and levels 1 to 4 remain, twelve products in
    // all. With 200 draws each of them turns up almost surely, and the fixed seed keeps the result
    // the same from run to run.
    for (int d = 1; d <= 3; ++d)
        for (int n = 1; n <= 4; ++n)
            expected.insert(d * 100 + n);
    EXPECT_EQ(seen, expected);
}

TEST_F(JsonConfigAdaptorTests, RandomLevelsHonourTheMinimumPriceUpToFifteenTries) {
    // Levels 2 to 4 reach 3; the last one, at 4, is never drawn.
    WriteLocal(Document({{Sale(1, 1), Sale(2, 3), Sale(3, 3), Sale(4, 3), Sale(5, 4)}}));
    JsonConfigAdaptor adaptor = MakeAdaptor(10);
    engine::Random::InitState(7);
    engine::RemoteConfigStore::Instance().Set("random_level_price", "3");
    // Exactly 3 rules out both the level below the minimum, at 1, and the last level, at 4. With
    // one drawable level in four too cheap, fifteen misses in a row are next to impossible.
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(adaptor.GetRandomConfig().price(), Decimal(3));
    // Nothing reaches 10: the fifteenth try is taken anyway.
    engine::RemoteConfigStore::Instance().Set("random_level_price", "10");
    // The result may be a level at 1 or at 3, so just the upper limit is checked.
    EXPECT_LE(adaptor.GetRandomConfig().price(), Decimal(3));

    // A single-level day and a single-day document are the exceptions to the exclusive bounds.
    WriteLocal(Document({{Sale(9, 9)}}));
    // A new adaptor is needed for the new document. With one day and one level an exclusive bound
    // would leave nothing to draw, so the sole level is taken. The minimum of 10 still applies,
    // and the level at 9 is returned once the tries run out.
    JsonConfigAdaptor single = MakeAdaptor(10);
    EXPECT_EQ(single.GetRandomConfig().product->Id, 9);
}

} // namespace
