// The finger on the counter and the drawer in a real level scene: drops into the right and the wrong
// compartment, automatic placement, handing change over and taking it back, exchanges and their rules, and
// the idle events' timing.
#include "game/level/GameController.h"
#include "game/level/InputHandler.h"
#include "game/money/CashRegister.h"
#include "game/money/CashRegisterSlot.h"
#include "game/money/CustomerPaymentArea.h"
#include "game/money/Money.h"
#include "platform/engine/Time.h"
#include "platform/render/Input.h"
#include "platform/render/Screen.h"
#include "tests/support/Amount.h"
#include "tests/support/LevelSceneHarness.h"

#include <gtest/gtest.h>

using engine::Decimal;
using testing_support::LevelSceneHarness;
using testing_support::LevelsDocument;

namespace {

using testing_support::D;

// One 5 for a price of 3: two of change. The drawer holds `ones` ones and ten of everything else.
std::string FiveForThree(int ones = 10) {
    const std::string cash =
        R"({"Cent1": 10, "Cent5": 10, "Cent10": 10, "Cent25": 10, "Cent50": 10, "Dollar1": )" +
        std::to_string(ones) + R"(, "Dollar5": 10, "Dollar10": 10, "Dollar20": 10, "Dollar50": 10})";
    return LevelsDocument({R"({"Product": 1, "Price": 3, "CashPayment": "1x5"})",
                           R"({"Product": 2, "Price": 4, "CashPayment": "1x5"})"},
                          cash);
}

engine::Vector3 Position(const engine::Component& c) {
    return c.GetTransform().Position();
}

} // namespace

// [SECTION] Putting the customer's cash away

struct DropCase {
    const char* name;
    const char* autoSlot;
    // Where the piece is released: its own compartment, another compartment, or the bare counter.
    enum class Over { OwnSlot, OtherSlot, Counter } over;
    bool goesIn;
};

class CashDropTest : public ::testing::TestWithParam<DropCase> {};

TEST_P(CashDropTest, DropDecidesWhereThePieceGoes) {
    const DropCase& c = GetParam();
    LevelSceneHarness game(FiveForThree(), {{"auto_slot", c.autoSlot}});
    game.Start();
    game.StartAndWaitForCash();
    Money& five = *game.PickableCash().front();
    const engine::Vector3 lay = Position(five);
    const int before = game.Slot(D("5")).moneyCount;

    engine::Vector2 to = game.ScreenOf(Position(game.Slot(D("5"))));
    if (c.over == DropCase::Over::OtherSlot)
        to = game.ScreenOf(Position(game.Slot(D("10"))));
    if (c.over == DropCase::Over::Counter)
        to = game.ScreenOf(game.PaymentArea().GetTransform().Position());
    game.Drag(game.ScreenOf(lay), to);
    game.StepSeconds(0.6f);

    EXPECT_EQ(game.Slot(D("5")).moneyCount, before + (c.goesIn ? 1 : 0));
    EXPECT_EQ(game.Slot(D("10")).moneyCount, 10);
    if (!c.goesIn) {
        // Back where it was picked up, and pickable again.
        EXPECT_LT(engine::Vector3::Distance(Position(five), lay), 0.001f);
        EXPECT_TRUE(five.IsColliderEnabled());
    }
    EXPECT_EQ(game.Drawer().HadMistake(), c.over == DropCase::Over::OtherSlot);
    EXPECT_EQ(game.Controller().GetGameState(), GameState::InsertMoney);
    if (c.goesIn) {
        EXPECT_TRUE(game.StepUntilState(GameState::RefundChange, 2));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Drops, CashDropTest,
    ::testing::Values(DropCase{"OwnSlot", "true", DropCase::Over::OwnSlot, true},
                      DropCase{"OtherSlotRefused", "true", DropCase::Over::OtherSlot, false},
                      DropCase{"CounterAutoPlaced", "true", DropCase::Over::Counter, true},
                      DropCase{"CounterWithoutAutoSlotGoesBack", "false", DropCase::Over::Counter, false},
                      DropCase{"OtherSlotWithoutAutoSlotRefused", "false", DropCase::Over::OtherSlot, false}),
    [](const ::testing::TestParamInfo<DropCase>& p) { return std::string(p.param.name); });

// [SECTION] Giving change

TEST(InputHandlerTest, APiecePulledOutAndReleasedWithoutMovingForwardGoesBack) {
    LevelSceneHarness game(FiveForThree());
    game.Start();
    game.PlayToChange();
    const engine::Vector2 slot = game.ScreenOf(Position(game.Slot(D("1"))));

    game.Tap(slot);
    game.StepSeconds(0.5f);
    EXPECT_EQ(game.Slot(D("1")).moneyCount, 10);
    EXPECT_TRUE(game.ChangeAtCustomer().empty());

    // A few pixels up the screen is a little toward the customer: the piece is handed over.
    game.Drag(slot, {slot.x, slot.y + 12}, 2);
    game.StepSeconds(0.5f);
    EXPECT_EQ(game.Slot(D("1")).moneyCount, 9);
    ASSERT_EQ(game.ChangeAtCustomer().size(), 1u);
    EXPECT_EQ(game.ChangeAtCustomer().front()->GetSceneObject().Layer(), InputHandler::ChangeLayer);
    EXPECT_EQ(game.Drawer().GetCurrentRequiredChange(), D("1"));
}

TEST(InputHandlerTest, TappingChangeAtTheCustomerTakesItBackOnce) {
    LevelSceneHarness game(FiveForThree());
    game.Start();
    game.PlayToChange();
    game.GiveChange(D("1"));
    ASSERT_EQ(game.ChangeAtCustomer().size(), 1u);
    Money& given = *game.ChangeAtCustomer().front();
    const engine::Vector2 at = game.ScreenOf(Position(given));

    game.Tap(at);
    game.Tap(at); // a second quick tap must not take it back twice
    game.StepSeconds(0.5f);

    EXPECT_TRUE(game.ChangeAtCustomer().empty());
    EXPECT_EQ(game.PaymentArea().ChangeToBePaid(), D("2"));
    EXPECT_EQ(game.Drawer().GetCurrentRequiredChange(), D("2"));
    EXPECT_EQ(game.Slot(D("1")).moneyCount, 10);
    // The customer expects it again: giving two ones ends the sale.
    game.GiveChange(D("1"));
    game.GiveChange(D("1"));
    EXPECT_EQ(game.Controller().GetGameState(), GameState::End);
}

// [SECTION] Exchanges

struct ExchangeCase {
    const char* name;
    int ones;
    const char* from;
    const char* to;
    // The tutorial's forced exchange, or none.
    const char* forcedFrom;
    const char* forcedTo;
    bool exchanges;
};

class ExchangeTest : public ::testing::TestWithParam<ExchangeCase> {};

TEST_P(ExchangeTest, DropOnAnotherCompartment) {
    const ExchangeCase& c = GetParam();
    LevelSceneHarness game(FiveForThree(c.ones));
    game.Start();
    game.PlayToChange();
    if (c.forcedFrom)
        game.Input().EnableMoneyExchangeTutorial(D(c.forcedFrom), D(c.forcedTo));
    const Decimal from = D(c.from), to = D(c.to);
    const int fromBefore = game.Slot(from).moneyCount, toBefore = game.Slot(to).moneyCount;

    game.DragBetweenSlots(from, to);
    game.StepSeconds(0.5f);

    if (!c.exchanges) {
        EXPECT_EQ(game.Slot(from).moneyCount, fromBefore);
        EXPECT_EQ(game.Slot(to).moneyCount, toBefore);
        return;
    }
    if (from > to) {
        EXPECT_EQ(game.Slot(from).moneyCount, fromBefore - 1);
        EXPECT_EQ(game.Slot(to).moneyCount, toBefore + (from / to).ToInt32());
    } else {
        EXPECT_EQ(game.Slot(from).moneyCount, fromBefore - (to / from).ToInt32());
        EXPECT_EQ(game.Slot(to).moneyCount, toBefore + 1);
    }
    // An exchange hands nothing to the customer.
    EXPECT_EQ(game.Drawer().GetCurrentRequiredChange(), D("2"));
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ExchangeTest,
    ::testing::Values(ExchangeCase{"FiveBrokenIntoOnes", 10, "5", "1", nullptr, nullptr, true},
                      // The 1 dragged out is still counted: exactly five ones are enough.
                      ExchangeCase{"FiveOnesMakeAFive", 5, "1", "5", nullptr, nullptr, true},
                      ExchangeCase{"FourOnesDoNot", 4, "1", "5", nullptr, nullptr, false},
                      ExchangeCase{"TutorialAllowsItsOwnExchange", 10, "5", "1", "5", "1", true},
                      ExchangeCase{"TutorialForbidsAnyOther", 10, "10", "5", "5", "1", false}),
    [](const ::testing::TestParamInfo<ExchangeCase>& p) { return std::string(p.param.name); });

// [SECTION] Idle events

TEST(InputHandlerTest, IdleEventsComeAfterTheTimeoutAndAtMostEveryTenSeconds) {
    LevelSceneHarness game(FiveForThree());
    game.Start();
    game.PlayToChange();
    InputHandler& input = game.Input();
    std::vector<double> idle;
    int actions = 0;
    input.onPlayerDidNothingForSomeTime.AddListener([&] { idle.push_back(engine::Time::GameTime()); });
    input.onPlayerTakeActionAfterAWhile.AddListener([&] { ++actions; });
    const engine::Vector2 nothingThere{20, 20};
    game.Tap(nothingThere);
    const double lastTouch = engine::Time::GameTime();

    game.StepSeconds(2.9f);
    EXPECT_TRUE(idle.empty());
    game.StepSeconds(0.2f);
    ASSERT_EQ(idle.size(), 1u);
    EXPECT_NEAR(idle[0] - lastTouch, 3.0, 0.05);

    // Left alone, the next one waits for the ten seconds.
    game.StepSeconds(9.8f);
    EXPECT_EQ(idle.size(), 1u);
    game.StepSeconds(0.3f);
    ASSERT_EQ(idle.size(), 2u);
    EXPECT_NEAR(idle[1] - idle[0], 10.0, 0.05);

    // The first touch after it is reported, once; the timeout then counts from the last touch.
    game.StepSeconds(1.0f);
    game.Tap(nothingThere);
    game.Tap(nothingThere);
    const double touched = engine::Time::GameTime();
    EXPECT_EQ(actions, 1);
    game.StepSeconds(3.1f);
    ASSERT_EQ(idle.size(), 3u);
    EXPECT_NEAR(idle[2] - touched, 3.0, 0.05);
    EXPECT_EQ(actions, 1);
}

TEST(InputHandlerTest, SwitchedOffTheIdleTimersStandStill) {
    LevelSceneHarness game(FiveForThree());
    game.Start();
    int idle = 0;
    game.Input().onPlayerDidNothingForSomeTime.AddListener([&] { ++idle; });
    // Lobby: the controller keeps the input off.
    game.StepSeconds(6.0f);
    EXPECT_EQ(idle, 0);
}

// [SECTION] The piece under the finger

// A held piece follows the finger: after a 300 px drag (of 1080) its screen point is within 3 % of the
// screen's width of the finger, while cash goes into the drawer and while change comes out of it.
TEST(InputHandlerTest, HeldPieceStaysUnderTheFingerWhileDragging) {
    struct Case {
        const char* what;
        bool change;
        engine::Vector2 way; // the finger's movement in pixels
    };
    const Case cases[] = {
        {"cash, up the screen", false, {0, 300}},
        {"cash, sideways", false, {-300, 0}},
        {"change, down the screen", true, {0, -300}},
        {"change, across", true, {212, -212}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelSceneHarness game(FiveForThree());
        game.Start();
        engine::Vector2 from;
        if (c.change) {
            game.PlayToChange();
            from = game.ScreenOf(Position(game.Slot(D("1"))));
        } else {
            game.StartAndWaitForCash();
            from = game.ScreenOf(Position(*game.PickableCash().front()));
        }
        engine::Input::InjectPress(from);
        game.StepFrames(1);
        const engine::Vector2 to = from + c.way;
        constexpr int steps = 12;
        for (int i = 1; i <= steps; ++i) {
            engine::Input::InjectMove(engine::Vector2::Lerp(from, to, static_cast<float>(i) / steps));
            game.StepFrames(1);
        }
        const Money* held = game.Input().MovingMoney();
        ASSERT_NE(held, nullptr);
        const engine::Vector2 at = game.ScreenOf(Position(*held));
        EXPECT_LT(engine::Vector2::Distance(at, to), 0.03f * static_cast<float>(engine::Screen::Width()))
            << "piece at " << at.x << ", " << at.y << "; finger at " << to.x << ", " << to.y;
        engine::Input::InjectRelease(to);
        game.StepFrames(1);
    }
}
