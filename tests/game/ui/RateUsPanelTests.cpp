// The rate-us prompt end to end in a real level scene: the level flow opens the panel when the prompt is
// due, and the rate button sends the player to the store page and closes it.
#include "game/level/GameController.h"
#include "game/ui/FadeInOutBehaviour.h"
#include "game/ui/RateUsPanel.h"
#include "game/ui/RateUsWrapper.h"
#include "game/ui/UIController.h"
#include "platform/base/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/DeviceInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiRect.h"
#include "tests/support/LevelSceneHarness.h"
#include "tests/support/UiPoints.h"

#include <gtest/gtest.h>

using testing_support::LevelSceneHarness;
using testing_support::LevelsDocument;
using testing_support::ScreenCentreOf;

namespace {

TEST(RateUsPanelTest, TheDuePromptOpensThePanelAndRatingOpensTheStorePage) {
    LevelSceneHarness game(LevelsDocument({R"({"Product": 1, "Price": 10, "CashPayment": "1x20"})"}),
                           {{"is_rate_us_enabled", "true"}, {"rate_us_after_level", "1"}});
    game.Start();
    RateUsPanel& panel = *game.Ui().rateUsPanel;
    ASSERT_TRUE(game.Controller().rateUsWrapper);

    engine::LogCapture log;
    EXPECT_TRUE(game.Controller().rateUsWrapper->TryShowingRateUsBox(1));
    EXPECT_TRUE(log.Contains("Showing Android rate us..."));
    EXPECT_TRUE(panel.IsShown());
    EXPECT_EQ(panel.title->text, "Enjoying the game? Tell us what you think!");
    game.StepSeconds(FadeInOutBehaviour::FadeDuration + 0.05f);

    game.Tap(ScreenCentreOf(*panel.rateButton));
    EXPECT_TRUE(log.Contains(RateUsPanel::StorePageLine(engine::DeviceInfo::ApplicationIdentifier())));
    EXPECT_FALSE(panel.IsShown());
    game.StepSeconds(FadeInOutBehaviour::FadeDuration + 0.05f);
    EXPECT_FALSE(panel.GetSceneObject().ActiveSelf());
    EXPECT_EQ(game.Controller().GetGameState(), GameState::Lobby);
}

} // namespace
