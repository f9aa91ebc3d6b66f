// Daily goals and the reminder through the real binary: the automated player claiming the first goal in
// the third lobby, and a start from the reminder scheduled by the run before.
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

using testing_support::RunProgram;
using testing_support::TempDir;

// Skipping store upgrades keeps the lobbies from spending, so the final balance is simply what was
// earned plus the goal's reward.
TEST(LiveOpsProgram, TheAutomatedPlayerClaimsTheFirstDailyGoalInTheThirdLobby) {
    TempDir dir;
    auto run = RunProgram({"--headless", "--autoplay", "--levels", "3", "--autoplay-choices", "upgrade=skip",
                           "--set", "are_daily_objectives_active=true", "--data-dir", dir.Path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto claim = run.out.find("daily goal 1 +50.00\n");
    // The position is needed below: offsets in the output stand for the order of events, and a
    // missing line would make those comparisons meaningless.
    ASSERT_NE(claim, std::string::npos) << run.out;
    // Between the second level's line and the third's.
    EXPECT_LT(run.out.find("level 2:"), claim);
    EXPECT_GT(run.out.find("level 3:"), claim);
    auto prefs = RunProgram({"prefs", "--data-dir", dir.Path().string()});
    EXPECT_NE(prefs.out.find("DailyObjectives_CurrentObjectiveIndex\tint\t1\n"), std::string::npos)
        << prefs.out;
    // One level is played after the claim, and the goal that is now current stands at 1.
    EXPECT_NE(prefs.out.find("DailyObjectives_CurrentObjectiveProgress\tint\t1\n"), std::string::npos)
        << prefs.out;
    // The goal's 50.00 plus the 15.00 of the first three sales. The shipped first day has four
    // sales and pays its tips at the last, so none are in yet.
    EXPECT_NE(prefs.out.find("moneyv3\tstring\t65.00\n"), std::string::npos) << prefs.out;

    // daily=leave: the goal is left unclaimed.
    TempDir left;
    // A new directory gives a fresh save, so the claim of the first run cannot carry over.
    run = RunProgram({"--headless", "--autoplay", "--levels", "3", "--autoplay-choices",
                      "upgrade=skip,daily=leave", "--set", "are_daily_objectives_active=true", "--data-dir",
                      left.Path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out.find("daily goal"), std::string::npos) << run.out;
}

TEST(LiveOpsProgram, AStartFromTheDueReminderIsReportedOnce) {
    TempDir dir;
    // Each start shares one data directory, which is how the second run finds the reminder the
    // first one saved. Only the clock and the extra options differ between them.
    const auto start = [&dir](const char* clock, std::vector<std::string> extra = {}) {
        std::vector<std::string> args{"--headless",
                                      "--frames",
                                      "10",
                                      "--data-dir",
                                      dir.Path().string(),
                                      "--clock",
                                      clock,
                                      "--set",
                                      "notification_time=19:30",
                                      "--set",
                                      "notification_text=Come back|Your shop|The customers are waiting"};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunProgram(args);
    };
    ASSERT_EQ(start("2026-01-10T18:00:00").exitCode, 0);
    // The identifier carries the clock of the first start, 18:00 on 10 January, written as 6:00:00
    // PM. By 20:00 on the 11th the reminder's 19:30 has passed.
    auto opened = start("2026-01-11T20:00:00", {"--from-notification", "Notification_1/10/2026 6:00:00 PM"});
    ASSERT_EQ(opened.exitCode, 0) << opened.err;
    auto prefs = RunProgram({"prefs", "--data-dir", dir.Path().string()});
    // The second start has stored a new identifier made from its own clock, so the old one is
    // replaced.
    EXPECT_NE(prefs.out.find("notification_intent\tstring\tNotification_1/11/2026 8:00:00 PM\n"),
              std::string::npos)
        << prefs.out;
    // The log is read after both runs and searched as a whole, so the count also shows that the
    // first, ordinary start reported no opening. The quotes in the search text make it match the
    // complete name only.
    std::ifstream file(dir.File("analytics.jsonl"));
    const std::string analytics((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    int opens = 0;
    for (auto at = analytics.find("\"app_open_notification\""); at != std::string::npos;
         at = analytics.find("\"app_open_notification\"", at + 1))
        ++opens;
    EXPECT_EQ(opens, 1) << analytics;

    // The option without its value is a command line error, which ends with exit code 2 and names
    // the option.
    auto bad = RunProgram({"--headless", "--frames", "1", "--from-notification"});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("--from-notification"), std::string::npos) << bad.err;
}

} // namespace
