// The level's flow in a real level scene: the scene start, the start tap, the cash going into the drawer,
// the change handed back through the finger, the sale's end and the move to the next level.
#include "game/level/ApplicationManager.h"
#include "game/level/GameController.h"
#include "game/level/InputHandler.h"
#include "game/level/StoredDrawerHelper.h"
#include "game/money/CashRegister.h"
#include "game/money/CashRegisterSlot.h"
#include "game/money/CustomerPaymentArea.h"
#include "game/money/Money.h"
#include "game/ui/UIController.h"
#include "platform/base/KeyValueStore.h"
#include "platform/base/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "tests/support/Amount.h"
#include "tests/support/LevelSceneHarness.h"

#include <gtest/gtest.h>

using engine::Decimal;
using testing_support::LevelSceneHarness;
using testing_support::LevelsDocument;

namespace {

using testing_support::D;

std::string Level(const char* price, const char* payment) {
    return std::string(R"({"Product": 1, "Price": )") + price + R"(, "CashPayment": ")" + payment + "\"}";
}

// A sale of 10 paid with a 20, followed by a second level so the end moves to level 2 of day 1.
std::string TenForTwenty() {
    return LevelsDocument({Level("10", "1x20"), Level("4", "1x5")});
}

} // namespace

TEST(GameControllerTest, SceneStartPreparesTheLevelInOrderAndWaitsInLobby) {
    LevelSceneHarness game(TenForTwenty());
    engine::LogCapture log;
    game.Start();

    const std::string& text = log.Text();
    std::size_t at = 0;
    for (const char* line :
         {"Fetching configs..", "Creating map and customer..", "Initializing chest..", "Setting UI data..",
          "Checking for Barcode Scanner..", "Initializing upgrade button..", "Setting cash register data..",
          "Setting customer payment config", "Spawning extra people"}) {
        const std::size_t found = text.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << " missing or out of order";
        at = found;
    }
    GameController& controller = game.Controller();
    EXPECT_EQ(controller.GetGameState(), GameState::Lobby);
    EXPECT_FALSE(game.Input().Enabled());
    EXPECT_TRUE(controller.CanStartGame());
    EXPECT_EQ(game.PaymentArea().ChangeToBePaid(), D("10"));
    EXPECT_EQ(game.Drawer().GetProductPrice(), D("10"));
    EXPECT_EQ(game.Drawer().GetCustomerPayment(), D("20"));
}

TEST(GameControllerTest, StartTapCountsOnlyInLobby) {
    LevelSceneHarness game(TenForTwenty());
    game.Start();
    GameController& controller = game.Controller();
    std::vector<GameState> states;
    controller.OnGameStateChanged.AddListener([&](GameState s) { states.push_back(s); });

    controller.StartGame();
    controller.StartGame();
    EXPECT_EQ(states, std::vector<GameState>{GameState::WaitingCustomer});
    EXPECT_EQ(controller.GetGameState(), GameState::WaitingCustomer);
}

// Price 10 paid with 20: whatever way the change is given, the sale ends exactly when 10 went back.
struct ChangeCase {
    const char* name;
    std::vector<const char*> steps; // a value: give that piece; "back": tap the last piece given back
    std::vector<bool> refusedAt;    // per step: the customer refused it
};

class TenForTwentyTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(TenForTwentyTest, EndsWhenExactlyTenWentBack) {
    const ChangeCase& c = GetParam();
    LevelSceneHarness game(TenForTwenty());
    game.Start();
    game.PlayToChange();
    ASSERT_EQ(game.Drawer().GetCurrentRequiredChange(), D("10"));

    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        ASSERT_EQ(game.Controller().GetGameState(), GameState::RefundChange) << "step " << i;
        const std::size_t given = game.ChangeAtCustomer().size();
        if (std::string(c.steps[i]) == "back") {
            Money* last = game.ChangeAtCustomer().back();
            game.Tap(game.ScreenOf(last->GetTransform().Position()));
            game.StepSeconds(0.4f);
            EXPECT_EQ(game.ChangeAtCustomer().size(), given - 1) << "step " << i;
            continue;
        }
        game.GiveChange(D(c.steps[i]));
        const bool refused =
            game.ChangeAtCustomer().size() == given && game.Controller().GetGameState() != GameState::End;
        EXPECT_EQ(refused, c.refusedAt[i]) << "step " << i;
    }
    EXPECT_EQ(game.Controller().GetGameState(), GameState::End);
    EXPECT_EQ(game.Drawer().GetCurrentRequiredChange(), D("0"));
}

INSTANTIATE_TEST_SUITE_P(
    Change, TenForTwentyTest,
    ::testing::Values(ChangeCase{"TwentyRefusedThenTen", {"20", "10"}, {true, false}},
                      ChangeCase{"FiveAndFive", {"5", "5"}, {false, false}},
                      ChangeCase{"FiveTakenBackThenTen", {"5", "back", "10"}, {false, false, false}}),
    [](const ::testing::TestParamInfo<ChangeCase>& p) { return std::string(p.param.name); });

TEST(GameControllerTest, PaymentEqualToThePriceEndsWithoutChange) {
    LevelSceneHarness game(LevelsDocument({Level("5", "1x5"), Level("4", "1x5")}));
    game.Start();
    game.StartAndWaitForCash();
    double inserted = 0, refund = 0, end = 0;
    game.Controller().OnGameStateChanged.AddListener(
        [&](GameState s) { (s == GameState::RefundChange ? refund : end) = engine::Time::GameTime(); });
    Money& five = *game.PickableCash().front();
    game.Drag(game.ScreenOf(five.GetTransform().Position()),
              game.ScreenOf(game.Slot(D("5")).GetTransform().Position()));
    inserted = engine::Time::GameTime();
    ASSERT_TRUE(game.StepUntilState(GameState::End, 2));

    EXPECT_NEAR(refund - inserted, GameController::RefundStateDelay, 0.05);
    EXPECT_EQ(end, refund);
    EXPECT_FALSE(game.Input().Enabled());
}

TEST(GameControllerTest, OneCentOfChangeEndsTheSaleOnlyWhenTheCentIsGiven) {
    LevelSceneHarness game(LevelsDocument({Level("9.99", "1x10"), Level("4", "1x5")}));
    game.Start();
    game.PlayToChange();
    ASSERT_EQ(game.Drawer().GetCurrentRequiredChange(), D("0.01"));

    game.GiveChange(D("0.05"));
    EXPECT_EQ(game.Controller().GetGameState(), GameState::RefundChange);
    EXPECT_TRUE(game.PaymentArea().HadMistake());
    game.GiveChange(D("0.01"));
    EXPECT_EQ(game.Controller().GetGameState(), GameState::End);
    EXPECT_EQ(game.Controller().RemainingChange(), D("0"));
}

TEST(GameControllerTest, TapToPayWaitsForATapOnThePaymentArea) {
    LevelSceneHarness game(TenForTwenty(), {{"require_tap_cash", "true"}});
    game.Start();
    const engine::Vector2 area = game.ScreenOf(game.PaymentArea().GetTransform().Position());
    // In Lobby a tap on the area does nothing (the tap-to-play prompt lies elsewhere).
    game.PaymentArea().onClick();
    EXPECT_EQ(game.Controller().GetGameState(), GameState::Lobby);

    game.Controller().StartGame();
    ASSERT_TRUE(game.StepUntilState(GameState::GetPayment, 10));
    game.StepSeconds(5);
    EXPECT_EQ(game.Controller().GetGameState(), GameState::GetPayment);
    game.Tap(area);
    game.StepFrames(2);
    EXPECT_EQ(game.Controller().GetGameState(), GameState::InsertMoney);
    // A second tap changes nothing.
    game.Tap(area);
    EXPECT_EQ(game.Controller().GetGameState(), GameState::InsertMoney);
}

// The sale's end credits the revenue, saves the drawer and moves on: the next level of the day, or after
// the day's last level the first of the next day.
TEST(GameControllerTest, TheEndCreditsSavesTheDrawerAndMovesOn) {
    LevelSceneHarness game(LevelsDocument({Level("4", "1x5"), Level("3", "1x5")}));
    game.Start();
    std::vector<LevelCompletionInfo> completed;
    game.Controller().OnLevelCompleted.AddListener(
        [&](const LevelCompletionInfo& i) { completed.push_back(i); });
    game.PlayToChange();
    game.GiveChange(D("1"));
    ASSERT_EQ(game.Controller().GetGameState(), GameState::End);
    const int fivesInDrawer = game.Slot(D("5")).moneyCount;
    ASSERT_TRUE(game.PlayThroughLevelEnd());
    ASSERT_EQ(ApplicationManager::instance->GetLevel(), 2);

    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0].PriceOfItem, D("4"));
    EXPECT_EQ(completed[0].IncomeFromLevel, D("4"));
    EXPECT_EQ(ApplicationManager::CurrentMoney(), D("4"));
    auto& store = engine::KeyValueStore::Instance();
    EXPECT_EQ(store.GetInt(CashRegister::IsRegisterMoneySetKey, -1), 1);
    EXPECT_EQ(store.GetInt(StoredDrawerHelper::MoneyInRegisterKey(D("5")), -1), fivesInDrawer);
    EXPECT_EQ(store.GetInt(StoredDrawerHelper::MoneyInRegisterKey(D("1")), -1), 9);

    // The next level starts from the saved drawer; its end is the day's last, so day 2 follows.
    ASSERT_TRUE(game.StepUntilState(GameState::Lobby));
    EXPECT_EQ(game.Slot(D("5")).moneyCount, fivesInDrawer);
    game.PlayToChange();
    game.GiveChange(D("1"));
    game.GiveChange(D("1"));
    // The day's tips are given up, so only the sales count.
    AutoPlayChoices loseTips;
    loseTips.Set("tips", "lose");
    ASSERT_TRUE(game.PlayThroughLevelEnd(60, loseTips));
    ASSERT_EQ(ApplicationManager::instance->GetDay(), 2);
    EXPECT_EQ(ApplicationManager::instance->GetLevel(), 1);
    EXPECT_EQ(ApplicationManager::CurrentMoney(), D("7"));
}

// Thief levels used to be passed over; they are played now, from the lobby like every level.
TEST(GameControllerTest, AThiefLevelIsPlayedNotPassedOver) {
    const std::string thief =
        R"({"Product": 1, "Price": 0, "Theft": {"MoneyDemand": 0.5, "FingerPeriod": 2}})";
    LevelSceneHarness game(LevelsDocument({thief, Level("4", "1x5")}));
    engine::LogCapture log;
    game.Start();

    EXPECT_EQ(ApplicationManager::instance->GetLevel(), 1);
    EXPECT_EQ(game.Controller().GetLevelPlay(), LevelPlay::Thief);
    EXPECT_EQ(game.Controller().GetGameState(), GameState::Lobby);
    EXPECT_FALSE(log.Contains("is not playable in this build"));
    EXPECT_EQ(ApplicationManager::CurrentMoney(), D("0"));
}
