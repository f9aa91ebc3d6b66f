// The town through the real binary: an automatic visit that buys and upgrades, a second run two hours
// later that collects the idle gems, and a bad --clock.
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using testing_support::RunProgram;
using testing_support::TempDir;

// Builds the arguments of one run with the town switched on and a visit due every two levels. Runs
// given the same directory continue one save, and the difference between their clocks is the time
// away. The extra options go last.
std::vector<std::string> TownRun(const TempDir& dir, const char* clock, const char* levels,
                                 std::vector<std::string> extra = {}) {
    std::vector<std::string> args{"--headless", "--autoplay",
                                  "--levels",   levels,
                                  "--data-dir", dir.Path().string(),
                                  "--set",      "is_town_enabled=true",
                                  "--set",      "town_show_every_n_levels=2",
                                  "--clock",    clock};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

TEST(TownProgram, AVisitEveryTwoLevelsBuildsUpAndTheNextRunCollectsTheTimeAway) {
    TempDir dir;
    auto first = RunProgram(TownRun(dir, "2025-03-01T08:00:00", "2"));
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // The visit spends 35 of the 40 gems and leaves 5. The saved values below show what changed:
    // the plot is owned and Income is at level 1, which is the middle figure of 0/1/0. Nothing is
    // collected on a first visit.
    EXPECT_NE(first.out.find("town: gems 40 \u2192 5, 3/h, levels 0/1/0, collected 0\n"), std::string::npos)
        << first.out;
    EXPECT_NE(first.out.find("autoplay: 2 levels"), std::string::npos)
        << "a visit is not a level: " << first.out;
    auto prefs = RunProgram({"prefs", "--data-dir", dir.Path().string()});
    EXPECT_NE(prefs.out.find("town_last_shown_at_level\tint\t2\n"), std::string::npos) << prefs.out;
    EXPECT_NE(prefs.out.find("town_owns_plot\tstring\tTrue\n"), std::string::npos) << prefs.out;
    EXPECT_NE(prefs.out.find("town_gem_count\tint\t5\n"), std::string::npos) << prefs.out;
    EXPECT_NE(prefs.out.find("town_upgrade_level_Income\tint\t1\n"), std::string::npos) << prefs.out;

    // Two hours and ten minutes later at 3 gems an hour: 6 gems, collected on a visit from the menu.
    auto second = RunProgram(
        TownRun(dir, "2025-03-01T10:10:00", "1", {"--autoplay-choices", "town=visit,town-upgrade=none"}));
    ASSERT_EQ(second.exitCode, 0) << second.err;
    // 130 minutes at 3 an hour make 6.5 gems, of which the whole 6 are collected: 5 + 6 = 11. With
    // town-upgrade=none nothing is spent, so the levels stay at 0/1/0 and the total shows the
    // collection alone.
    EXPECT_NE(second.out.find("town: gems 5 \u2192 11, 3/h, levels 0/1/0, collected 6\n"), std::string::npos)
        << second.out;
    prefs = RunProgram({"prefs", "--data-dir", dir.Path().string()});
    EXPECT_NE(prefs.out.find("town_gem_count\tint\t11\n"), std::string::npos) << prefs.out;
}

// 30 February has the right shape but is no real date, so the refusal comes from checking the
// calendar.
TEST(TownProgram, ABadClockIsRefusedWithOneLine) {
    TempDir dir;
    auto run =
        RunProgram({"--headless", "--clock", "2025-02-30T08:00:00", "--data-dir", dir.Path().string()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("--clock"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("2025-02-30T08:00:00"), std::string::npos) << run.err;
    // The first newline must also be the last character, so the message is a single, finished
    // line.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
}

} // namespace
