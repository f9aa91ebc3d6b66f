// Levels against the clock in a real level scene: the clock's label, its time-up one second after the
// last tick, the timeout card's give-up delay, extra seconds for a video, giving up and playing the level
// again, and the clock stopped by the end of the sale.
#include "game/config/RemoteConfigAPI.h"
#include "game/level/ApplicationManager.h"
#include "game/level/GameController.h"
#include "game/modes/TimeLimitCountdownView.h"
#include "game/modes/TimeLimitLostView.h"
#include "game/modes/TimeLimitProcessor.h"
#include "game/modes/TimeLimitTimeoutView.h"
#include "game/services/TimeAPI.h"
#include "game/store/MapController.h"
#include "game/ui/AdPlaceholderPresenter.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/services/AdManager.h"
#include "platform/services/AnalyticsService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "tests/support/LevelSceneHarness.h"
#include "tests/support/UiPoints.h"

#include <algorithm>
#include <gtest/gtest.h>

using engine::Decimal;
using testing_support::LevelSceneHarness;
using testing_support::LevelsDocument;
using testing_support::ScreenCentreOf;

namespace {

// The first level costs 10 and is paid with a 20; only it carries the limit. The second gives the
// day a level to go on to, so finishing the first does not use up the day. The limit is pasted in
// as a bare number: ClockDay(5) yields "TimeLimit": 5.
std::string ClockDay(int timeLimit) {
    return LevelsDocument({R"({"Product": 1, "Price": 10, "CashPayment": "1x20", "TimeLimit": )" +
                               std::to_string(timeLimit) + "}",
                           R"({"Product": 1, "Price": 4, "CashPayment": "1x5"})"});
}

// Members are built in the order they are declared: the harness first, then the in-memory
// analytics, and only then does the constructor body start the game. What the game reports from
// Start on is therefore in the records. The destructor body runs while the harness still exists,
// and the analytics reference must not be used after it.
struct ClockGame {
    LevelSceneHarness game;
    engine::MemoryAnalyticsService& analytics = engine::AnalyticsService::OpenInMemory();

    explicit ClockGame(int timeLimit, engine::AdMode ads = engine::AdMode::Always)
        : game(ClockDay(timeLimit)) {
        // The ad mode is set before Start, so the scene comes up with it already in force.
        engine::AdManager::Reset();
        engine::AdManager::Instance().SetMode(ads);
        game.Start();
    }
    ~ClockGame() {
        engine::AnalyticsService::Close();
        engine::AdManager::Reset();
    }
    // This and the accessors below look their object up on each call instead of keeping it, so a
    // test that plays the level twice holds no reference from the first attempt.
    TimeLimitProcessor& Processor() const { return *game.Controller().timeLimitProcessor; }
    TimeLimitCountdownView& Clock() const { return *Processor().countdownView; }
    TimeLimitTimeoutView& Timeout() const { return *Processor().timeoutView; }
    TimeLimitLostView& Lost() const { return *Processor().lostView; }
    bool ClockShown() const { return Clock().IsShown(); }
    std::string ClockText() const { return Clock().label->text; }
    bool TimedOut() const { return Timeout().IsShown(); }
    // The start tap, then until the customer shows the product and the clock starts.
    bool StartClock() {
        game.TapToStart();
        // The 10 bounds the wait: if the clock has not appeared by then the result is false, which
        // callers assert on. Stepping ends as soon as the clock is seen, so its label still shows
        // the full limit.
        return game.StepUntil([&] { return ClockShown(); }, 10);
    }
    // Searches the records of the whole game by exact name, whatever their kind. It tells that
    // something was reported at some point, not how often or when.
    bool Reported(const std::string& name) const {
        const auto& records = analytics.Records();
        return std::any_of(records.begin(), records.end(), [&](const auto& r) { return r.name == name; });
    }
};

} // namespace

TEST(TimeLimitTest, TheClockShowsMinutesAndSeconds) {
    // Both parts are padded to two digits, so 62 is one minute and two seconds, "01:02". A
    // negative count is shown as zero, not with a minus sign.
    const std::pair<int, const char*> cases[] = {{0, "00:00"},   {1, "00:01"},  {5, "00:05"},  {30, "00:30"},
                                                 {59, "00:59"},  {60, "01:00"}, {62, "01:02"}, {70, "01:10"},
                                                 {600, "10:00"}, {-3, "00:00"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(TimeLimitCountdownView::Format(seconds), text) << seconds;
}

TEST(TimeLimitTest, ALevelWithoutALimitHasNoClock) {
    ClockGame clock(0);
    // A limit of 0 means no limit at all, not a clock that has already run out: a full minute
    // passes without the card.
    clock.game.StartAndWaitForCash();
    EXPECT_FALSE(clock.ClockShown());
    EXPECT_FALSE(clock.Processor().IsActive());
    clock.game.StepSeconds(60);
    EXPECT_FALSE(clock.TimedOut());
}

TEST(TimeLimitTest, ThirtySecondsShowAtOnceAndRunOutOneSecondAfterTheLastTick) {
    ClockGame clock(30);
    ASSERT_TRUE(clock.StartClock());
    EXPECT_EQ(clock.ClockText(), "00:30");
    // The label drops once a second, so it turns to 00:01 at 29 s and holds that for the whole
    // last second. At 29.9 s the level is still on; 0.2 s more makes 30.1 s and the time is up.
    clock.game.StepSeconds(29.9f);
    EXPECT_EQ(clock.ClockText(), "00:01");
    EXPECT_FALSE(clock.TimedOut());
    clock.game.StepSeconds(0.2f);
    EXPECT_TRUE(clock.TimedOut());
    EXPECT_FALSE(clock.ClockShown());
    const auto& records = clock.analytics.Records();
    // The failure is reported when the time runs out, before the player has answered the card.
    EXPECT_TRUE(std::any_of(records.begin(), records.end(),
                            [](const auto& r) { return r.kind == engine::AnalyticsKind::LevelFailed; }));
}

// Giving up is possible only after the delay; the lost card's retry plays the level again with the full
// limit, and nothing was credited meanwhile.
TEST(TimeLimitTest, GivingUpWaitsForItsDelayAndTheRetryStartsTheLevelAfresh) {
    ClockGame clock(30, engine::AdMode::Never);
    ASSERT_TRUE(clock.StartClock());
    ASSERT_TRUE(clock.game.StepUntil([&] { return clock.TimedOut(); }, 31));
    clock.game.StepSeconds(0.3f);
    // No video to watch: keep playing does nothing.
    clock.game.Tap(ScreenCentreOf(*clock.Timeout().keepPlayingButton));
    // With the 0.3 s above this makes 1.7 s since the card appeared, still too early to give up.
    // The next 0.4 s makes 2.1 s, so the delay has to end between the two.
    clock.game.StepSeconds(1.4f);
    EXPECT_FALSE(clock.Timeout().CanGiveUp());
    EXPECT_TRUE(clock.TimedOut());
    clock.game.StepSeconds(0.4f);
    ASSERT_TRUE(clock.Timeout().CanGiveUp());
    clock.game.Tap(ScreenCentreOf(*clock.Timeout().giveUpButton));
    EXPECT_TRUE(clock.Reported("time_limit_give_up"));
    // Both conditions are needed: the lost card has to be up and the timeout card gone before the
    // retry button is tapped.
    ASSERT_TRUE(clock.game.StepUntil([&] { return clock.Lost().IsShown() && !clock.TimedOut(); }, 2));
    clock.game.StepSeconds(0.5f);
    clock.game.Tap(ScreenCentreOf(*clock.Lost().retryButton));
    // The retry leads back to the lobby, so the level needs a new start tap before its clock runs
    // again.
    ASSERT_TRUE(clock.game.StepUntilState(GameState::Lobby, 10));
    EXPECT_EQ(ApplicationManager::instance->GetLevel(), 1);
    EXPECT_EQ(ApplicationManager::CurrentMoney(), Decimal::Zero());
    ASSERT_TRUE(clock.StartClock());
    EXPECT_EQ(clock.ClockText(), "00:30");
}

TEST(TimeLimitTest, ExtraTimeRestartsTheClockFromTheExtraSeconds) {
    ClockGame clock(5);
    ASSERT_TRUE(clock.StartClock());
    ASSERT_TRUE(clock.game.StepUntil([&] { return clock.TimedOut(); }, 6));
    clock.game.StepSeconds(0.3f);
    clock.game.Tap(ScreenCentreOf(*clock.Timeout().keepPlayingButton));
    // The event is reported on the tap itself, before the video has played.
    EXPECT_TRUE(clock.Reported("get_extra_time"));
    // The clock comes back only after the video, so the wait is the video's length plus two
    // seconds to spare.
    ASSERT_TRUE(clock.game.StepUntil([&] { return clock.ClockShown(); },
                                     AdPlaceholderPresenter::RewardedSeconds + 2.0f));
    // The clock starts from the 20 extra seconds alone; the level's own limit of 5 is not added
    // again.
    EXPECT_EQ(clock.ClockText(), "00:20");
    clock.game.StepSeconds(0.3f);
    EXPECT_FALSE(clock.TimedOut());
    // 0.3 s and 19.5 s make 19.8 s, within the last second of 20. The 0.4 s after that passes the
    // end at 20.2 s.
    clock.game.StepSeconds(19.5f);
    EXPECT_EQ(clock.ClockText(), "00:01");
    EXPECT_FALSE(clock.TimedOut());
    clock.game.StepSeconds(0.4f);
    EXPECT_TRUE(clock.TimedOut());
}

TEST(TimeLimitTest, ARemoteExtraTimeOfZeroGivesTwentySeconds) {
    // The harness is used directly because the remote value has to be handed over with the level
    // document.
    LevelSceneHarness game(ClockDay(30), {{"time_limit_extra_seconds", "0"}});
    game.Start();
    EXPECT_EQ(RemoteConfigAPI::TimeLimitExtraSeconds(), 20);
}

TEST(TimeLimitTest, FinishingTheSaleStopsTheClock) {
    ClockGame clock(30);
    clock.game.PlayToChange();
    ASSERT_TRUE(clock.ClockShown());
    // The change for a price of 10 paid with a 20.
    clock.game.GiveChange(Decimal(10));
    ASSERT_TRUE(clock.game.StepUntilState(GameState::End));
    clock.game.StepFrames(2);
    EXPECT_FALSE(clock.ClockShown());
    EXPECT_FALSE(clock.Processor().IsActive());
    EXPECT_FALSE(clock.Processor().timeApi->IsCountingDown());
    // Longer than the whole limit of 30 s, so a clock that was merely hidden and still counting
    // would show the card here.
    clock.game.StepSeconds(35);
    EXPECT_FALSE(clock.TimedOut());
}

// Extra seconds bought while the security tag is still on leave the customer's view, so the tag can
// still be tapped off and the sale goes on.
TEST(TimeLimitTest, ExtraTimeOnATagLevelKeepsTheTagWithinReach) {
    LevelSceneHarness game(LevelsDocument(
        {R"({"Product": 7, "Price": 26.9, "CashPayment": "1x20,1x10", "TimeLimit": 3, "Alarm": true})"}));
    engine::AdManager::Reset();
    engine::AdManager::Instance().SetMode(engine::AdMode::Always);
    game.Start();
    game.TapToStart();
    // The limit of 3 s already runs while the tag is being removed, so the time is up in this
    // state and not during payment.
    ASSERT_TRUE(game.StepUntilState(GameState::ProductAlarmRemoval, 10));
    TimeLimitProcessor& processor = *game.Controller().timeLimitProcessor;
    ASSERT_TRUE(game.StepUntil([&] { return processor.timeoutView->IsShown(); }, 5));
    game.StepSeconds(0.3f);
    game.Tap(ScreenCentreOf(*processor.timeoutView->keepPlayingButton));
    ASSERT_TRUE(game.StepUntil([&] { return processor.countdownView->IsShown(); },
                               AdPlaceholderPresenter::RewardedSeconds + 2.0f));
    game.StepSeconds(1);
    // The tag's position is turned into a screen point only now, after a second for the view to
    // move back.
    game.Tap(game.ScreenOf(game.Map().productAlarmPosition()));
    EXPECT_TRUE(game.StepUntil(
        [&] { return game.Controller().GetGameState() != GameState::ProductAlarmRemoval; }, 2));
    // There is no ClockGame here to reset the ad manager when it goes out of scope.
    engine::AdManager::Reset();
}
