// Rush hours in a real level scene: the entry asked in cash or by video, refusing, the countdown's seconds
// and time-up, running out during the payment and buying extra seconds, giving up, and the reward credited
// once 2 s after the claim instead of the sale's revenue.
#include "game/level/ApplicationManager.h"
#include "game/level/GameController.h"
#include "game/modes/CountdownProcessor.h"
#include "game/modes/RushHourLostView.h"
#include "game/modes/RushHourOfferView.h"
#include "game/modes/RushHourProcessor.h"
#include "game/modes/RushHourWonView.h"
#include "game/modes/TimeLimitCountdownView.h"
#include "game/store/BarcodeScanner.h"
#include "game/store/MapController.h"
#include "game/store/Product.h"
#include "game/store/ScannerGun.h"
#include "game/ui/AdPlaceholderPresenter.h"
#include "platform/base/KeyValueStore.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Tween.h"
#include "platform/services/AdManager.h"
#include "platform/services/AnalyticsService.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "tests/support/LevelSceneHarness.h"
#include "tests/support/ScanFinger.h"
#include "tests/support/UiPoints.h"

#include <algorithm>
#include <gtest/gtest.h>

using engine::Decimal;
using testing_support::LevelSceneHarness;
using testing_support::LevelsDocument;
using testing_support::ScanFinger;
using testing_support::ScreenCentreOf;

namespace {

// Two quick sales, 3.50 and 9.00 (the second behind a barcode), paid with one 20: change 7.50.
std::string RushDay(int cost, int duration) {
    // The rush hour carries its own list of sales, while the payment comes from the level around
    // it. ScanItems and Pay have the two items and the 7.50 of change written into them, so they
    // must be changed together with this. The second level gives the tests a level 2 to arrive at.
    return LevelsDocument({R"({"Product": 4, "Price": 1, "CashPayment": "1x20", "RushHour": {"Cost": )" +
                               std::to_string(cost) + R"(, "Reward": 45, "Duration": )" +
                               std::to_string(duration) +
                               R"(, "Levels": [{"Product": 4, "Price": 3.5, "Barcode": false},
                            {"Product": 18, "Price": 9, "Barcode": true}]}})",
                           R"({"Product": 1, "Price": 4, "CashPayment": "1x5"})"});
}

// Members are built in the order they are declared, so the harness exists before the in-memory
// analytics open. The destructor's body closes the analytics and resets the ads while the harness
// is still alive.
struct RushGame {
    LevelSceneHarness game;
    engine::MemoryAnalyticsService& analytics = engine::AnalyticsService::OpenInMemory();

    RushGame(const char* balance, int cost = 10, int duration = 40,
             engine::AdMode ads = engine::AdMode::Always,
             const std::vector<std::pair<std::string, std::string>>& remote = {})
        : game(RushDay(cost, duration), remote) {
        // The ads are reset first, so that no mode is carried over from an earlier test. The ad
        // mode and the balance are in place before Start, so the level begins with them.
        engine::AdManager::Reset();
        engine::AdManager::Instance().SetMode(ads);
        engine::KeyValueStore::Instance().SetString("moneyv3", balance);
        game.Start();
    }
    ~RushGame() {
        engine::AnalyticsService::Close();
        engine::AdManager::Reset();
    }
    RushHourProcessor& Processor() const { return *game.Controller().rushHourProcessor; }
    RushHourOfferView& Offer() const { return *Processor().offerView; }
    RushHourLostView& Lost() const { return *Processor().lostView; }
    RushHourWonView& Won() const { return *Processor().wonView; }
    TimeLimitCountdownView& Clock() const { return *Processor().countdownProcessor->countdownView; }
    std::string ClockText() const { return Clock().label->text; }
    bool ClockShown() const { return Clock().IsShown(); }
    // A card can be shown and still be fading, when its buttons take no taps. Both conditions are
    // needed before tapping, because Tap below does not wait for the button.
    static bool Answers(RushHourView& view) { return view.IsShown() && view.Group().interactable; }
    bool Reported(const std::string& name) const {
        const auto& records = analytics.Records();
        return std::any_of(records.begin(), records.end(), [&](const auto& r) { return r.name == name; });
    }
    // Counts by kind whatever the name, where Reported looks for a name whatever the kind.
    int Count(engine::AnalyticsKind kind) const {
        const auto& records = analytics.Records();
        return static_cast<int>(
            std::count_if(records.begin(), records.end(), [&](const auto& r) { return r.kind == kind; }));
    }
    // Taps wherever the button's centre is at that moment, then steps one more frame so the checks
    // that follow see the tap's result.
    void Tap(const engine::Ref<engine::Button>& button) {
        game.Tap(ScreenCentreOf(*button));
        game.StepFrames(1);
    }

    // The start tap, then until the offer answers.
    bool OpenOffer() {
        game.TapToStart();
        return game.StepUntil([&] { return Answers(Offer()); }, 5);
    }
    // Accepts in cash, then until the countdown runs.
    bool Enter() {
        // Needs a balance that covers the cost, since the cash button is the one it taps.
        // Returning a bool lets the calling test stop with its own ASSERT.
        if (!OpenOffer())
            return false;
        Tap(Offer().AcceptWithCost);
        return game.StepUntil([&] { return ClockShown(); }, 5);
    }
    // Scans every item in turn; true once the customer's cash can be put away.
    bool ScanItems() {
        ScanFinger finger(game);
        const Product* previous = nullptr;
        // The two rounds match the two entries in RushDay. Both items go through the same steps,
        // with or without a barcode of their own.
        for (int item = 0; item < 2; ++item) {
            const bool ready = game.StepUntil(
                [&] {
                    // An item is new when its pointer differs from the last one scanned. As
                    // previous starts out null, having no product yet also counts as nothing new,
                    // and the wait goes on.
                    const Product* product = game.Map().GetProduct();
                    if (product == previous)
                        return false;
                    // The gun must have come to rest as well: grabbing it while a tween is still
                    // moving it would start the drag from a place it is about to leave.
                    const ScannerGun& gun = *game.Controller().barcodeScanner->scannerGun;
                    return game.Controller().GetGameState() == GameState::ScanBarcode && product &&
                           product->GetSceneObject().ActiveInHierarchy() &&
                           !engine::tween::IsTweening(gun.GetSceneObject());
                },
                5);
            if (!ready) {
                ADD_FAILURE() << "item " << item << " never came; state "
                              << static_cast<int>(game.Controller().GetGameState());
                return false;
            }
            // Remembered before the scan, because a finished scan may bring up the next item, and
            // that one must not be taken for the item just handled.
            previous = game.Map().GetProduct();
            game.StepSeconds(0.6f);
            finger.GrabAndMoveToTag();
            if (!finger.WaitForScanStart()) {
                ADD_FAILURE() << "item " << item << " did not scan";
                return false;
            }
            if (!game.StepUntil([&] { return finger.Gun().IsScanCompleted(); }, 2)) {
                ADD_FAILURE() << "item " << item << " scan not completed, lit " << finger.Gun().LitLeds();
                return false;
            }
            finger.Release();
        }
        if (game.StepUntilState(GameState::InsertMoney, 5))
            return true;
        ADD_FAILURE() << "no payment after the items; state "
                      << static_cast<int>(game.Controller().GetGameState()) << ", scanned "
                      << game.Controller().barcodeScanner->scannerGun->IsScanCompleted();
        return false;
    }
    // The cash into the drawer and 7.50 back; true once the sale has ended.
    bool Pay() {
        game.WaitForCash();
        game.PutAllCashAway();
        if (!game.StepUntilState(GameState::RefundChange, 5))
            return false;
        game.StepSeconds(0.5f);
        // 5 + 1 + 1 + 0.5 = 7.50, which is 20 less the 12.50 for both items.
        for (const char* piece : {"5", "1", "1", "0.5"})
            game.GiveChange(Decimal::Parse(piece));
        return game.StepUntilState(GameState::End, 5);
    }
};

} // namespace

// An answer of 0 means that no cash is asked. A balance equal to the cost covers it, one cent less
// does not, and forcing the video gives 0 even with 100 in hand. A cost of zero or below also
// comes out as 0.
TEST(RushHourTest, TheEntryIsAskedInCashOnlyWhenTheBalanceCoversIt) {
    struct Case {
        int cost;
        const char* balance;
        bool forced;
        int asked;
    };
    const Case cases[] = {{10, "10.00", false, 10},
                          {10, "9.99", false, 0},
                          {10, "100", true, 0},
                          {-5, "100", false, 0},
                          {0, "100", false, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(RushHourProcessor::EntryCost(c.cost, Decimal::Parse(c.balance), c.forced), c.asked)
            << c.cost << " from " << c.balance << (c.forced ? " forced" : "");
}

// The offer's entry button, and what accepting takes: the cost in cash, or nothing after the video.
TEST(RushHourTest, TheOfferShowsTheEntryButtonItAsksAndAcceptingPaysIt) {
    struct Case {
        const char* balance;
        const char* force;
        bool cash;
        const char* after;
    };
    // The three rows are an exact balance, one a cent short, and a full one with the video forced.
    // In the first, 10.00 - 10 leaves 0.00; the other two must end with what they began with.
    const Case cases[] = {
        {"10.00", "false", true, "0.00"}, {"9.99", "false", false, "9.99"}, {"100", "true", false, "100.00"}};
    for (const Case& c : cases) {
        // A new game for each row, since the balance and the remote value have to be there before
        // the level starts.
        RushGame rush(c.balance, 10, 40, engine::AdMode::Always, {{"force_rush_hour_entry_to_rv", c.force}});
        ASSERT_TRUE(rush.OpenOffer()) << c.balance;
        EXPECT_EQ(rush.Offer().AcceptWithCost->GetSceneObject().ActiveSelf(), c.cash) << c.balance;
        EXPECT_EQ(rush.Offer().AcceptWithRewardedVideo->GetSceneObject().ActiveSelf(), !c.cash) << c.balance;
        EXPECT_EQ(rush.Offer().RewardAmount->text, "45");
        if (c.cash) {
            EXPECT_EQ(rush.Offer().CostLabel->text, "10");
        }
        rush.Tap(c.cash ? rush.Offer().AcceptWithCost : rush.Offer().AcceptWithRewardedVideo);
        // A second tap while the card fades (or the video plays) is no second answer.
        rush.Tap(c.cash ? rush.Offer().AcceptWithCost : rush.Offer().AcceptWithRewardedVideo);
        // The limit covers the longer way in: the video has to play to its end before the
        // countdown appears, whereas the cash entry needs only the few seconds on top.
        ASSERT_TRUE(rush.game.StepUntil([&] { return rush.ClockShown(); },
                                        AdPlaceholderPresenter::RewardedSeconds + 5.0f))
            << c.balance;
        // This is also where a second answer would show: in the cash row the cost would have been
        // taken twice, and the balance would no longer be 0.00.
        EXPECT_EQ(ApplicationManager::CurrentMoney(), Decimal::Parse(c.after)) << c.balance;
        EXPECT_EQ(rush.Processor().MoneyLabel->text, Decimal::Parse(c.after).ToString("0.00"));
        EXPECT_TRUE(rush.Reported(c.cash ? "rush_hour_accept_cash" : "rush_hour_accept_rewarded_video"));
        EXPECT_TRUE(rush.Processor().IsActive());
    }
}

// A game stopped during a rush hour plays its level again from the start on the next run: the entry paid
// in cash (saved with the payment) is not taken a second time, and no offer asks for it.
TEST(RushHourTest, ARushHourPlayedAgainAfterAStopDoesNotTakeTheEntryTwice) {
    // 25.00 is enough for two entries, so a second payment would go through and leave 5.00. With a
    // smaller balance the test could not tell the two cases apart.
    RushGame rush("25.00");
    ASSERT_TRUE(rush.Enter());
    EXPECT_EQ(ApplicationManager::CurrentMoney(), Decimal::Parse("15.00"));

    // Restarting the level stands in for the stop and the next run. The offer is not opened by the
    // test this time: after the start tap the countdown has to come by itself.
    ApplicationManager::instance->RestartLevel();
    rush.game.StepFrames(2);
    ASSERT_TRUE(rush.game.StepUntilState(GameState::Lobby, 5));
    rush.game.TapToStart();
    ASSERT_TRUE(rush.game.StepUntil([&] { return rush.ClockShown(); }, 10)) << "entered without an offer";
    EXPECT_FALSE(rush.Offer().IsShown());
    EXPECT_TRUE(rush.Processor().Entered());
    EXPECT_EQ(ApplicationManager::CurrentMoney(), Decimal::Parse("15.00"));
}

// The level counts as completed exactly once although nothing was sold, and the balance stays at
// 50: no entry taken, no reward, no revenue.
TEST(RushHourTest, RefusingSkipsTheLevelAsCompletedWithNoMoneyMoved) {
    RushGame rush("50");
    ASSERT_TRUE(rush.OpenOffer());
    rush.Tap(rush.Offer().RejectButton);
    EXPECT_FALSE(rush.Processor().IsActive());
    ASSERT_TRUE(rush.game.StepUntil([] { return ApplicationManager::instance->GetLevel() == 2; }, 3));
    ASSERT_TRUE(rush.game.StepUntilState(GameState::Lobby, 5));
    EXPECT_EQ(ApplicationManager::CurrentMoney(), Decimal(50));
    EXPECT_TRUE(rush.Reported("rush_hour_reject"));
    EXPECT_EQ(rush.Count(engine::AnalyticsKind::LevelCompleted), 1);
}

// Without a video to watch the video entry does nothing: the offer stays open and can still be refused.
TEST(RushHourTest, WithoutAVideoTheVideoEntryWaitsAndRefusingStillWorks) {
    // A balance of 0 does not cover the cost of 10, so the offer shows the video button, and the
    // ad mode leaves no video behind it.
    RushGame rush("0", 10, 40, engine::AdMode::Never);
    ASSERT_TRUE(rush.OpenOffer());
    rush.Tap(rush.Offer().AcceptWithRewardedVideo);
    // A full second gives a late answer time to arrive. The card must still take taps afterwards,
    // not just be visible, or refusing would be impossible.
    rush.game.StepSeconds(1);
    EXPECT_TRUE(RushGame::Answers(rush.Offer()));
    EXPECT_FALSE(rush.Reported("rush_hour_accept_rewarded_video"));
    rush.Tap(rush.Offer().RejectButton);
    EXPECT_TRUE(rush.game.StepUntil([] { return ApplicationManager::instance->GetLevel() == 2; }, 3));
}

TEST(RushHourTest, FiveSecondsCountDownToOneAndRunOutASecondLater) {
    RushGame rush("50", 10, 5);
    ASSERT_TRUE(rush.Enter());
    EXPECT_EQ(rush.ClockText(), "00:05");
    for (const char* text : {"00:04", "00:03", "00:02", "00:01"}) {
        rush.game.StepSeconds(1);
        EXPECT_EQ(rush.ClockText(), text);
    }
    // Four seconds have gone by here. 4.9 s is still in time and 5.1 s is not, so the last second
    // is played out in full while the clock reads 00:01.
    rush.game.StepSeconds(0.9f);
    EXPECT_FALSE(rush.Lost().IsShown());
    rush.game.StepSeconds(0.2f);
    EXPECT_TRUE(rush.Lost().IsShown());
    EXPECT_FALSE(rush.ClockShown());
    // The clock stops counting as shown as soon as the time is up, but its object stays active
    // while it slides out, hence the extra step before this check.
    rush.game.StepSeconds(TimeLimitCountdownView::SlideDuration);
    EXPECT_FALSE(rush.Clock().GetSceneObject().ActiveInHierarchy()) << "slid out, then inactive";
    EXPECT_EQ(rush.Lost().RewardAmount->text, "45");
    EXPECT_EQ(rush.Lost().AcceptLabel->text, "+20 seconds");
}

// Given up: the entry stays paid, nothing is credited, and the next level follows.
TEST(RushHourTest, GivingUpKeepsTheEntryAndCreditsNothing) {
    RushGame rush("50", 10, 5);
    ASSERT_TRUE(rush.Enter());
    // The limit of 8 s covers the 5 s of the countdown and the time the lost card needs before it
    // takes taps.
    ASSERT_TRUE(rush.game.StepUntil([&] { return RushGame::Answers(rush.Lost()); }, 8));
    rush.Tap(rush.Lost().RejectButton);
    EXPECT_TRUE(rush.Reported("rush_hour_failed"));
    ASSERT_TRUE(rush.game.StepUntil([] { return ApplicationManager::instance->GetLevel() == 2; }, 3));
    ASSERT_TRUE(rush.game.StepUntilState(GameState::Lobby, 5));
    // 50 less the entry of 10. A refund would show as 50, and a reward paid by mistake as 85.
    EXPECT_EQ(ApplicationManager::CurrentMoney(), Decimal(40));
}

// Out of time while the customer's cash is still on the counter: the extra seconds show 00:20, and the sale
// finishes as it was; the won card then credits the reward once, 2 s after the first of several claims.
TEST(RushHourTest, ExtraSecondsLetTheLastPaymentFinishAndTheRewardIsCreditedOnce) {
    // 14 s has to be long enough to scan both items and is then left to run out with the cash
    // untouched. The two checks after the scan confirm it: the lost card is not there yet, and
    // when it comes the sale is still at InsertMoney.
    RushGame rush("50", 10, 14);
    ASSERT_TRUE(rush.Enter());
    ASSERT_TRUE(rush.ScanItems());
    ASSERT_FALSE(rush.Lost().IsShown()) << "the items were scanned in time";
    ASSERT_TRUE(rush.game.StepUntil([&] { return RushGame::Answers(rush.Lost()); }, 14));
    EXPECT_EQ(rush.game.Controller().GetGameState(), GameState::InsertMoney);
    rush.Tap(rush.Lost().AcceptButton);
    EXPECT_TRUE(rush.Reported("rush_hour_retry"));
    // The extra time is given for watching a video, so the wait allows for its whole length. The
    // clock is read as soon as it is back, before any of the 20 seconds has gone.
    ASSERT_TRUE(rush.game.StepUntil([&] { return rush.ClockShown(); },
                                    AdPlaceholderPresenter::RewardedSeconds + 2.0f));
    EXPECT_EQ(rush.ClockText(), "00:20");
    EXPECT_TRUE(rush.Processor().IsActive());

    // The payment goes on from where it stood: the items are not scanned again, and the cash still
    // has to be put away first.
    ASSERT_TRUE(rush.Pay());
    EXPECT_FALSE(rush.ClockShown()) << "the end of the sale stops the countdown";
    ASSERT_TRUE(rush.game.StepUntil([&] { return RushGame::Answers(rush.Won()); }, 10));
    EXPECT_TRUE(rush.Reported("rush_hour_completed"));
    // 50 - 10 = 40. Had the sale been credited like an ordinary one, its 12.50 would make this
    // 52.50.
    EXPECT_EQ(ApplicationManager::CurrentMoney(), Decimal(40)) << "the sale's own revenue is not credited";
    // The 2 s run from the first tap. The two later taps must neither start the wait again nor add
    // a claim; if they restarted it, the reward would still be missing at the second check.
    for (int tap = 0; tap < 3; ++tap)
        rush.Tap(rush.Won().ClaimButton);
    rush.game.StepSeconds(1.8f);
    EXPECT_EQ(ApplicationManager::CurrentMoney(), Decimal(40));
    rush.game.StepSeconds(0.3f);
    EXPECT_EQ(ApplicationManager::CurrentMoney(), Decimal(85));
    EXPECT_FALSE(rush.Processor().IsActive());
    ASSERT_TRUE(rush.game.StepUntil([] { return ApplicationManager::instance->GetLevel() == 2; }, 3));
    // Three more seconds, already on the next level, leave room for a second credit to turn up. It
    // would make the balance 85 + 45 = 130.
    rush.game.StepSeconds(3);
    EXPECT_EQ(ApplicationManager::CurrentMoney(), Decimal(85));
}
