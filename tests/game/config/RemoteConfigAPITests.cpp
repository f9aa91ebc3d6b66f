// Remote configuration reads: every key's name and default, integer lists, store and career costs.
#include "game/config/RemoteConfigAPI.h"
#include "platform/base/KeyValueStore.h"
#include "platform/base/RemoteConfigStore.h"

#include <functional>
#include <gtest/gtest.h>
#include <sstream>

using engine::Decimal;
using engine::RemoteConfigStore;

namespace {

class RemoteConfigAPITest : public ::testing::Test {
protected:
    void SetUp() override { RemoteConfigStore::Instance().Clear(); }
    void TearDown() override { RemoteConfigStore::Instance().Clear(); }
    static void Set(std::string key, std::string value) {
        RemoteConfigStore::Instance().Set(std::move(key), std::move(value));
    }
};

template <class T>
std::string Text(const T& value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

template <class T>
std::string Text(const std::vector<T>& values) {
    std::string text;
    for (const T& v : values)
        text += (text.empty() ? "" : ",") + Text(v);
    return text;
}

struct KeyCase {
    const char* key;
    std::function<std::string()> read;
    const char* expectedDefault;
    // A value held by the service and what the operation then answers.
    const char* remote;
    const char* expectedRemote;
};

#define READ(op) [] { return Text(RemoteConfigAPI::op()); }

const KeyCase kKeys[] = {
    {"target_fps", READ(TargetFPS), "60", "30", "30"},
    {"localised", READ(IsLocalised), "0", "true", "1"},
    {"random_level_price", READ(MinimumRandomLevelPrice), "0", "4", "4"},
    {"default_money", READ(DefaultMoneyType), "0", "2", "2"},
    {"default_background", READ(DefaultEnvironmentType), "0", "3", "3"},
    {"cost_cosmetics_money", READ(CosmeticShopMoneyTypeCost), "1000", "5", "5"},
    {"cost_cosmetics_environment", READ(CosmeticShopEnvironmentTypeCost), "1000", "6", "6"},
    {"is_rate_us_enabled", READ(IsRateUsEnabled), "0", "true", "1"},
    {"rate_us_after_level", READ(RateUsAfterLevel), "2", "7", "7"},
    {"empty_cash_register_every_n_day", READ(EmptyCashRegisterEveryNDay), "0", "2", "2"},
    {"rewarded_video_on_slots", READ(RewardedVideoOnSlots), "0", "1", "1"},
    {"default_delay", READ(DefaultDelay), "2", "1.5", "1.5"},
    {"auto_slot", READ(IsAutoSlotPlacementActive), "1", "false", "0"},
    {"level_complete_rv_multiplier", READ(LevelCompleteRewardedVideoMultiplier), "3", "5", "5"},
    {"levels_config", READ(LevelsConfig), "", "{\"Days\":[]}", "{\"Days\":[]}"},
    {"chest_rv_key_number", READ(ChestRewardedKeyAmount), "6", "9", "9"},
    {"tip_box_multiplier", READ(TipboxMultiplier), "1", "1.5", "1.5"},
    {"require_tap_cash", READ(IsTapCashRequired), "0", "true", "1"},
    {"scalable_item_variance", READ(ScalableItemVariance), "0", "10", "10"},
    {"store_upgrade_bonus_percentages", READ(StoreBonusPercentages),
     "5,7,10,12,15,17,20,22,25,25,27,30,32,35,37,40,42,45,47,50,55,60,62,65,70,73,76,80,85,90,95,100,105,110,"
     "120,130,135,140,145,150,155,160,165,170,180,190,195,200,205,210,215,220,225,230,235,240,245,250,255,"
     "260",
     " 5 , 10 ,15 ", "5,10,15"},
    {"are_daily_objectives_active", READ(IsDailyObjectivesActive), "0", "1", "1"},
    {"thief_timer", READ(ThiefTimer), "0", "12", "12"},
    {"star_inter_after_level", READ(StartInterstitialsAfterLevel), "3", "4", "4"},
    {"show_inter_every_n_level", READ(ShowInterstitialEveryNLevel), "0", "2", "2"},
    {"interstitial_frequency", READ(InterstitialFrequency), "30", "45", "45"},
    {"thief_rv_multiplier", READ(ThiefRewardedMultiplier), "0", "4", "4"},
    {"store_order", READ(StoreOrder), "1,2,3,4,5,6", "2,1", "2,1"},
    {"max_store_upgrades", READ(StoreMaxUpgrades), "10,10,10,10,10,10", "3,4", "3,4"},
    {"level_complete_claim_delay", READ(LevelCompleteClaimDelay), "0", "0.5", "0.5"},
    {"rv_resets_interstitial", READ(ShouldRewardedVideoResetInterstitialTimer), "1", "false", "0"},
    {"time_limit_extra_seconds", READ(TimeLimitExtraSeconds), "20", "15", "15"},
    {"time_limit_circle_duration", READ(TimeLimitOfferCircleDuration), "5", "8", "8"},
    {"interstitial_after_thief", READ(InterstitialAfterThief), "0", "true", "1"},
    {"force_rush_hour_entry_to_rv", READ(ForceRushHourEntryToRewarded), "0", "true", "1"},
    {"career_upgrade_costs", READ(CareerUpgradeCosts),
     "30,250,500,1000,2500,300,750,1500,3000,5000,500,1000,2000,3500,7500", "1,2", "1,2"},
    {"career_upgrade_bonuses", READ(CareerUpgradeBonusPercentages),
     "5,6,7,8,10,12,14,16,18,20,22,24,26,28,30", "9", "9"},
    {"rewarded_video_store_upgrade", READ(RewardedVideoForStoreUpgrade), "0", "true", "1"},
    {"is_career_active", READ(IsCareerActive), "0", "true", "1"},
    {"notification_text", READ(NotificationText), "", "Come back!", "Come back!"},
    {"notification_time", READ(NotificationTime), "", "18:00", "18:00"},
    {"is_town_enabled", READ(IsTownEnabled), "0", "true", "1"},
    {"town_gem_multiplier", READ(TownGemMultiplier), "3", "2", "2"},
    {"town_show_every_n_levels", READ(ShownTownEveryNLevels), "0", "10", "10"},
    {"inactivity_timeout", READ(InactivityTimeout), "3", "4.5", "4.5"},
    {"closed_coin_slots", READ(IsClosedCoinSlotsEnabled), "0", "true", "1"},
};

#undef READ

} // namespace

TEST_F(RemoteConfigAPITest, EveryKeyReadsItsValueAndFallsBackToItsDefault) {
    for (const KeyCase& c : kKeys) {
        SCOPED_TRACE(c.key);
        RemoteConfigStore::Instance().Clear();
        EXPECT_EQ(c.read(), c.expectedDefault);
        Set(c.key, c.remote);
        EXPECT_EQ(c.read(), c.expectedRemote);
        // Values the service cannot read as the key's type give the default back.
        // (Plain texts, whose default is empty, are taken as they stand.)
        if (std::string_view(c.expectedDefault).empty())
            continue;
        Set(c.key, "not a number");
        EXPECT_EQ(c.read(), c.expectedDefault);
    }
}

TEST_F(RemoteConfigAPITest, IntegerListsAreAllOrNothing) {
    const std::vector<int> fallback{7, 8};
    const struct {
        const char* text;
        std::vector<int> expected;
    } cases[] = {
        {"5, 10, 15", {5, 10, 15}}, {"\t5,\n10 ,1 5", {5, 10, 15}},
        {"-3,+4", {-3, 4}},         {"42", {42}},
        {"5,,10", fallback},        {"5,x", fallback},
        {"5,10,", fallback},        {",5", fallback},
        {"5.5,1", fallback},        {"2147483648", fallback},
        {"   ", fallback},          {"", fallback},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Set("some_list", c.text);
        EXPECT_EQ(RemoteConfigAPI::GetIntArray("some_list", fallback), c.expected);
    }
    RemoteConfigStore::Instance().Remove("some_list");
    EXPECT_EQ(RemoteConfigAPI::GetIntArray("some_list", fallback), fallback);
}

TEST_F(RemoteConfigAPITest, StoreUpgradeCostFollowsTheBuiltInTableAndStopsAskingPastIt) {
    const std::vector<int>& table = RemoteConfigAPI::DefaultStoreUpgradeCosts();
    ASSERT_EQ(table.size(), 61u);
    const struct {
        int level;
        int cost;
    } defaults[] = {{0, 0},    {1, 15},    {10, 3000}, {11, 250},  {20, 5000},
                    {21, 250}, {55, 1500}, {60, 5000}, {61, 5000}, {75, 5000}};
    for (const auto& c : defaults)
        EXPECT_EQ(RemoteConfigAPI::GetStoreUpgradeCost(c.level), c.cost) << "level " << c.level;

    Set("store_upgrade_3", "7");
    Set("store_upgrade_75", "1");
    EXPECT_EQ(RemoteConfigAPI::GetStoreUpgradeCost(3), 7);
    EXPECT_EQ(RemoteConfigAPI::GetStoreUpgradeCost(75), 5000);
}

TEST_F(RemoteConfigAPITest, CareerCostsAndBonusesByRank) {
    EXPECT_EQ(RemoteConfigAPI::GetCareerUpgradeCost(1), 30);
    EXPECT_EQ(RemoteConfigAPI::GetCareerUpgradeCost(15), 7500);
    EXPECT_EQ(RemoteConfigAPI::GetCareerUpgradeCost(16), -1);
    EXPECT_EQ(RemoteConfigAPI::GetCareerUpgradeBonuses(0), 0);
    EXPECT_EQ(RemoteConfigAPI::GetCareerUpgradeBonuses(1), 5);
    EXPECT_EQ(RemoteConfigAPI::GetCareerUpgradeBonuses(20), 30);

    engine::KeyValueStore::OpenInMemory();
    engine::KeyValueStore::Instance().SetInt("CareerRank", 4);
    EXPECT_EQ(RemoteConfigAPI::CurrentCareerUpgradeBonus(), 8);
    Set("career_upgrade_bonuses", "1,2");
    EXPECT_EQ(RemoteConfigAPI::CurrentCareerUpgradeBonus(), 2);
    engine::KeyValueStore::Close();
}

TEST_F(RemoteConfigAPITest, TipBoxMultiplierIsAnExactDecimal) {
    Set("tip_box_multiplier", "1.5");
    EXPECT_EQ(RemoteConfigAPI::TipboxMultiplier(), Decimal::Parse("1.5"));
    Set("tip_box_multiplier", "0.1");
    EXPECT_EQ(RemoteConfigAPI::TipboxMultiplier() * Decimal(3), Decimal::Parse("0.3"));
    Set("tip_box_multiplier", "");
    EXPECT_EQ(RemoteConfigAPI::TipboxMultiplier(), Decimal(1));
    Set("tip_box_multiplier", "1,5");
    EXPECT_EQ(RemoteConfigAPI::TipboxMultiplier(), Decimal(1));
}

TEST_F(RemoteConfigAPITest, DocumentsFallBackToTheBuiltInOnes) {
    EXPECT_EQ(RemoteConfigAPI::DailyObjectives(), RemoteConfigAPI::DefaultDailyObjectivesDocument());
    EXPECT_EQ(RemoteConfigAPI::EventsConfig(), RemoteConfigAPI::DefaultEventsDocument());
    Set("daily_objectives", "");
    Set("events", "");
    EXPECT_EQ(RemoteConfigAPI::DailyObjectives(), RemoteConfigAPI::DefaultDailyObjectivesDocument());
    EXPECT_EQ(RemoteConfigAPI::EventsConfig(), RemoteConfigAPI::DefaultEventsDocument());

    const engine::Json objectives = *engine::ParseJson(RemoteConfigAPI::DefaultDailyObjectivesDocument());
    ASSERT_EQ(objectives["DailyObjectives"].size(), 7u);
    EXPECT_EQ(objectives["DailyObjectives"][1]["MoneySkinReward"], true);
    EXPECT_EQ(objectives["DailyObjectives"][6]["TargetRevenue"], 65);
    const engine::Json events = *engine::ParseJson(RemoteConfigAPI::DefaultEventsDocument());
    EXPECT_EQ(events["Events"][0]["End"], "21/12/2020 23:00:00");
    EXPECT_EQ(events["Events"][0]["Mission"]["Steps"][2]["Register"], true);

    const engine::Json builtIn = RemoteConfigAPI::TownConfig();
    EXPECT_EQ(builtIn["PlotPrice"], 25);
    EXPECT_EQ(builtIn["Upgradables"][2]["Income"], engine::Json::parse("[5,10,15]"));
    for (const char* unreadable : {"{not json", "[1,2]", "42"}) {
        Set("town_config", unreadable);
        EXPECT_EQ(RemoteConfigAPI::TownConfig(), builtIn) << unreadable;
    }
    Set("town_config", R"({"PlotPrice":5})");
    EXPECT_EQ(RemoteConfigAPI::TownConfig()["PlotPrice"], 5);
}
