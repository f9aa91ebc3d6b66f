// The automated player on thief levels: each choice of "thief", "theft" and "thief-bonus" ends the level
// the way it names, by real touches, and the level counts when the next one loads.
#include "game/level/ApplicationManager.h"
#include "game/level/AutoPlayThief.h"
#include "game/level/AutoPlayer.h"
#include "platform/base/KeyValueStore.h"
#include "platform/services/AdManager.h"
#include "tests/support/LevelSceneHarness.h"

#include <gtest/gtest.h>

using engine::Decimal;
using testing_support::LevelSceneHarness;
using testing_support::LevelsDocument;

TEST(AutoPlayThiefTest, TheHandIsFollowedThroughItsBouncesAtTheEdges) {
    const float edge = 0.32f;
    struct Case {
        float x;
        int direction;
        float seconds;
        float expected;
    };
    // At 0.64 units a second: from the middle to an edge in 0.5 s, back to the middle in 1 s.
    const Case cases[] = {{0, 1, 0.25f, 0.16f},   {0, 1, 0.5f, edge}, {0, 1, 1.0f, 0},
                          {0, 1, 1.5f, -edge},    {0, 1, 2.0f, 0},    {0, -1, 0.5f, -edge},
                          {0.3f, 1, 0.1f, 0.276f}};
    for (const Case& c : cases)
        EXPECT_NEAR(AutoPlayThief::HandXAfter(c.x, c.direction, 0.64f, c.seconds), c.expected, 1e-4f)
            << c.x << " " << c.direction << " " << c.seconds;
    // The first moment after the reaction time that the hand is over the button at 0.2, or well away.
    const float over = AutoPlayThief::AimTime(0, 1, 0.64f, 0.2f, 0.01f, true, 0.3f);
    EXPECT_NEAR(AutoPlayThief::HandXAfter(0, 1, 0.64f, over), 0.2f, 0.011f);
    const float away = AutoPlayThief::AimTime(0, 1, 0.64f, 0.2f, 0.25f, false, 0.3f);
    EXPECT_GT(std::fabs(AutoPlayThief::HandXAfter(0, 1, 0.64f, away) - 0.2f), 0.25f);
}

TEST(AutoPlayThiefTest, EachChoiceEndsTheThiefLevelItsOwnWay) {
    struct Case {
        const char* choices;
        engine::AdMode ads;
        const char* firstLine;
        const char* balance;
    };
    // A day averaging 10: the caught thief's bonus with multiplier 2 is 50; the demand is 30 of 63. Only the
    // thief level is played, so the balance is its bonus alone.
    const Case cases[] = {
        {"thief=catch", engine::AdMode::Always, "day 1 level 1: thief caught, ", "50"},
        {"thief=catch,thief-bonus=lose", engine::AdMode::Always, "day 1 level 1: thief caught", "0"},
        {"thief=catch,thief-bonus=take", engine::AdMode::Never, "day 1 level 1: thief caught", "0"},
        {"thief=miss", engine::AdMode::Always, "day 1 level 1: thief paid off with 30.00", "0"},
        {"thief=miss,theft=stall", engine::AdMode::Always, "day 1 level 1: thief stalled", "0"},
        {"thief=miss,theft=stall", engine::AdMode::Never, "day 1 level 1: thief paid off with 30.00", "0"},
        {"thief=wait", engine::AdMode::Always, "day 1 level 1: thief paid off with 30.00", "0"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines;
        LevelSceneHarness game(
            LevelsDocument(
                {R"({"Product": 1, "Price": 10, "Theft": {"MoneyDemand": 0.5, "FingerPeriod": 1.4}})",
                 R"({"Product": 1, "Price": 10, "CashPayment": "1x20"})",
                 R"({"Product": 1, "Price": 10, "CashPayment": "1x20"})"},
                R"({"Cent1": 10, "Cent5": 10, "Cent10": 10, "Cent25": 10, "Cent50": 10,
                    "Dollar1": 8, "Dollar5": 3, "Dollar10": 2, "Dollar20": 1, "Dollar50": 0})"),
            {{"thief_rv_multiplier", "2"}, {"thief_timer", "4"}});
        engine::AdManager::Reset();
        engine::AdManager::Instance().SetMode(c.ads);
        engine::KeyValueStore::Instance().SetInt("exhangeTutorial", 1);
        AutoPlayOptions options;
        options.levels = 1;
        options.print = [&lines](std::string_view line) { lines.emplace_back(line); };
        std::string error;
        options.choices = *AutoPlayChoices::Parse(c.choices, error);
        EnableAutoPlay(options);
        game.Start();
        ASSERT_TRUE(game.StepUntil([] { return AutoPlayDone(); }, 120)) << c.choices;
        ASSERT_EQ(lines.size(), 2u) << c.choices;
        EXPECT_EQ(lines[0].rfind(c.firstLine, 0), 0u) << c.choices << ": " << lines[0];
        EXPECT_EQ(ApplicationManager::instance->GetLevel(), 2) << c.choices;
        EXPECT_EQ(ApplicationManager::CurrentMoney(), Decimal::Parse(c.balance)) << c.choices;
        DisableAutoPlay();
        engine::AdManager::Reset();
    }
}
