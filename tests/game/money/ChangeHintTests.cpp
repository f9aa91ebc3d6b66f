// The money hints on a new player's first sales: the hand from each piece of the customer's cash to its
// compartment, then from the compartment of the largest piece of change still owed to the customer.
#include "game/level/GameController.h"
#include "game/money/CashRegister.h"
#include "game/money/CustomerPaymentArea.h"
#include "game/money/Money.h"
#include "game/money/TutorialCanvas.h"
#include "game/store/MapController.h"
#include "platform/base/KeyValueStore.h"
#include "platform/engine/Transform.h"
#include "tests/support/Amount.h"
#include "tests/support/LevelSceneHarness.h"

#include <gtest/gtest.h>

using engine::Decimal;
using engine::Vector2;
using testing_support::LevelSceneHarness;
using testing_support::LevelsDocument;

namespace {

using testing_support::D;

// How far the fingertip is off the way between two screen points.
float OffTheWay(Vector2 from, Vector2 to, Vector2 at) {
    return Vector2::Distance(from, at) + Vector2::Distance(at, to) - Vector2::Distance(from, to);
}

} // namespace

TEST(ChangeHintTest, TheHandPointsAtTheLargestPieceOfChangeStillOwed) {
    LevelSceneHarness game(LevelsDocument({R"({"Product": 1, "Price": 2.35, "CashPayment": "1x10"})"}));
    engine::KeyValueStore::Instance().SetInt("exhangeTutorial", 1);
    game.Start();
    game.StartAndWaitForCash();
    TutorialCanvas& tutorial = *game.Controller().tutorialCanvas;
    game.StepSeconds(1.3f);
    EXPECT_TRUE(tutorial.IsHandShown()) << "the cash hint";
    game.PutAllCashAway();
    ASSERT_TRUE(game.StepUntilState(GameState::RefundChange, 3));
    EXPECT_EQ(engine::KeyValueStore::Instance().GetInt("cashRegisterTutorial", 0), 1);
    game.StepSeconds(0.1f);

    const Vector2 customer = game.ScreenOf(game.PaymentArea().GetTransform().Position());
    for (const char* piece : {"5", "1", "1", "0.5", "0.1", "0.05"}) {
        ASSERT_TRUE(tutorial.IsHandShown()) << piece;
        const Vector2 from = tutorial.GetPositionForCashSlot(D(piece));
        EXPECT_LT(OffTheWay(from, customer, tutorial.HandScreenPosition()), 40.0f)
            << "from the " << piece << " " << from.x << "," << from.y << " hand "
            << tutorial.HandScreenPosition().x << "," << tutorial.HandScreenPosition().y << " customer "
            << customer.x << "," << customer.y;
        game.GiveChange(D(piece));
    }
    EXPECT_EQ(game.Controller().GetGameState(), GameState::End);
    EXPECT_EQ(engine::KeyValueStore::Instance().GetInt("giveBackTutorial", 0), 1);
}

TEST(ChangeHintTest, LargestChangeForAnAmount) {
    EXPECT_EQ(TutorialCanvas::CalculateLargestChangeFor(D("7.65")), D("5"));
    EXPECT_EQ(TutorialCanvas::CalculateLargestChangeFor(D("0.6")), D("0.5"));
    EXPECT_EQ(TutorialCanvas::CalculateLargestChangeFor(D("0.01")), D("0.01"));
    EXPECT_EQ(TutorialCanvas::CalculateLargestChangeFor(D("0.009")), D("0"));
    EXPECT_EQ(TutorialCanvas::CalculateLargestChangeFor(D("120")), D("50"));
}

// Two pieces of one value: when the one the hint started from goes in first, the hand starts from the
// other, still on the counter, not from inside the drawer.
TEST(ChangeHintTest, TheCashHintPointsAtAPieceStillOnTheCounter) {
    LevelSceneHarness game(LevelsDocument({R"({"Product": 1, "Price": 41, "CashPayment": "2x20,1x5"})"}));
    engine::KeyValueStore::Instance().SetInt("exhangeTutorial", 1);
    game.Start();
    game.StartAndWaitForCash();
    game.StepSeconds(1.3f);
    TutorialCanvas& tutorial = *game.Controller().tutorialCanvas;
    std::vector<Money*> twenties;
    for (const auto& ref : game.Map().CustomerPayment())
        if (ref && ref->value == Decimal(20))
            twenties.push_back(ref.Get());
    ASSERT_EQ(twenties.size(), 2u);
    // The first 20 laid out (the one the hint looks up first) slid aside on the counter, so a finger can
    // take it before the other.
    Money& first = *twenties[0];
    first.GetTransform().SetPosition(first.GetTransform().Position() + engine::Vector3{-0.3f, 0, 0});
    game.StepFrames(1);
    game.Drag(game.ScreenOf(first.GetTransform().Position()),
              game.ScreenOf(game.Slot(Decimal(20)).GetTransform().Position()));
    game.StepFrames(2);
    ASSERT_TRUE(first.GetTransform().IsChildOf(game.Drawer().GetTransform()));
    const Vector2 other =
        game.ScreenOf(twenties[1]->GetTransform().Position() + engine::Vector3{0.01f, 0, 0});
    EXPECT_LT(Vector2::Distance(tutorial.HandScreenPosition(), other), 3.0f);
}
