// Countdowns in real seconds, delayed calls in game time, and the remaining-time texts.
#include "BuildInfo.h"
#include "game/services/Localiser.h"
#include "game/services/TimeAPI.h"
#include "game/services/TimeSpanExtensions.h"
#include "platform/base/Log.h"
#include "platform/base/TextResources.h"
#include "tests/platform/engine/WorldFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using ::testing::ElementsAre;

namespace {

class TimeAPITest : public enginetest::WorldTest {
protected:
    // `time` and `events` have been set up by their own initialisers before this body runs. These
    // listeners are the first to be added, so in the log an event comes before whatever a test's
    // own listener sets off.
    TimeAPITest() {
        time.OnTick.AddListener([this](int seconds) { events.push_back("tick " + std::to_string(seconds)); });
        time.OnTimeIsUp.AddListener([this] { events.push_back("up"); });
    }
    // Whole seconds of the deterministic clock (60 frames each).
    void StepSeconds(int seconds) { world().StepFrames(seconds * engine::Time::TargetFrameRate()); }

    TimeAPI& time = engine::CreateObject("time").AddComponent<TimeAPI>();
    std::vector<std::string> events;
};

TEST_F(TimeAPITest, ACountdownTicksEachSecondAndIsUpOneSecondAfterTheLastTick) {
    engine::LogCapture log;
    // The full value is ticked at once, not after a second. From 3 the ticks fall at 0, 1 and 2
    // seconds, and the end comes at 3 without a "tick 0".
    time.StartCountdown(3);
    EXPECT_THAT(events, ElementsAre("tick 3"));
    StepSeconds(1);
    EXPECT_THAT(events, ElementsAre("tick 3", "tick 2"));
    StepSeconds(2);
    EXPECT_THAT(events, ElementsAre("tick 3", "tick 2", "tick 1", "up"));
    EXPECT_TRUE(log.Contains("TIME IS Up!!"));
    StepSeconds(3);
    EXPECT_EQ(events.size(), 4u) << "the countdown has ended";
    EXPECT_FALSE(time.IsCountingDown());
}

TEST_F(TimeAPITest, TheCountdownRunsInRealTimeWhateverTheTimeScale) {
    // At a quarter of the speed, one real second is only 0.25 s of game time. A countdown in game
    // time would not have reached "tick 1" yet.
    engine::Time::SetTimeScale(0.25f);
    time.StartCountdown(2);
    StepSeconds(1);
    EXPECT_THAT(events, ElementsAre("tick 2", "tick 1"));
    engine::Time::SetTimeScale(1);
}

TEST_F(TimeAPITest, ACountdownFromZeroIsUpAtOnce) {
    time.StartCountdown(0);
    EXPECT_THAT(events, ElementsAre("up"));
}

TEST_F(TimeAPITest, StopBeforeAnyCountdownDoesNothingAndStopAfterClearsTheTime) {
    // Set by hand while no countdown runs, to show that stopping then leaves the value alone. With
    // a countdown running, the later stop sets it to 0 and neither a tick nor "up" follows.
    time.remaining = 7;
    time.StopCountdown();
    EXPECT_EQ(time.remaining, 7);
    time.StartCountdown(5);
    StepSeconds(1);
    time.StopCountdown();
    EXPECT_EQ(time.remaining, 0);
    StepSeconds(5);
    EXPECT_THAT(events, ElementsAre("tick 5", "tick 4"));
}

TEST_F(TimeAPITest, PauseKeepsTheTimeAndResumeTicksTheInterruptedSecondAgain) {
    time.StartCountdown(5);
    world().StepFrames(90); // 1.5 s: ticked 5 and 4
    time.PauseCountdown();
    EXPECT_EQ(time.remaining, 4);
    StepSeconds(3);
    // Resuming ticks the kept value again at once and gives it a full second. The half second
    // already spent on 4 before the pause is not taken off, so "tick 3" comes one whole second
    // later.
    time.ResumeCountdown();
    StepSeconds(1);
    EXPECT_THAT(events, ElementsAre("tick 5", "tick 4", "tick 4", "tick 3"));
}

// The rush hour and the time limit buy extra seconds from the time-up handler, or restart while running.
TEST_F(TimeAPITest, ARestartedCountdownIsCountedOnceWhereverItIsRestartedFrom) {
    bool extended = false;
    time.OnTimeIsUp.AddListener([&] {
        // exchange returns the old value, so only the first time-up buys more time. Without the
        // flag each end would start another countdown, and the list would never close with "up".
        if (!std::exchange(extended, true))
            time.StartCountdown(2);
    });
    time.StartCountdown(1);
    StepSeconds(1);
    EXPECT_THAT(events, ElementsAre("tick 1", "up", "tick 2"));
    // The countdown from 2 has only just ticked. Had it gone on beside the new one, its "tick 1"
    // and "up" would show among the events below.
    time.StartCountdown(3); // while running: replaces it
    StepSeconds(3);
    EXPECT_THAT(events, ElementsAre("tick 1", "up", "tick 2", "tick 3", "tick 2", "tick 1", "up"));
}

TEST_F(TimeAPITest, DelayedCallsRunOnceInGameTimeUnlessStoppedOrTheirOwnerIsGone) {
    int calls = 0;
    engine::Time::SetTimeScale(0.5f);
    // At half speed a delay of 1 s takes 2 real seconds: nothing after the first, called by the
    // third. Each callback adds a different amount (1, 100 or 10), so the sum tells which of them
    // ran.
    time.NotifyIn(1.0f, [&] { ++calls; });
    engine::RoutineHandle stopped = time.NotifyIn(0.5f, [&] { calls += 100; });
    time.Stop(stopped);
    engine::RoutineHandle none;
    time.Stop(none);
    StepSeconds(1);
    EXPECT_EQ(calls, 0) << "half a second of game time so far";
    StepSeconds(2);
    EXPECT_EQ(calls, 1);

    time.NotifyIn(0.5f, [&] { calls += 10; });
    // The call is still waiting when its owner goes. It would have been due after one real second,
    // and two are stepped to show that it does not come.
    engine::Destroy(time.GetSceneObject());
    StepSeconds(2);
    EXPECT_EQ(calls, 1);
    engine::Time::SetTimeScale(1);
}

class TimeSpanTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        _previousRoot = engine::TextResources::Root();
        // The expected texts are the shipped English ones, so the real assets are loaded instead
        // of texts made up here.
        engine::TextResources::SetRoot(engine::build::kAssetsDirectory);
        Localiser::Init(engine::SystemLanguage::English);
    }
    void TearDown() override { engine::TextResources::SetRoot(_previousRoot); }
    std::string _previousRoot;
};

TEST_F(TimeSpanTextTest, SpansShowDaysAndHoursOrHoursAndMinutes) {
    struct Case {
        std::chrono::nanoseconds span;
        std::string remaining;
        std::string toSeconds;
    };
    // From 24 hours on the short text changes to days and hours. The text to the second leaves the
    // days out, so 29 hours read "05:00:00". Parts of a second are cut off, not rounded, and a
    // negative span reads as zero.
    const Case cases[] = {
        {90min, "1h 30m", "01:30:00"},
        {24h + 5h, "1d 5h", "05:00:00"},
        {1h + 2min + 3s, "1h 2m", "01:02:03"},
        {23h + 59min + 59s + 999ms, "23h 59m", "23:59:59"},
        {24h, "1d 0h", "00:00:00"},
        {0s, "0h 0m", "00:00:00"},
        {-5min, "0h 0m", "00:00:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimeSpanExtensions::FormatRemainingTime(c.span), c.remaining) << c.span.count();
        EXPECT_EQ(TimeSpanExtensions::FormatRemainingTimeToSeconds(c.span), c.toSeconds) << c.span.count();
    }
    EXPECT_EQ(TimeSpanExtensions::FormatRemainingTime(90min),
              Localiser::Get(LocalisationKey::EVENT_ANNOUNCED_HOUR_MINUTE, 1, 30));
}

} // namespace
