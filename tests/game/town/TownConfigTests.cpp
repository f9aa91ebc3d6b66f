// The town document: the built-in values, the strict reading of a remote one, and the queries on it.
#include "game/config/RemoteConfigAPI.h"
#include "game/town/ConfigAPI.h"
#include "game/town/TownConfig.h"
#include "game/town/TownUpgradeType.h"
#include "platform/base/Log.h"
#include "platform/base/RemoteConfigStore.h"

#include <gtest/gtest.h>

namespace {

using engine::Json;

// Turns JSON texts into town configurations and checks the values, the rejections and the queries.
// A document is read strictly: one bad field discards it as a whole and the built-in document
// takes its place, while a missing field is filled in from the built-in one. The accepted
// configuration is loaded into a ConfigAPI, which answers by aspect and level. This helper takes
// the parse result as given, so the texts passed to it must be well-formed JSON; mistakes under
// test are in the types and ranges.
Json Parse(const char* text) {
    return *engine::ParseJson(text);
}

// The queries of a document (a ConfigAPI outside any scene).
struct Loaded {
    // Loading in the constructor means that the arrow operator reaches an object ready for
    // queries. The operator hands out a const pointer, so a test cannot load another document
    // through it.
    explicit Loaded(const TownConfig& config) { api.Load(config); }
    const ConfigAPI* operator->() const { return &api; }
    ConfigAPI api;
};

TEST(TownConfig, TheBuiltInDocumentHoldsTheDefaults) {
    const TownConfig& c = TownConfig::BuiltIn();
    EXPECT_EQ(c.AdMultiplier, 3);
    EXPECT_EQ(c.IncomeCap, 50);
    EXPECT_EQ(c.PlotPrice, 25);
    EXPECT_EQ(c.PlotIncome, 2);
    ASSERT_EQ(c.Upgradables.size(), 3u);
    EXPECT_EQ(c.Upgradables[0].ItemNameString, "Building");
    // Entry i is the price of the step from level i to i + 1, so three prices make level 3 the
    // highest. Later tests count on these lists wherever a document leaves something out.
    EXPECT_EQ(c.Upgradables[0].Costs, (std::vector<int>{15, 30, 60}));
    EXPECT_EQ(c.Upgradables[1].Income, (std::vector<int>{1, 3, 6}));
    EXPECT_EQ(c.Upgradables[2].Costs, (std::vector<int>{20, 40, 60}));
}

TEST(TownConfig, AMistypedDocumentIsRejectedAsAWholeNamingTheField) {
    struct Case {
        const char* document;
        const char* field; // named in the problem
    };
    // The two large numbers probe the int range: 4294967296 is 2 to the power of 32 and would
    // become 0 if cut to 32 bits, and 2147483648 is one more than INT_MAX. A number in quotes, a
    // fraction, a negative and a null are refused rather than converted. The expected names carry
    // the index inside the list, as in Costs[1] for the second price.
    const Case cases[] = {
        {R"({"PlotPrice":"25"})", "PlotPrice"},
        {R"({"PlotPrice":2.5})", "PlotPrice"},
        {R"({"PlotPrice":-1})", "PlotPrice"},
        {R"({"IncomeCap":4294967296})", "IncomeCap"},
        {R"({"PlotIncome":2147483648})", "PlotIncome"},
        {R"({"AdMultiplier":true})", "AdMultiplier"},
        {R"({"Upgradables":{}})", "Upgradables"},
        {R"({"Upgradables":[5]})", "Upgradables[0]"},
        {R"({"Upgradables":[{"ItemNameString":7}]})", "Upgradables[0].ItemNameString"},
        {R"({"Upgradables":[{"ItemNameString":"Income","Costs":"10,25"}]})", "Upgradables[0].Costs"},
        {R"({"Upgradables":[{"ItemNameString":"Income","Costs":[10,null]}]})", "Upgradables[0].Costs[1]"},
        {R"({"Upgradables":[{},{"ItemNameString":"Building","Income":[1,-2]}]})", "Upgradables[1].Income[1]"},
        {R"([1,2,3])", "not a JSON object"},
    };
    for (const Case& c : cases) {
        std::string problem;
        EXPECT_FALSE(TownConfig::Read(Parse(c.document), problem)) << c.document;
        // Looks for the field's name anywhere in the message, so the wording around it is free to
        // change.
        EXPECT_NE(problem.find(c.field), std::string::npos) << c.document << " -> " << problem;
        // What the town then uses: the whole built-in document.
        const TownConfig used = TownConfig::ReadOrBuiltIn(Parse(c.document));
        // The fallback must bring the whole document, so a field that was not mistyped is looked
        // at too.
        EXPECT_EQ(used.PlotPrice, 25) << c.document;
        EXPECT_EQ(used.Upgradables.size(), 3u) << c.document;
    }
}

TEST(TownConfig, MissingPartsComeFromTheBuiltInDocument) {
    std::string problem;
    // A whole-valued number written with a point is whole; the missing fields are the built-in ones.
    auto config = TownConfig::Read(Parse(R"({"PlotPrice":30.0})"), problem);
    ASSERT_TRUE(config) << problem;
    EXPECT_EQ(config->PlotPrice, 30);
    EXPECT_EQ(config->IncomeCap, 50);
    EXPECT_EQ(config->Upgradables.size(), 3u);

    // Only the income is given, without its Income list: the other aspects and the list are built in.
    config =
        TownConfig::Read(Parse(R"({"Upgradables":[{"ItemNameString":"Income","Costs":[1,2]}]})"), problem);
    ASSERT_TRUE(config) << problem;
    const Loaded api(*config);
    // The highest level follows the number of prices given, here two, and not the three of the
    // built-in document.
    EXPECT_EQ(api->GetMaxLevel(TownUpgradeType::Income), 2);
    // Income adds up over the levels reached: the first two entries of the built-in list 1, 3, 6
    // make 4.
    EXPECT_EQ(api->GetItemIncome(TownUpgradeType::Income, 2), 4);
    EXPECT_EQ(api->GetMaxLevel(TownUpgradeType::Building), 3);
    EXPECT_EQ(api->GetUpgradeCost(TownUpgradeType::Landscape, 1), 40);
}

TEST(TownConfig, AnAspectNamedTwiceIsItsLastEntryAndAnyOtherNameIsTheLandscape) {
    EXPECT_EQ(TownUpgradeTypeFromItemName("Building"), TownUpgradeType::Building);
    EXPECT_EQ(TownUpgradeTypeFromItemName("Income"), TownUpgradeType::Income);
    // The match is exact, including upper and lower case, and whatever is left over counts as the
    // landscape.
    EXPECT_EQ(TownUpgradeTypeFromItemName("building"), TownUpgradeType::Landscape);
    EXPECT_EQ(TownUpgradeTypeFromItemName(""), TownUpgradeType::Landscape);
    std::string problem;
    // Two entries share the name Income, and the lower-case building lands on the landscape. The
    // prices differ, so each answer shows which entry it came from: 7 from the second Income entry
    // and not 1 from the first.
    auto config = TownConfig::Read(Parse(R"({"Upgradables":[{"ItemNameString":"Income","Costs":[1]},
        {"ItemNameString":"Income","Costs":[7,8]},{"ItemNameString":"building","Costs":[9]}]})"),
                                   problem);
    ASSERT_TRUE(config) << problem;
    const Loaded api(*config);
    EXPECT_EQ(api->GetUpgradeCost(TownUpgradeType::Income, 0), 7);
    EXPECT_EQ(api->GetMaxLevel(TownUpgradeType::Landscape), 1);
    EXPECT_EQ(api->GetUpgradeCost(TownUpgradeType::Landscape, 0), 9);
}

TEST(TownConfig, QueriesNeverReadPastALevelList) {
    std::string problem;
    auto config = TownConfig::Read(
        Parse(R"({"Upgradables":[{"ItemNameString":"Building","Costs":[5,6,7],"Income":[4]}]})"), problem);
    ASSERT_TRUE(config) << problem;
    const Loaded api(*config);
    EXPECT_EQ(api->GetItemIncome(TownUpgradeType::Building, 0), 0);
    // Three prices make three levels, but there is one income entry, so level 3 earns 4 + 0 + 0.
    EXPECT_EQ(api->GetItemIncome(TownUpgradeType::Building, 3), 4) << "missing Income entries add nothing";
    EXPECT_FALSE(api->IsMaxLevel(TownUpgradeType::Building, 2));
    EXPECT_TRUE(api->IsMaxLevel(TownUpgradeType::Building, 3));
    EXPECT_TRUE(api->IsMaxLevel(TownUpgradeType::Building, 9)) << "a stored level past the list is the top";
    // There is no step to buy from a level outside the list, on either side, and the price is then
    // 0 instead of a read past the end.
    EXPECT_EQ(api->GetUpgradeCost(TownUpgradeType::Building, 9), 0);
    EXPECT_EQ(api->GetUpgradeCost(TownUpgradeType::Building, -1), 0);
}

TEST(TownConfig, TheRemoteDocumentAndTheTownKeysAreCheckedOnReading) {
    auto& remote = engine::RemoteConfigStore::Instance();
    // The remote store is shared by the whole program, so it is emptied first to drop values that
    // an earlier test may have set, and again at the end.
    remote.Clear();
    ConfigAPI api;
    remote.Set("town_config", R"({"PlotPrice":"25"})");
    api.Load(TownConfig::ReadOrBuiltIn(RemoteConfigAPI::TownConfig()));
    EXPECT_EQ(api.GetPlotPrice(), 25);
    EXPECT_EQ(api.GetIncomeCap(), 50);
    remote.Set("town_config", R"({"PlotPrice":12,"IncomeCap":0})");
    // Loading a second time replaces the values of the first: the price goes from 25 to 12.
    api.Load(TownConfig::ReadOrBuiltIn(RemoteConfigAPI::TownConfig()));
    EXPECT_EQ(api.GetPlotPrice(), 12);
    // A cap of 0 is a valid value and is kept; it is not treated as missing and replaced by 50.
    EXPECT_EQ(api.GetIncomeCap(), 0);

    struct Case {
        const char* key;
        const char* value;
        // A pointer to the getter lets one table check settings that are read by different
        // functions.
        int (*read)();
        int expected;
    };
    // The two settings treat a number out of range differently. A multiplier below 1 falls back to
    // 3, while a negative interval becomes 0, which stops the town from opening by itself.
    const Case cases[] = {
        {"town_gem_multiplier", "0", RemoteConfigAPI::TownGemMultiplier, 3},
        {"town_gem_multiplier", "-2", RemoteConfigAPI::TownGemMultiplier, 3},
        {"town_gem_multiplier", "1", RemoteConfigAPI::TownGemMultiplier, 1},
        {"town_show_every_n_levels", "-5", RemoteConfigAPI::ShownTownEveryNLevels, 0},
        {"town_show_every_n_levels", "4", RemoteConfigAPI::ShownTownEveryNLevels, 4},
    };
    for (const Case& c : cases) {
        remote.Set(c.key, c.value);
        EXPECT_EQ(c.read(), c.expected) << c.key << " = " << c.value;
    }
    remote.Clear();
}

} // namespace
