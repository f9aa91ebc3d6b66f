// A level's income, its drawer and the progress past it are saved together: a game that dies during the end
// screens starts at the next level and never credits the level twice.
#include "game/level/ApplicationManager.h"
#include "game/level/AutoPlayChoices.h"
#include "game/level/AutoPlayPanels.h"
#include "game/level/GameController.h"
#include "game/money/CashRegisterSlot.h"
#include "platform/base/KeyValueStore.h"
#include "tests/support/LevelSceneHarness.h"

#include <gtest/gtest.h>

using engine::Decimal;
using engine::KeyValueStore;
using testing_support::LevelSceneHarness;
using testing_support::LevelsDocument;

namespace {

TEST(LevelEndProgressTest, TheCreditedIncomeIsSavedWithTheNextDayWhileTheEndScreensShow) {
    LevelSceneHarness game(LevelsDocument({R"({"Product": 1, "Price": 4, "CashPayment": "1x5"})"}));
    game.Start();
    game.PlayToChange();
    game.GiveChange(Decimal(1));
    // Through the level-complete panel until the income is credited.
    const AutoPlayChoices choices;
    for (int frame = 0; frame < 3600 && ApplicationManager::CurrentMoney() <= Decimal::Zero(); ++frame) {
        if (auto tap = FindLevelEndTap(game.Ui(), choices))
            game.Tap(tap->point);
        else
            game.StepFrames(1);
    }
    ASSERT_GT(ApplicationManager::CurrentMoney(), Decimal::Zero());
    // Still on the level's end screens (day 1 in memory), and the store is already at day 2, level 1.
    EXPECT_EQ(ApplicationManager::instance->GetDay(), 1);
    EXPECT_EQ(KeyValueStore::Instance().GetInt("dayv3", 1), 2);
    EXPECT_EQ(KeyValueStore::Instance().GetInt("levelv3", 1), 1);
    EXPECT_EQ(KeyValueStore::Instance().GetInt("IsRegisterMoneySet", -1), 1);
    EXPECT_EQ(KeyValueStore::Instance().GetInt("MoneyInRegister_5", 0), game.Slot(Decimal(5)).moneyCount);
}

} // namespace
