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
#include "platform/engine/World.h"
#include "tests/support/LevelSceneHarness.h"

#include <gtest/gtest.h>

using engine::Decimal;
using testing_support::LevelSceneHarness;
using testing_support::LevelsDocument;

namespace {

Decimal D(const char* text) {
    return Decimal::Parse(text);
}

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
