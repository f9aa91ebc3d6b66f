// The exchange lesson through the real binary: a new player's first sale owes 20 with no 20s in the drawer,
// and the automated player gets through the panel with the exchange it shows.
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>

using testing_support::RunProgram;
using testing_support::TempDir;

TEST(ExchangeTutorialProgram, AFreshPlayerBreaksTheFiftyTheLessonShows) {
    TempDir dir;
    const std::string document = dir.File("levels.json");
    std::ofstream(document) << R"({"MinimumVersion": "0.1",
        "InitialCash": {"Cent1": 8, "Cent5": 4, "Cent10": 6, "Cent25": 4, "Cent50": 2,
                        "Dollar1": 8, "Dollar5": 3, "Dollar10": 2, "Dollar20": 0, "Dollar50": 0},
        "Unlocks": [], "Days": [{"Levels": [{"Product": 1, "Price": 30, "CashPayment": "1x50"},
                                            {"Product": 2, "Price": 4, "CashPayment": "1x5"}]}]})";
    TempDir data;
    auto run = RunProgram({"--headless", "--autoplay", "--levels", "1", "--data-dir", data.Path().string(),
                           "--set", "levels_config=@" + document});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("day 1 level 1: price 30.00, paid 50.00, change 20.00"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find(" 0 mistakes"), std::string::npos) << run.out;

    auto prefs = RunProgram({"prefs", "--data-dir", data.Path().string()});
    ASSERT_EQ(prefs.exitCode, 0) << prefs.err;
    // The 50 became two 20s and a 10; one 20 went to the customer.
    for (const char* line : {"exhangeTutorial\tint\t1\n", "MoneyInRegister_50\tint\t0\n",
                             "MoneyInRegister_20\tint\t1\n", "MoneyInRegister_10\tint\t3\n"})
        EXPECT_NE(prefs.out.find(line), std::string::npos) << line << prefs.out;
}
