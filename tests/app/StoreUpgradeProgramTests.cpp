// Store upgrades through the real binary: the automated player buys what each lobby can pay for, and the
// tips of the day after grow with the store's bonus.
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

using testing_support::RunProgram;
using testing_support::TempDir;

// Two days of one sale each: 100 paid with two 50s, then 1 paid with a 1.
constexpr const char* kTwoDays =
    R"({"MinimumVersion": "0.1", "InitialCash": {"Cent1": 10, "Cent5": 10, "Cent10": 10, "Cent25": 10,
    "Cent50": 10, "Dollar1": 10, "Dollar5": 10, "Dollar10": 10, "Dollar20": 10, "Dollar50": 10}, "Unlocks": [],
    "Days": [{"Levels": [{"Product": 1, "Price": 100, "CashPayment": "2x50"}]},
             {"Levels": [{"Product": 1, "Price": 1, "CashPayment": "1x1"}]}]})";

std::string RunTwoDays(const TempDir& dir, const std::string& upgrade) {
    std::ofstream(dir.File("levels.json")) << kTwoDays;
    auto run =
        RunProgram({"--headless", "--autoplay", "--levels", "2", "--autoplay-choices", "upgrade=" + upgrade,
                    "--data-dir", dir.Path().string(), "--set", "levels_config=@" + dir.File("levels.json")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return run.out;
}

std::string Prefs(const TempDir& dir) {
    auto prefs = RunProgram({"prefs", "--data-dir", dir.Path().string()});
    EXPECT_EQ(prefs.exitCode, 0) << prefs.err;
    return prefs.out;
}

TEST(StoreUpgradeProgram, TheSecondDaysLobbyBuysTwoUpgradesAndItsTipsGrow) {
    for (const char* choice : {"buy", "cash"}) {
        SCOPED_TRACE(choice);
        TempDir dir;
        const std::string out = RunTwoDays(dir, choice);
        // Day one's 100 earns 60 of tips; its 160 buys the upgrades for 15 and 50 but not the one for 100.
        EXPECT_NE(out.find("income 100.00, tips 60.00\n"), std::string::npos) << out;
        EXPECT_NE(out.find("tips 0.66, lobby spent 65.00\n"), std::string::npos) << out;
        const std::string prefs = Prefs(dir);
        EXPECT_NE(prefs.find("upgradeLevelv1\tint\t2\n"), std::string::npos) << prefs;
        EXPECT_NE(prefs.find("LastStoreUpgradeWithCash\tint\t1\n"), std::string::npos) << prefs;
        // 160 − 65 + 1, and 0.6 of the 1 raised by level 2's 10 %.
        EXPECT_NE(prefs.find("moneyv3\tstring\t96.66\n"), std::string::npos) << prefs;
    }
}

TEST(StoreUpgradeProgram, SkippingLeavesTheStoreAsItIs) {
    TempDir dir;
    const std::string out = RunTwoDays(dir, "skip");
    EXPECT_EQ(out.find("lobby spent"), std::string::npos) << out;
    const std::string prefs = Prefs(dir);
    EXPECT_EQ(prefs.find("upgradeLevelv1"), std::string::npos) << prefs;
    EXPECT_NE(prefs.find("moneyv3\tstring\t161.60\n"), std::string::npos) << prefs;
}

} // namespace
