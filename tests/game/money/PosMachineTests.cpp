// The card terminal in a real level scene: the price keyed in cents through the finger on the keypad, wrong
// keys refused, the confirm key ending the sale, and the keypad hint.
#include "game/level/GameController.h"
#include "game/money/PosMachine.h"
#include "game/money/TutorialCanvas.h"
#include "game/store/MapController.h"
#include "platform/base/KeyValueStore.h"
#include "tests/support/LevelSceneHarness.h"

#include <gtest/gtest.h>

using testing_support::LevelSceneHarness;
using testing_support::LevelsDocument;

namespace {

// The price is pasted without quotes, so it has to be text that is also a valid JSON number, such
// as 12.35.
std::string CardLevel(const char* price) {
    return std::string(R"({"Product": 24, "Card": true, "Price": )") + price + "}";
}

// Plays up to the keypad: start, walk-in, the terminal in place with the card in it.
PosMachine& ToTheKeypad(LevelSceneHarness& game) {
    game.TapToStart();
    // Throws instead of using ASSERT, because gtest's fatal assertions work only in functions
    // returning void and this one returns a reference. The exception fails the test before a
    // keypad that never appeared is used.
    if (!game.StepUntilState(GameState::InsertMoney, 10))
        throw std::runtime_error("the card sale never reached the keypad");
    game.StepSeconds(0.6f);
    return *game.Controller().posMachine;
}

// Projects the button's world position to the screen and taps there, so the press takes the same
// path as a player's finger. The value is a digit or ConfirmValue.
void Press(LevelSceneHarness& game, PosMachine& terminal, int value) {
    game.Tap(game.ScreenOf(terminal.Button(value)->GetTransform().Position()));
}

} // namespace

TEST(PosMachineTest, TheDigitsInCentsThenConfirmPay) {
    LevelSceneHarness game(LevelsDocument({CardLevel("12.35")}));
    game.Start();
    EXPECT_EQ(game.Controller().GetLevelPlay(), LevelPlay::CardSale);
    PosMachine& terminal = ToTheKeypad(game);
    // 12.35 is 1235 cents, keyed from the highest digit down.
    EXPECT_EQ(terminal.RequiredDigits(), (std::vector<int>{1, 2, 3, 5}));
    EXPECT_EQ(terminal.prefix->text, "TOTAL");
    EXPECT_EQ(terminal.moneyText->text, "$0.00");
    TutorialCanvas& tutorial = *game.Controller().tutorialCanvas;
    ASSERT_TRUE(tutorial.IsHandShown()) << "the keypad hint on the first card sale";

    // An early confirm is a wrong key; the expected key stays.
    Press(game, terminal, PosMachineButton::ConfirmValue);
    // The mistake flag stays set for the whole sale: the four correct digits below do not clear
    // it, and the confirm still reports it.
    EXPECT_TRUE(terminal.HadMistake());
    EXPECT_EQ(terminal.RequiredInput(), 1);
    // After the 5 the required input is the confirm key, so the last pass checks that the hand has
    // moved on to that button.
    for (int digit : {1, 2, 3, 5}) {
        Press(game, terminal, digit);
        // The hand moves on to the next key (to the right of it).
        const engine::Vector2 next =
            game.ScreenOf(terminal.Button(terminal.RequiredInput())->GetTransform().Position());
        EXPECT_LT(engine::Vector2::Distance(tutorial.HandScreenPosition(), next), 120.0f) << digit;
    }
    EXPECT_EQ(terminal.moneyText->text, "$12.35");
    EXPECT_EQ(terminal.RequiredInput(), PosMachineButton::ConfirmValue);
    // Starts false, so a true value afterwards proves both that the event fired and that it
    // carried the early mistake.
    bool reportedMistake = false;
    terminal.onPaymentComplete.AddListener([&](bool hadMistake) { reportedMistake = hadMistake; });
    Press(game, terminal, PosMachineButton::ConfirmValue);
    EXPECT_TRUE(terminal.IsCompleted());
    EXPECT_TRUE(reportedMistake);
    EXPECT_TRUE(game.Controller().HadMisplacedMoney());
    EXPECT_FALSE(tutorial.IsHandShown());
    EXPECT_EQ(game.Controller().GetGameState(), GameState::End);
    // Finishing the sale stores 1 under this key. The digits test below writes the same value
    // beforehand to play without the hint.
    EXPECT_EQ(engine::KeyValueStore::Instance().GetInt("posMachinev2", 0), 1);

    // Keys after the confirm change nothing.
    terminal.OnPress(*terminal.Button(7), 7);
    EXPECT_EQ(terminal.moneyText->text, "$12.35");
    EXPECT_EQ(terminal.WrongKeyCount(), 1);
}

// One price with the keys it needs. shown[i] is the display after digits[i], so both lists must
// have the same length.
struct DigitsCase {
    const char* price;
    std::vector<int> digits;
    std::vector<std::string> shown;
};

class PosMachineDigitsTest : public ::testing::TestWithParam<DigitsCase> {};

TEST_P(PosMachineDigitsTest, ThePriceIsKeyedInCents) {
    const DigitsCase& c = GetParam();
    LevelSceneHarness game(LevelsDocument({CardLevel(c.price)}));
    // Has to be set before Start, so that the scene begins with the keypad hint already marked as
    // seen.
    engine::KeyValueStore::Instance().SetInt("posMachinev2", 1);
    game.Start();
    PosMachine& terminal = ToTheKeypad(game);
    EXPECT_FALSE(game.Controller().tutorialCanvas->IsHandShown());
    // Fatal, because the presses below follow this list and would say nothing if the terminal
    // expected other keys.
    ASSERT_EQ(terminal.RequiredDigits(), c.digits);
    for (std::size_t i = 0; i < c.digits.size(); ++i) {
        Press(game, terminal, c.digits[i]);
        // Digits enter from the right: for a price of 5 the keys 5, 0, 0 show $0.05, $0.50 and
        // $5.00. Leading zeros are not keyed, so 0.05 needs the single key 5.
        EXPECT_EQ(terminal.moneyText->text, c.shown[i]);
    }
    Press(game, terminal, PosMachineButton::ConfirmValue);
    EXPECT_FALSE(terminal.HadMistake());
    EXPECT_FALSE(game.Controller().HadMisplacedMoney());
    ASSERT_TRUE(game.StepUntil([&] { return !terminal.GetSceneObject().ActiveSelf(); }, 5))
        << "the terminal leaves";
}

INSTANTIATE_TEST_SUITE_P(Prices, PosMachineDigitsTest,
                         ::testing::Values(DigitsCase{"5", {5, 0, 0}, {"$0.05", "$0.50", "$5.00"}},
                                           DigitsCase{"0.05", {5}, {"$0.05"}},
                                           DigitsCase{"0.99", {9, 9}, {"$0.09", "$0.99"}}),
                         [](const ::testing::TestParamInfo<DigitsCase>& p) {
                             // gtest allows only letters, digits and underscores in a parameter
                             // name, so 0.99 becomes Price0_99.
                             std::string name = p.param.price;
                             for (char& ch : name)
                                 if (ch == '.')
                                     ch = '_';
                             return "Price" + name;
                         });

TEST(PosMachineTest, ACardLevelListingCashLaysNoneOut) {
    LevelSceneHarness game(
        LevelsDocument({R"({"Product": 24, "Card": true, "Price": 10, "CashPayment": "1x20"})"}));
    game.Start();
    // Throws if the sale does not reach the keypad, so getting past this line already shows that
    // the level played as a card sale despite its CashPayment.
    ToTheKeypad(game);
    EXPECT_TRUE(game.Map().CustomerPayment().empty());
    EXPECT_NE(game.Map().CreditCard(), nullptr);
}
