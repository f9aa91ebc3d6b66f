// The chest room through the real binary on the shipped catalogue: the third key (day 3, level 2) opens
// it once; the automated player opens three chests with the keys, or nine with the video's keys, or never
// sees the room when it leaves the keys lying; the balance holds the sales, the tips and the chests' cash.
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testing_support::RunProgram;
using testing_support::TempDir;

struct Analytics {
    int chestScreens = 0;
    int chestTransactions = 0;
};

Analytics ReadAnalytics(const TempDir& dir) {
    Analytics result;
    std::ifstream lines(dir.File("analytics.jsonl"));
    for (std::string line; std::getline(lines, line);) {
        const auto record = nlohmann::json::parse(line, nullptr, false);
        if (record.value("kind", "") == "event" && record.value("name", "") == "chest_screen")
            ++result.chestScreens;
        if (record.value("kind", "") == "transaction" && record.value("source", "") == "chest_screen")
            ++result.chestTransactions;
    }
    return result;
}

// Sales, tips and chest cash of the level lines, less what the lobbies spent, in cents.
long long EarnedCents(const std::string& out) {
    auto cents = [](const std::string& amount) { return std::llround(std::stod(amount) * 100); };
    long long total = 0;
    const std::regex part(R"((income|tips|lobby spent) (\d+\.\d\d))");
    const std::regex chests(R"(, chests((?: [^,\n]+)+))");
    const std::regex cash(R"(\+(\d+))");
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("day ", 0) != 0)
            continue;
        for (std::sregex_iterator i(line.begin(), line.end(), part), end; i != end; ++i)
            total += (*i)[1] == "lobby spent" ? -cents((*i)[2]) : cents((*i)[2]);
        std::smatch room;
        if (std::regex_search(line, room, chests)) {
            const std::string rewards = room[1];
            for (std::sregex_iterator i(rewards.begin(), rewards.end(), cash), end; i != end; ++i)
                total += std::stoll((*i)[1]) * 100;
        }
    }
    return total;
}

TEST(ChestProgram, ElevenLevelsOpenTheChestRoomOnceAsChosen) {
    struct Case {
        const char* choices;
        int screens, transactions;
    };
    for (const Case& c : {Case{"upgrade=skip", 1, 3}, Case{"upgrade=skip,chest=video", 1, 9},
                          Case{"upgrade=skip,keys=leave", 0, 0}}) {
        TempDir dir;
        auto run = RunProgram({"--headless", "--autoplay", "--levels", "11", "--autoplay-choices", c.choices,
                               "--data-dir", dir.Path().string()});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const Analytics analytics = ReadAnalytics(dir);
        EXPECT_EQ(analytics.chestScreens, c.screens) << c.choices;
        EXPECT_EQ(analytics.chestTransactions, c.transactions) << c.choices;
        EXPECT_EQ(run.out.find(", chests") != std::string::npos, c.screens > 0) << run.out;
        if (c.screens > 0) {
            EXPECT_NE(run.out.find("day 3 level 2: price 14.50, paid 20.00, change 5.50"), std::string::npos)
                << run.out;
        }

        auto prefs = RunProgram({"prefs", "--data-dir", dir.Path().string()});
        ASSERT_EQ(prefs.exitCode, 0) << prefs.err;
        // Spent when the room opened. Left lying, a key is still picked up when the change is lifted from
        // its compartment, but never the third.
        std::smatch keys;
        const bool saved =
            std::regex_search(prefs.out, keys, std::regex(R"(ChestCollectedKeyCount_\tint\t(\d))"));
        if (c.screens > 0)
            EXPECT_TRUE(saved && keys[1] == "0") << prefs.out;
        else
            EXPECT_TRUE(!saved || keys[1] != "3") << prefs.out;
        std::smatch money;
        ASSERT_TRUE(std::regex_search(prefs.out, money, std::regex(R"(moneyv3\tstring\t(\d+\.\d\d)\n)")));
        EXPECT_EQ(std::llround(std::stod(money[1]) * 100), EarnedCents(run.out)) << c.choices << "\n"
                                                                                 << run.out;
    }
}

} // namespace
