// The automated player in rush hours: it enters in cash or by video, refuses, lets the countdown run out
// once and then buys time or gives up; the level counts once the next one loads, with a line naming how
// the rush hour ended, and the balance is what the line says.
#include "game/level/AutoPlayer.h"
#include "platform/base/KeyValueStore.h"
#include "platform/services/AdManager.h"
#include "tests/support/LevelSceneHarness.h"

#include <gtest/gtest.h>

using engine::Decimal;
using testing_support::LevelSceneHarness;
using testing_support::LevelsDocument;

TEST(AutoPlayRushHourTest, TheRushHourIsPlayedAsChosenAndItsLineSaysHowItEnded) {
    struct Case {
        const char* choices;
        engine::AdMode ads;
        const char* balance;
        const char* line;
        int gained;
    };
    const Case cases[] = {
        {"rush=accept", engine::AdMode::Always, "100", "day 1 level 1: rush hour won +45.00 -10.00", 35},
        {"rush=accept", engine::AdMode::Always, "5", "day 1 level 1: rush hour won +45.00 -0.00", 45},
        {"rush=accept", engine::AdMode::Never, "5", "day 1 level 1: rush hour refused", 0},
        {"rush=refuse", engine::AdMode::Always, "100", "day 1 level 1: rush hour refused", 0},
        {"late=1,out-of-time=giveup", engine::AdMode::Always, "100",
         "day 1 level 1: rush hour given up +0.00 -10.00", -10},
        {"late=1,out-of-time=more", engine::AdMode::Always, "100",
         "day 1 level 1: rush hour won +45.00 -10.00", 35},
    };
    for (const Case& c : cases) {
        LevelSceneHarness game(LevelsDocument(
            {R"({"Product": 4, "Price": 1, "CashPayment": "1x20", "RushHour": {"Cost": 10, "Reward": 45,
                 "Duration": 12, "Levels": [{"Product": 4, "Price": 3.5, "Barcode": false},
                                            {"Product": 18, "Price": 9, "Barcode": true}]}})",
             R"({"Product": 1, "Price": 4, "CashPayment": "1x5"})",
             R"({"Product": 1, "Price": 4, "CashPayment": "1x5"})"}));
        engine::AdManager::Reset();
        engine::AdManager::Instance().SetMode(c.ads);
        engine::KeyValueStore::Instance().SetString("moneyv3", c.balance);
        std::vector<std::string> lines;
        AutoPlayOptions options;
        options.levels = 2;
        options.print = [&](std::string_view line) { lines.emplace_back(line); };
        std::string error;
        options.choices = *AutoPlayChoices::Parse(std::string(c.choices) + ",upgrade=skip", error);
        EnableAutoPlay(options);
        game.Start();
        ASSERT_TRUE(game.StepUntil([] { return AutoPlayDone(); }, 240)) << c.choices;
        ASSERT_EQ(lines.size(), 3u) << c.choices;
        EXPECT_EQ(lines[0].rfind(c.line, 0), 0u) << c.choices << ": " << lines[0];
        EXPECT_EQ(lines[1].rfind("day 1 level 2: price 4.00", 0), 0u) << lines[1];
        // The rush hour's gain and the next sale's income, nothing else.
        EXPECT_EQ(AutoPlayResults().back().balance, Decimal::Parse(c.balance) + Decimal(c.gained + 4))
            << c.choices;
        DisableAutoPlay();
        engine::AdManager::Reset();
    }
}
