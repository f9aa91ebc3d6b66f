// The level counts the chest keys the drawer reports: saved across levels, never above three.
#include "game/level/GameController.h"
#include "game/progression/ChestHelper.h"
#include "platform/base/KeyValueStore.h"
#include "tests/support/LevelSceneHarness.h"

#include <gtest/gtest.h>

using testing_support::LevelSceneHarness;
using testing_support::LevelsDocument;

namespace {

TEST(GameControllerChestKeys, CollectedKeysAreSavedAndStopAtThree) {
    LevelSceneHarness game(LevelsDocument({R"({"Product": 1, "Price": 10, "CashPayment": "1x20"})"}));
    game.Start();
    auto saved = [] { return engine::KeyValueStore::Instance().GetInt(ChestHelper::KeyCountKey, -1); };
    for (int expected : {1, 2, 3, 3}) {
        game.Controller().OnKeyCollected();
        EXPECT_EQ(saved(), expected);
    }
}

} // namespace
