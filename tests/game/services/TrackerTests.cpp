// The analytics facts: each one's events, parameters, level numbers and transactions, in order.
#include "BuildInfo.h"
#include "game/config/LevelConfig.h"
#include "game/services/Tracker.h"
#include "platform/base/Json.h"
#include "platform/base/KeyValueStore.h"
#include "platform/base/TextResources.h"
#include "platform/engine/Component.h"
#include "platform/engine/World.h"
#include "platform/services/AnalyticsService.h"

#include <climits>
#include <functional>
#include <gtest/gtest.h>
#include <regex>

namespace {

using engine::AnalyticsKind;
using engine::AnalyticsParams;
using engine::AnalyticsRecord;
using engine::Decimal;

// The level catalogue as the Tracker sees it: a fixed cumulative level.
class FixedLevelFinder : public engine::Component, public CumulativeLevelFinder {
public:
    // Open to the tests, so that a level can be set without building a catalogue.
    // GetCumulativeLevel does not use it and returns its second argument unchanged.
    int level = 0;
    int GetCumulativeLevel(int, int levelOfDay) const override { return levelOfDay; }
    int CumulativeLevel() const override { return level; }
};

// One record written as the test expects it: "event tip_box @12", "transaction cash 5 40 initial @3".
std::string Describe(const AnalyticsRecord& r) {
    // Puts a record into one line so that kind, name, parameters and level can be compared
    // together. Transactions add both amounts and the source. Attributions leave out the level, so
    // their lines read like "attribution tok020".
    std::string text(engine::AnalyticsKindName(r.kind));
    if (!r.name.empty())
        text += " " + r.name;
    if (r.kind == AnalyticsKind::Transaction)
        text += " " + std::to_string(r.amount) + " " + std::to_string(r.finalAmount) + " " + r.source;
    for (const auto& [key, value] : r.parameters.Entries())
        text += " " + key + "=" +
                std::visit(
                    [](const auto& v) {
                        // Strings are quoted and numbers are not, so a parameter sent as "5"
                        // instead of 5 fails the comparison. The choice has to be made at compile
                        // time because std::to_string takes no string, and both branches give a
                        // std::string, as std::visit needs one result type.
                        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
                            return "\"" + v + "\"";
                        else
                            return std::to_string(v);
                    },
                    value);
    if (r.kind != AnalyticsKind::Attribution)
        text += " @" + std::to_string(r.level);
    return text;
}

class TrackerTest : public ::testing::Test {
protected:
    // The order matters: the world is reset before the catalogue object is created in it, and the
    // Tracker is reset before it receives its tokens and finder. Nothing from an earlier test is
    // then in effect, and each test starts at level 12.
    TrackerTest() {
        engine::World::Reset();
        engine::KeyValueStore::OpenInMemory();
        Tracker::ResetState();
        Tracker::SetAttributionTokens({"tok010", "tok020", "tok030"});
        finder = &engine::CreateObject("catalogue").AddComponent<FixedLevelFinder>();
        finder->level = 12;
        // The one object is handed over twice, since it is both a CumulativeLevelFinder and a
        // Component.
        Tracker::SetCumulativeLevelFinder(*finder, *finder);
    }
    // The Tracker, the analytics service and the world are shared by the whole process, so they
    // are cleared here for whatever test runs next.
    ~TrackerTest() override {
        Tracker::ResetState();
        engine::AnalyticsService::Close();
        engine::World::Reset();
    }
    // What `report` sent, one line per record.
    std::vector<std::string> Sent(const std::function<void()>& report) {
        // Clearing first drops what was recorded earlier, so that the lines hold just what this
        // one report sent, in the order it was sent.
        memory.Clear();
        report();
        std::vector<std::string> lines;
        for (const AnalyticsRecord& r : memory.Records())
            lines.push_back(Describe(r));
        return lines;
    }

    // Opened while the members are initialised, so the records are already being collected when
    // the constructor's body makes its first Tracker call.
    engine::MemoryAnalyticsService& memory = engine::AnalyticsService::OpenInMemory();
    // The world owns the object. Once a test has destroyed it, this pointer must not be used
    // again.
    FixedLevelFinder* finder = nullptr;
};

using Lines = std::vector<std::string>;

TEST_F(TrackerTest, NameOnlyFactsSendTheirEventsAtTheFindersLevel) {
    // Plain function pointers will do, as these facts take no arguments. The level 12 in each line
    // comes from the finder. Most facts paid for with an advert send a second event,
    // rw_ad_impression, but chest_keys and thief_rw go out alone. Turning down the VIP also
    // completes the level.
    const struct {
        void (*report)();
        Lines sent;
    } cases[] = {
        {Tracker::TrackInterstitialShown, {"event int_ad_impression @12"}},
        {Tracker::TrackChestKeysViaRewardedAd, {"event chest_keys @12"}},
        {Tracker::TrackClaimx3Tapped, {"event Claimx3_Tapped @12", "event rw_ad_impression @12"}},
        {Tracker::TrackCollectedTips, {"event tip_box @12", "event rw_ad_impression @12"}},
        {Tracker::TrackLevelEndScreen, {"event level_end_screen @12"}},
        {Tracker::TrackTipBoxScreen, {"event tip_box_screen @12"}},
        {Tracker::TrackChestScreen, {"event chest_screen @12"}},
        {Tracker::TrackShopTapped, {"event Shop_Tapped @12"}},
        {Tracker::TrackUnlockRandomMoneyWithCash, {"event UnlockRandomCurrency_Money @12"}},
        {Tracker::TrackUnlockRandomBackgroundWithCash, {"event UnlockRandomCurrency_Background @12"}},
        {Tracker::TrackUnlockRandomMoneyWithRewardedVideo,
         {"event UnlockRandom_Money @12", "event rw_ad_impression @12"}},
        {Tracker::TrackUnlockRandomBackgroundWithRewardedVideo,
         {"event UnlockRandom_Background @12", "event rw_ad_impression @12"}},
        {Tracker::TrackRushHourAcceptCash, {"event rush_hour_accept_cash @12"}},
        {Tracker::TrackRushHourAcceptRewardedVideo,
         {"event rush_hour_accept_rewarded_video @12", "event rw_ad_impression @12"}},
        {Tracker::TrackRushHourReject, {"event rush_hour_reject @12"}},
        {Tracker::TrackRushHourCompleted, {"event rush_hour_completed @12"}},
        {Tracker::TrackRushHourFailed, {"event rush_hour_failed @12"}},
        {Tracker::TrackRushHourRetry, {"event rush_hour_retry @12", "event rw_ad_impression @12"}},
        {Tracker::TrackThiefNewsSuccessfulTap, {"event thief_success_button @12"}},
        {Tracker::TrackThiefOptionGiveMoney, {"event thief_give_money @12"}},
        {Tracker::TrackThiefOptionWatchAd, {"event thief_rw @12"}},
        {Tracker::TrackThiefFinished, {"event thief_level @12"}},
        {Tracker::TrackVipAccept, {"event vip_accept @12"}},
        {Tracker::TrackVipReject, {"event vip_reject @12", "level_completed @12"}},
        {Tracker::TrackGetExtraTime, {"event get_extra_time @12"}},
        {Tracker::TrackTimeLimitGiveUp, {"event time_limit_give_up @12"}},
        {Tracker::TrackWeighingVegetablesStarted, {"event weighing_vegetables_started @12"}},
        {Tracker::TrackWeighingVegetablesRelease, {"event weighing_vegetables_release @12"}},
        {Tracker::TrackWeighingVegetablesContinue, {"event weighing_vegetables_continue @12"}},
        {Tracker::TrackWeighingVegetablesFailed, {"event weighing_vegetables_failed @12"}},
        {Tracker::TrackWeighingVegetablesLevelCompleted, {"event weighing_vegetables_level_completed @12"}},
        {Tracker::TrackWeighingVegetablesOfferAccepted, {"event weighing_vegetables_offer_accepted @12"}},
        {Tracker::TrackWeighingVegetablesOfferSkipped, {"event weighing_vegetables_offer_skipped @12"}},
        {Tracker::TrackInsertIncorrectSlot, {"event insert_incorrect_slot @12"}},
        {Tracker::TrackPaybackIncorrectMoney, {"event payback_incorrect_money @12"}},
        {Tracker::TrackTakeBackMoneyFromCustomerArea, {"event undo_give_money @12"}},
        {Tracker::TrackAppOpenNotification, {"event app_open_notification @12"}},
        {Tracker::TrackTownOpenButtonClicked, {"event town_open_button_clicked @12"}},
        {Tracker::TrackTownOpenAutomatically, {"event town_open_automatically @12"}},
        {Tracker::TrackTownCloseClicked, {"event town_close_clicked @12"}},
        {Tracker::TrackLevelFailed, {"level_failed @12"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Sent(c.report), c.sent);
}

TEST_F(TrackerTest, PassingByARewardedOfferNamesTheOffer) {
    EXPECT_EQ(Sent([] { Tracker::TrackRewardedVideoSkipped(RewardedVideoSource::claimx3); }),
              (Lines{"event rv_skipped @12", "event claimx3_skipped @12"}));
    // Only the second line is compared here, because the first is the same rv_skipped event for
    // each offer. The index needs at least two lines to have been sent.
    EXPECT_EQ(Sent([] { Tracker::TrackRewardedVideoSkipped(RewardedVideoSource::tip_box); })[1],
              "event tip_box_skipped @12");
    EXPECT_EQ(Sent([] { Tracker::TrackRewardedVideoSkipped(RewardedVideoSource::chest); })[1],
              "event chest_skipped @12");
}

TEST_F(TrackerTest, WithoutALiveFinderEventsCarryTheLevelTheTownWasOpenedAt) {
    // Remembered by the Tracker itself, apart from the finder's 12, so the two sources can be told
    // apart in the lines below.
    Tracker::SetCumulativeLevel(7);
    engine::Destroy(finder->GetSceneObject()); // the level scene is unloaded for the town
    // The finder is asked for again only after a frame has run. From here on `finder` points to a
    // destroyed object.
    engine::World::Get().StepFrames(1);
    EXPECT_EQ(Tracker::GetCumulativeLevelFinder(), nullptr);

    // Two levels appear in one line: level=2 is the argument of the report, and @7 is the level
    // that was set above.
    EXPECT_EQ(Sent([] { Tracker::TrackTownUpgrade("gems", "Building", 2); }),
              (Lines{R"(event town_upgrade source="gems" type="Building" level=2 @7)"}));
    EXPECT_EQ(
        Sent([] { Tracker::TrackTownCollectGems(Tracker::GemOffer::Accepted, 40, 12); }),
        (Lines{
            R"(event town_collect_gems isMultipliedOfferAccepted="True" gemsBeforeClaim=40 claimedGems=12 @7)"}));
    EXPECT_EQ(Sent(Tracker::TrackTownCloseClicked), (Lines{"event town_close_clicked @7"}));
    // Reports that number levels by the finder alone send 0 without one.
    EXPECT_EQ(Sent(Tracker::TrackVipReject), (Lines{"event vip_reject @7", "level_completed @0"}));
}

TEST_F(TrackerTest, EventsWithParametersSetThemInOrderAtTheirOwnLevels) {
    Tracker::SetCumulativeLevel(99); // the finder wins while it lives
    // The level after the @ depends on the report. Store upgrades use the 31 they are given, most
    // others take the finder's 12, and town_collect_gems uses the 99 set above even though the
    // finder is alive. Exchanged amounts go out as text, hence the quotes. The two claims send
    // their argument plus one, so 0 becomes reward 1 and 2 becomes reward 3.
    const struct {
        std::function<void()> report;
        Lines sent;
    } cases[] = {
        {[] { Tracker::TrackUpgradeStoreWithCash(31, 4); },
         {"event Upgradecurrency_Store store_level=4 @31"}},
        {[] { Tracker::TrackUpgradeStoreWithRewardedVideo(31, 5); },
         {"event Upgrade_rewardedvideo_Store store_level=5 @31"}},
        {[] { Tracker::TrackUpgradeCareer(3); }, {"event Upgrade_Career career_level=3 @12"}},
        {[] { Tracker::TrackMoneyExchange(Decimal::Parse("0.5"), Decimal::Parse("0.1")); },
         {R"(event perform_money_exchange from="0.5" to="0.1" @12)"}},
        {[] { Tracker::TrackMoneyExchange(20, 10); },
         {R"(event perform_money_exchange from="20" to="10" @12)"}},
        {[] { Tracker::TrackEventClaim(0); }, {"event event_claim reward=1 @12"}},
        {[] { Tracker::TrackDailyObjectiveClaim(2); }, {"event daily_obj_claim reward=3 @12"}},
        {[] { Tracker::TrackTownCollectGems(Tracker::GemOffer::Declined, 5, 1); },
         {R"(event town_collect_gems isMultipliedOfferAccepted="False" gemsBeforeClaim=5 claimedGems=1 @99)"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Sent(c.report), c.sent);
}

TEST_F(TrackerTest, CompletingAMilestoneLevelSendsItsTokenBetweenTheLevelAndItsDetails) {
    // A level with all three special features, so that each of them adds its own event. A default
    // ScaleLevelConfig is enough for weighing_scale_used; its contents do not matter here.
    LevelConfig cardScaleScan;
    cardScaleScan.isPayingWithCard = true;
    cardScaleScan.requiresBarcodeScan = true;
    cardScaleScan.scaleLevelConfig = ScaleLevelConfig{};
    // The completed level carries the number passed in, 20, while the details that follow carry
    // the finder's 12. The tokens belong to levels 10, 20 and 30 in the order they were set, so 20
    // takes the second one.
    EXPECT_EQ(Sent([&] { Tracker::TrackLevelCompleted(20, &cardScaleScan); }),
              (Lines{"level_completed @20", "attribution tok020", "event credit_card_payment @12",
                     "event barcode_scanned @12", "event weighing_scale_used @12"}));

    // A config without any features still sends one detail, the cash payment. Level 21 is no
    // milestone, so no attribution stands between the two lines.
    LevelConfig plainCash;
    EXPECT_EQ(Sent([&] { Tracker::TrackLevelCompleted(21, &plainCash); }),
              (Lines{"level_completed @21", "event cash_payment @12"}));
    // Without a config no details are sent, not even the one for cash.
    EXPECT_EQ(Sent([] { Tracker::TrackLevelCompleted(10); }),
              (Lines{"level_completed @10", "attribution tok010"}));
    EXPECT_EQ(Sent([] { Tracker::TrackLevelCompleted(30); }),
              (Lines{"level_completed @30", "attribution tok030"}));
}

TEST_F(TrackerTest, AMilestoneWithoutATokenSendsNoAttribution) {
    Tracker::SetAttributionTokens({"tok010", "", "tok030"});
    // Only the level's own line is left, where the same level in the test above also sent an
    // attribution.
    EXPECT_EQ(Sent([] { Tracker::TrackLevelCompleted(20); }), (Lines{"level_completed @20"}));
}

TEST_F(TrackerTest, TheShippedSettingsHoldWellFormedTokensAndAdUnits) {
    auto text = engine::ReadTextFile(std::string(engine::build::kAssetsDirectory) + "/services.json");
    // Ends the test if the file cannot be read, since the text is used through the optional from
    // here on.
    ASSERT_TRUE(text);
    // The fixture has already put in tokens of its own. Resetting first means that the load below
    // starts without them.
    Tracker::ResetState();
    ASSERT_TRUE(Tracker::LoadAttributionTokens(*text));
    auto json = *engine::ParseJson(*text);
    // regex_match has to cover the whole string, so a token with a space or a seventh character
    // fails.
    for (const char* key : {"level_10", "level_20", "level_30"})
        EXPECT_TRUE(std::regex_match(json["attribution"][key].get<std::string>(), std::regex("[a-z0-9]{6}")));
    // Each kind holds a list and each unit in it is checked. An empty list passes, as there is
    // nothing to compare.
    for (const char* kind : {"rewarded", "banner", "interstitial"})
        for (const auto& unit : json["ad_units"][kind])
            EXPECT_TRUE(std::regex_match(unit.get<std::string>(), std::regex("[0-9a-f]{32}")));
    // Valid JSON without any tokens and text that is no JSON at all are both refused with false,
    // not with an exception.
    EXPECT_FALSE(Tracker::LoadAttributionTokens("{}"));
    EXPECT_FALSE(Tracker::LoadAttributionTokens("not json"));
}

TEST_F(TrackerTest, LevelStartReportsTheBalanceRoundedHalfToEven) {
    // A half goes to the even neighbour, so 2.5 gives 2 but 3.5 gives 4, and -1.5 gives -2. A
    // balance beyond the range of int is held at INT_MAX instead of wrapping round. The level is
    // the 5 passed in, not the finder's 12.
    const struct {
        const char* money;
        int totalCash;
    } cases[] = {{"0", 0}, {"2.5", 2}, {"3.5", 4}, {"10.49", 10}, {"-1.5", -2}, {"99999999999", INT_MAX}};
    for (const auto& c : cases)
        EXPECT_EQ(Sent([&] { Tracker::TrackLevelStarted(5, Decimal::Parse(c.money)); }),
                  (Lines{"level_started total_cash=" + std::to_string(c.totalCash) + " @5"}))
            << c.money;
}

TEST_F(TrackerTest, TransactionsSendWholePartsAtTheFindersLevel) {
    // Amounts lose their fraction here and are not rounded: 12.99 is sent as 12 and 40.5 as 40.
    // This differs from the balance at the start of a level, which is rounded.
    EXPECT_EQ(Sent([] {
                  Tracker::TrackTransaction(TransactionCategory::cash, Decimal::Parse("12.99"),
                                            Decimal::Parse("40.5"),
                                            TransactionSourceCategory::Claimx3_Tapped);
              }),
              (Lines{"transaction cash 12 40 Claimx3_Tapped @12"}));
    EXPECT_EQ(Sent([] {
                  // An amount spent keeps its minus sign. The final amount of 3e12 does not fit in
                  // 32 bits and is sent as the largest value that does, 2147483647.
                  Tracker::TrackTransaction(TransactionCategory::cash, Decimal::Parse("-250"),
                                            Decimal::Parse("3e12"), TransactionSourceCategory::store_upgrade);
              }),
              (Lines{"transaction cash -250 2147483647 store_upgrade @12"}))
        << "the final amount is a 32-bit value";
}

TEST_F(TrackerTest, StartingBalancesAreReportedOncePerRun) {
    auto& store = engine::KeyValueStore::Instance();
    store.SetInt("FIRSTTIMEOPENING", 1);
    // Each of the four transactions goes from 0 to what the player holds, and the cash of 123.75
    // is cut to 123. Reporting also sets the stored flag to 0, which the check below reads back.
    EXPECT_EQ(
        Sent([] { Tracker::InitialTrackTransaction(4, 5, Decimal::Parse("123.75"), 2); }),
        (Lines{"transaction money_items 0 2 initial @12", "transaction environment_items 0 1 initial @12",
               "transaction cash 0 123 initial @12", "transaction money_case 0 1 initial @12"}));
    EXPECT_EQ(store.GetInt("FIRSTTIMEOPENING", 1), 0);

    // The next level scene of the run, even if the flag was set back meanwhile.
    store.SetInt("FIRSTTIMEOPENING", 1);
    // The flag is 1 again, yet nothing is sent. That a run has already reported is therefore
    // remembered by the Tracker and not read from the store.
    EXPECT_TRUE(Sent([] { Tracker::InitialTrackTransaction(4, 5, 0, 2); }).empty());

    // A run after one that ended without quitting cleanly (the flag stayed 0) still reports.
    Tracker::ResetState();
    // ResetState stands for a new run. The flag is 0, as the first report left it, and the four
    // transactions are sent all the same, so the flag alone does not hold them back.
    store.SetInt("FIRSTTIMEOPENING", 0);
    EXPECT_EQ(Sent([] { Tracker::InitialTrackTransaction(6, 6, 0, 3); }).size(), 4u);
}

TEST_F(TrackerTest, SwitchedOffAnalyticsSendNothing) {
    // The switch belongs to the service and would last beyond this test, so it is turned back on
    // before the result is checked. With analytics on, the two reports would have sent four lines:
    // the level, its token, the tap and the advert.
    engine::AnalyticsService::SetEnabled(false);
    auto sent = Sent([] {
        Tracker::TrackLevelCompleted(10);
        Tracker::TrackClaimx3Tapped();
    });
    engine::AnalyticsService::SetEnabled(true);
    EXPECT_TRUE(sent.empty());
}

} // namespace
