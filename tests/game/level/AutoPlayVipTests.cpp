// The automated player's choices for VIP offers and career ranks: "vip=accept|reject" answers the offer
// (turning the customer away when no video can be had), "career=buy|skip" buys ranks in the lobby before
// the start tap.
#include "game/level/AutoPlayer.h"
#include "game/progression/CareerUpgradeProcessor.h"
#include "platform/base/KeyValueStore.h"
#include "platform/services/AdManager.h"
#include "tests/support/LevelSceneHarness.h"

#include <gtest/gtest.h>

using testing_support::LevelSceneHarness;
using testing_support::LevelsDocument;

namespace {

// Runs the automated player with chosen answers and judges it by the lines it prints, which
// ChosenRun collects, and for careers also by the rank reached. Options parses the choices and
// installs the print callback; each test hands the result to EnableAutoPlay before Start, steps
// until the player is done and then reads the lines. DisableAutoPlay ends each round, so the next
// one enables its own options.
struct ChosenRun {
    std::vector<std::string> lines;
    AutoPlayOptions Options(int levels, const char* choices) {
        AutoPlayOptions options;
        options.levels = levels;
        // The callback holds this, so the run has to stay alive and in place for as long as the
        // player may print.
        options.print = [this](std::string_view line) { lines.emplace_back(line); };
        std::string error;
        options.choices = *AutoPlayChoices::Parse(choices, error);
        return options;
    }
};

} // namespace

TEST(AutoPlayVipTest, TheOfferIsAnsweredAsChosenAndATurnedAwayCustomerCountsAsALevel) {
    struct Case {
        const char* choices;
        engine::AdMode ads;
        const char* firstLine;
    };
    const Case cases[] = {
        {"vip=accept", engine::AdMode::Always, "day 1 level 1: price 10.00, paid 20.00, change 10.00"},
        {"vip=reject", engine::AdMode::Always, "day 1 level 1: VIP turned away"},
        {"vip=accept", engine::AdMode::Never, "day 1 level 1: VIP turned away"},
    };
    for (const Case& c : cases) {
        // Declared before the harness, so it is destroyed after it and can still take a line
        // printed while the scene is torn down.
        ChosenRun run;
        LevelSceneHarness game(
            LevelsDocument({R"({"Product": 1, "Price": 10, "CashPayment": "1x20", "VIPCustomer": true})",
                            R"({"Product": 2, "Price": 4, "CashPayment": "1x5"})"}));
        engine::AdManager::Reset();
        engine::AdManager::Instance().SetMode(c.ads);
        EnableAutoPlay(run.Options(2, c.choices));
        game.Start();
        ASSERT_TRUE(game.StepUntil([] { return AutoPlayDone(); }, 120)) << c.choices;
        // A turned-away customer uses up one of the two requested levels, so each row gives two
        // level lines and the summary.
        ASSERT_EQ(run.lines.size(), 3u);
        EXPECT_EQ(run.lines[0].rfind(c.firstLine, 0), 0u) << run.lines[0];
        EXPECT_EQ(run.lines[1].rfind("day 1 level 2: price 4.00", 0), 0u) << run.lines[1];
        DisableAutoPlay();
        engine::AdManager::Reset();
    }
}

TEST(AutoPlayVipTest, CareerBuyBuysEveryAffordableRankBeforeTheStartTap) {
    // The store upgrades are left alone, so the balance is the ranks'.
    for (const char* choice : {"career=buy,upgrade=skip", "career=skip,upgrade=skip"}) {
        ChosenRun run;
        LevelSceneHarness game(LevelsDocument({R"({"Product": 2, "Price": 4, "CashPayment": "1x5"})",
                                               R"({"Product": 2, "Price": 4, "CashPayment": "1x5"})"}),
                               {{"is_career_active", "true"}});
        // Set before Start so the lobby opens with this balance: 300 pays 30 and leaves 270, then
        // pays 250 and leaves 20, hence rank 2.
        engine::KeyValueStore::Instance().SetString("moneyv3", "300");
        EnableAutoPlay(run.Options(1, choice));
        game.Start();
        ASSERT_TRUE(game.StepUntil([] { return AutoPlayDone(); }, 120)) << choice;
        const bool buy = std::string(choice).rfind("career=buy", 0) == 0;
        // 30 and 250 are affordable from 300; 500 is not.
        EXPECT_EQ(CareerUpgradeProcessor::Rank(), buy ? 2 : 0) << choice;
        ASSERT_FALSE(run.lines.empty());
        EXPECT_EQ(run.lines[0].rfind("day 1 level 1: price 4.00", 0), 0u) << run.lines[0];
        DisableAutoPlay();
    }
}
