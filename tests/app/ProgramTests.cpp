// End-to-end runs of the real binary: a headless run leaves a store, bad options exit with 2.
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using testing_support::RunProgram;
using testing_support::TempDir;

TEST(Program, HeadlessRunExitsCleanlyAndLeavesAStore) {
    TempDir dir;
    auto run = RunProgram({"--headless", "--frames", "120", "--data-dir", dir.Path().string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "store.sqlite"));
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "exact-change.log"));
}

// The whole game loop through the real binary: five sales played by the automated player on a fresh save,
// then the saved game as the prefs command shows it.
TEST(Program, AutoplayFinishesFiveLevelsAndSavesTheProgress) {
    TempDir dir;
    auto run = RunProgram({"--headless", "--autoplay", "--levels", "5", "--data-dir", dir.Path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 6) << run.out; // five levels and a summary
    EXPECT_NE(run.out.find("autoplay: 5 levels"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("0 mistakes, income"), std::string::npos) << run.out;
    // The day's last level pays the tips: the first day's 21.00 of sales give 12.60, raised by 7 % with the
    // store upgrade its lobby bought for the 15.00 of the first three sales.
    EXPECT_NE(run.out.find("income 6.00, tips 13.48, lobby spent 15.00\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("income 28.00, tips 13.48, balance 26.48\n"), std::string::npos) << run.out;

    auto prefs = RunProgram({"prefs", "--data-dir", dir.Path().string()});
    ASSERT_EQ(prefs.exitCode, 0) << prefs.err;
    // The shipped first day has four sales, so five sales end on day 2, level 2.
    EXPECT_NE(prefs.out.find("dayv3\tint\t2\n"), std::string::npos) << prefs.out;
    EXPECT_NE(prefs.out.find("levelv3\tint\t2\n"), std::string::npos) << prefs.out;
    EXPECT_NE(prefs.out.find("IsRegisterMoneySet\tint\t1\n"), std::string::npos) << prefs.out;
    EXPECT_NE(prefs.out.find("MoneyInRegister_20\t"), std::string::npos) << prefs.out;
}

// One day of two sales (4 paid with a 5, 9.99 with a 10) played through every screen after the sales: the
// balance holds the sales, and the tips (0.6 of 13.99) only when their video is watched.
TEST(Program, ADayOfTwoSalesEndsWithTheTipsOfItsVideo) {
    TempDir dir;
    const std::string document = dir.File("day.json");
    std::ofstream(document) << R"({"MinimumVersion": "0.1", "InitialCash": {"Cent1": 10, "Dollar1": 10},
        "Unlocks": [], "Days": [{"Levels": [{"Product": 1, "Price": 4, "CashPayment": "1x5"},
                                            {"Product": 2, "Price": 9.99, "CashPayment": "1x10"}]}]})";
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{}, "22.38"},
        {{"--autoplay-choices", "claim=video"}, "50.36"},
        {{"--ads", "never"}, "13.99"},
    };
    for (const auto& [extra, balance] : cases) {
        TempDir data;
        std::vector<std::string> args = {
            "--headless", "--autoplay",         "--levels", "2",
            "--data-dir", data.Path().string(), "--set",    "levels_config=@" + document};
        args.insert(args.end(), extra.begin(), extra.end());
        auto run = RunProgram(args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.out.find("balance " + balance + "\n"), std::string::npos) << run.out;
        auto prefs = RunProgram({"prefs", "--data-dir", data.Path().string()});
        EXPECT_NE(prefs.out.find("moneyv3\tstring\t" + balance + "\n"), std::string::npos) << prefs.out;
    }
}

// Listing the saved game is only a look: an unreadable store is reported and left where it is, so the
// next start of the game (or support) still finds the player's file.
TEST(Program, PrefsOfAnUnreadableStoreFailsAndLeavesTheFileAlone) {
    TempDir dir;
    const std::string junk = "not a saved game at all, and long enough to look like one to nobody";
    std::ofstream(dir.File("store.sqlite"), std::ios::binary) << junk;

    auto prefs = RunProgram({"prefs", "--data-dir", dir.Path().string()});

    EXPECT_EQ(prefs.exitCode, 1) << prefs.out;
    EXPECT_NE(prefs.err.find("cannot be read"), std::string::npos) << prefs.err;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"store.sqlite"});
    std::ifstream file(dir.File("store.sqlite"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), junk);
}

TEST(Program, ScreenshotOfTheLevelSceneWithoutADisplay) {
    TempDir dir;
    const std::string shot = dir.File("shot.png");
    auto run =
        RunProgram({"--headless", "--frames", "30", "--screenshot", shot, "--data-dir", dir.Path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_TRUE(std::filesystem::exists(shot));
    // A PNG header with the 1080 × 1920 size in its first chunk.
    std::ifstream file(shot, std::ios::binary);
    unsigned char header[24] = {};
    file.read(reinterpret_cast<char*>(header), sizeof header);
    EXPECT_EQ(header[1], 'P');
    EXPECT_EQ((header[16] << 24) | (header[17] << 16) | (header[18] << 8) | header[19], 1080);
    EXPECT_EQ((header[20] << 24) | (header[21] << 16) | (header[22] << 8) | header[23], 1920);
}

TEST(Program, ARemoteLevelsDocumentForANewerBuildIsRefused) {
    TempDir dir;
    const std::string doc = dir.File("levels.json");
    std::ofstream(doc) << R"({"MinimumVersion": "99.0", "Days": [{"Levels": [{"Product": 0, "Price": 1}]}]})";
    auto run = RunProgram({"--headless", "--frames", "10", "--set", "levels_config=@" + doc, "--data-dir",
                           dir.Path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("Build version is older than remote, using local config."), std::string::npos);
}

TEST(Program, AHeadlessRunWithSoundAndAnalyticsLeavesValidEventLines) {
    TempDir dir;
    auto run = RunProgram({"--headless", "--seconds", "2", "--data-dir", dir.Path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::ifstream lines(dir.File("analytics.jsonl"));
    ASSERT_TRUE(lines) << "no analytics.jsonl";
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        auto event = nlohmann::json::parse(line, nullptr, false);
        ASSERT_FALSE(event.is_discarded()) << line;
        EXPECT_TRUE(event.contains("timestamp")) << line;
    }
    EXPECT_GE(count, 4) << "the starting balances are reported at the first level start";

    auto quiet =
        RunProgram({"--headless", "--seconds", "1", "--no-analytics", "--data-dir", dir.File("quiet")});
    ASSERT_EQ(quiet.exitCode, 0) << quiet.err;
    EXPECT_FALSE(std::filesystem::exists(dir.File("quiet/analytics.jsonl")));
}

TEST(Program, WrongOptionGivesOneLineAndExitCodeTwo) {
    auto run = RunProgram({"--no-such-option"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("unknown option"), std::string::npos);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);
}

TEST(Program, VersionAndHelp) {
    auto version = RunProgram({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out.rfind("exact-change ", 0), 0u);
    auto help = RunProgram({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--headless"), std::string::npos);
}

} // namespace
