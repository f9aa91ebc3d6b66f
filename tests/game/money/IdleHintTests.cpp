// The idle hint while giving change: after a pause, a hand from a larger compartment to the one the change
// needs when the drawer holds none of it; the next touch takes it away.
#include "game/level/GameController.h"
#include "game/money/CashRegister.h"
#include "game/money/CashRegisterSlot.h"
#include "game/money/TutorialCanvas.h"
#include "platform/base/KeyValueStore.h"
#include "platform/render/Input.h"
#include "tests/support/LevelSceneHarness.h"

#include <gtest/gtest.h>

using engine::Decimal;
using testing_support::LevelSceneHarness;
using testing_support::LevelsDocument;

namespace {

// Change of 1 owed with no ones and no coins in the drawer, but fives.
const char* kNoOnes = R"({"Cent1": 0, "Cent5": 0, "Cent10": 0, "Cent25": 0, "Cent50": 0,
                          "Dollar1": 0, "Dollar5": 3, "Dollar10": 0, "Dollar20": 0, "Dollar50": 0})";

struct IdleCase {
    const char* name;
    int level; // the level of the day to play (cumulative, one day)
    const char* initialCash;
    bool hinted;
};

class IdleHintTest : public ::testing::TestWithParam<IdleCase> {};

TEST_P(IdleHintTest, ShowsOnlyFromTheThirdLevelWhenThePieceIsMissing) {
    const IdleCase& c = GetParam();
    const std::string sale = R"({"Product": 1, "Price": 4, "CashPayment": "1x5"})";
    LevelSceneHarness game(LevelsDocument({sale, sale, sale, sale}, c.initialCash));
    auto& store = engine::KeyValueStore::Instance();
    store.SetInt("levelv3", c.level);
    // The exchange lesson is behind the player.
    store.SetInt("exhangeTutorial", 1);
    game.Start();
    game.PlayToChange();
    TutorialCanvas& tutorial = *game.Controller().tutorialCanvas;
    tutorial.Hide();
    game.StepSeconds(3.5f);
    ASSERT_EQ(tutorial.IsHandShown(), c.hinted);
    if (!c.hinted)
        return;
    EXPECT_EQ(game.Controller().IdleHint()->from, Decimal(5));
    EXPECT_EQ(game.Controller().IdleHint()->to, Decimal(1));
    // The hand travels from the 5 compartment to the 1 compartment.
    const engine::Vector2 five = tutorial.GetPositionForCashSlot(Decimal(5));
    const engine::Vector2 one = tutorial.GetPositionForCashSlot(Decimal(1));
    const engine::Vector2 hand = tutorial.HandScreenPosition();
    const float along = engine::Vector2::Distance(five, hand) + engine::Vector2::Distance(hand, one);
    EXPECT_LT(along - engine::Vector2::Distance(five, one), 2.0f) << "on the way from the 5s to the 1s";
    // A touch takes it away.
    engine::Input::InjectPress({10, 900});
    game.StepFrames(2);
    engine::Input::InjectRelease({10, 900});
    game.StepFrames(2);
    EXPECT_FALSE(tutorial.IsHandShown());
}

INSTANTIATE_TEST_SUITE_P(Cases, IdleHintTest,
                         ::testing::Values(IdleCase{"ThirdLevel", 3, kNoOnes, true},
                                           IdleCase{"SecondLevel", 2, kNoOnes, false},
                                           IdleCase{"PieceInTheDrawer", 3, "", false}),
                         [](const ::testing::TestParamInfo<IdleCase>& p) {
                             return std::string(p.param.name);
                         });

} // namespace
