// The automated player's "keys=take|leave": it presses the key's compartment during the change, or leaves
// the key lying.
#include "game/level/AutoPlayer.h"
#include "game/progression/ChestHelper.h"
#include "platform/base/KeyValueStore.h"
#include "tests/support/LevelSceneHarness.h"

#include <gtest/gtest.h>

using testing_support::LevelSceneHarness;
using testing_support::LevelsDocument;

// Plays one level whose change includes a key, once per choice, and reads the stored key count: 0
// when it is left, 1 when it is taken.
TEST(AutoPlayChestsTest, TheKeyIsTakenOrLeftAsChosen) {
    for (auto [choices, keys] : {std::pair{"keys=leave", 0}, std::pair{"keys=take", 1}}) {
        LevelSceneHarness game(
            LevelsDocument({R"({"Product": 1, "Price": 10, "CashPayment": "1x20", "Key": 50})"}));
        AutoPlayOptions options;
        options.levels = 1;
        options.print = [](std::string_view) {};
        std::string error;
        options.choices = *AutoPlayChoices::Parse(choices, error);
        // Enabled before the game starts, so the player is in place from the first frame.
        EnableAutoPlay(options);
        game.Start();
        ASSERT_TRUE(game.StepUntil([] { return AutoPlayDone(); }, 120)) << choices;
        EXPECT_EQ(engine::KeyValueStore::Instance().GetInt(ChestHelper::KeyCountKey, 0), keys) << choices;
        // Switched off before the next round builds its own harness and options.
        DisableAutoPlay();
    }
}
