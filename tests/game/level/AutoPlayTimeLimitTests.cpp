// The automated player on a level against the clock: "late=1" lets the clock run out once, then
// "out-of-time=more" buys extra seconds with a video and "out-of-time=giveup" (or no video) gives up and
// retries; either way the level is sold in the end and counted once.
#include "game/level/AutoPlayer.h"
#include "platform/services/AdManager.h"
#include "platform/services/AnalyticsService.h"
#include "tests/support/LevelSceneHarness.h"

#include <algorithm>
#include <gtest/gtest.h>

using testing_support::LevelSceneHarness;
using testing_support::LevelsDocument;

// Plays two levels once per row, each time in a fresh scene, and checks two traces of the run: the
// lines the automated player prints and the events kept by an in-memory analytics service. The
// choices and the ad mode are in place before the scene starts, and the shared services are closed
// or reset after a row so that the next one starts from its own settings.
TEST(AutoPlayTimeLimitTest, ALateClockIsAnsweredAsChosenAndTheLevelIsSoldOnce) {
    struct Case {
        const char* choices;
        engine::AdMode ads;
        const char* event;
    };
    // Rows two and four make the same choice and differ only in whether a video can be had, so the
    // fourth ends in giving up without asking to.
    const Case cases[] = {
        {"late=0", engine::AdMode::Always, nullptr},
        {"late=1", engine::AdMode::Always, "get_extra_time"},
        {"late=1,out-of-time=giveup", engine::AdMode::Always, "time_limit_give_up"},
        {"late=1", engine::AdMode::Never, "time_limit_give_up"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines;
        AutoPlayOptions options;
        options.levels = 2;
        options.print = [&lines](std::string_view line) { lines.emplace_back(line); };
        std::string error;
        options.choices = *AutoPlayChoices::Parse(c.choices, error);
        LevelSceneHarness game(
            LevelsDocument({R"({"Product": 1, "Price": 10, "CashPayment": "1x20", "TimeLimit": 8})",
                            R"({"Product": 2, "Price": 4, "CashPayment": "1x5"})"}));
        engine::MemoryAnalyticsService& analytics = engine::AnalyticsService::OpenInMemory();
        engine::AdManager::Reset();
        engine::AdManager::Instance().SetMode(c.ads);
        EnableAutoPlay(options);
        game.Start();
        ASSERT_TRUE(game.StepUntil([] { return AutoPlayDone(); }, 180)) << c.choices;
        // Two sales and the closing summary make three; a timed-out attempt with a line of its own
        // would make four.
        ASSERT_EQ(lines.size(), 3u) << c.choices;
        EXPECT_EQ(lines[0].rfind("day 1 level 1: price 10.00, paid 20.00, change 10.00", 0), 0u) << lines[0];
        const auto& records = analytics.Records();
        const bool timedOut = std::any_of(records.begin(), records.end(), [](const auto& r) {
            return r.kind == engine::AnalyticsKind::LevelFailed;
        });
        EXPECT_EQ(timedOut, c.event != nullptr) << c.choices;
        // The row without a timeout has no event name to look for.
        if (c.event) {
            EXPECT_TRUE(std::any_of(records.begin(), records.end(), [&](const auto& r) {
                return r.name == c.event;
            })) << c.choices;
        }
        DisableAutoPlay();
        engine::AnalyticsService::Close();
        engine::AdManager::Reset();
    }
}
