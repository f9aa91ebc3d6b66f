// The monkey in a real level scene: it touches through the real input, lets the automated player finish
// the levels, and catches money that appears or vanishes.
#include "game/level/AutoPlayer.h"
#include "game/level/GameController.h"
#include "game/level/MoneyLedger.h"
#include "game/level/Monkey.h"
#include "game/money/CashRegister.h"
#include "game/money/CashRegisterSlot.h"
#include "platform/engine/Random.h"
#include "platform/render/Input.h"
#include "tests/support/LevelSceneHarness.h"

#include <gtest/gtest.h>

using engine::Decimal;
using testing_support::LevelSceneHarness;
using testing_support::LevelsDocument;

namespace {

struct MonkeyRun {
    std::vector<std::string> lines;
    MonkeyOptions Options(int levels) {
        MonkeyOptions options;
        options.levels = levels;
        options.print = [this](std::string_view line) { lines.emplace_back(line); };
        return options;
    }
    ~MonkeyRun() {
        Monkey::Disable();
        engine::Random::SetRunSeed(std::nullopt);
    }
};

TEST(MonkeyTest, TouchesEverywhereAndStillFinishesTheLevelsWithoutAViolation) {
    MonkeyRun run;
    engine::Random::SetRunSeed(3);
    LevelSceneHarness game;
    Monkey::Enable(run.Options(4));
    game.Start();
    ASSERT_TRUE(game.StepUntil([] { return AutoPlayDone() || Monkey::Failed(); }, 600));
    EXPECT_FALSE(Monkey::Failed()) << Monkey::Violation();
    EXPECT_GT(Monkey::Touches(), 20);
    EXPECT_EQ(AutoPlayResults().size(), 4u);
}

// A scan needs the scanner held still on the tag for over a second: the monkey leaves a held finger alone,
// so barcode levels end as the others do.
TEST(MonkeyTest, LetsTheScannerBeHeldOnTheTagTillTheScanIsDone) {
    MonkeyRun run;
    engine::Random::SetRunSeed(5);
    const char* barcode = R"({"Product": 18, "Price": 9.99, "CashPayment": "1x10", "Barcode": true})";
    LevelSceneHarness game(LevelsDocument({barcode, barcode, barcode}));
    Monkey::Enable(run.Options(3));
    game.Start();
    ASSERT_TRUE(game.StepUntil([] { return AutoPlayDone() || Monkey::Failed(); }, 300));
    EXPECT_FALSE(Monkey::Failed()) << Monkey::Violation();
    EXPECT_EQ(AutoPlayResults().size(), 3u);
    EXPECT_GT(Monkey::Touches(), 10);
}

// One sale of 4 paid with a 5, a few frames into its lobby with the monkey watching.
class MonkeyOnOneSale : public ::testing::Test {
protected:
    void SetUp() override {
        Monkey::Enable(run.Options(1));
        game.Start();
        game.StepFrames(5);
    }
    MonkeyRun run;
    LevelSceneHarness game{LevelsDocument({R"({"Product": 1, "Price": 4, "CashPayment": "1x5"})"})};
};

TEST_F(MonkeyOnOneSale, MoneyThatAppearsInTheDrawerIsAViolationNamingItsFrame) {
    ASSERT_FALSE(Monkey::Failed()) << Monkey::Violation();
    game.Slot(Decimal(5)).moneyCount += 1;
    game.StepFrames(1);
    ASSERT_TRUE(Monkey::Failed());
    EXPECT_NE(Monkey::Violation().find("monkey: frame "), std::string::npos) << Monkey::Violation();
    EXPECT_NE(Monkey::Violation().find("money not conserved"), std::string::npos) << Monkey::Violation();
    EXPECT_TRUE(engine::Input::QuitRequested());
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.lines.front(), Monkey::Violation());
}

// A feature that brings money into the drawer on purpose credits it, and the books still add up.
TEST_F(MonkeyOnOneSale, CreditedMoneyIsNoViolation) {
    game.Slot(Decimal(10)).moneyCount += 2;
    MoneyLedger::Credit(Decimal(20));
    game.StepFrames(30);
    EXPECT_FALSE(Monkey::Failed()) << Monkey::Violation();
}

} // namespace
