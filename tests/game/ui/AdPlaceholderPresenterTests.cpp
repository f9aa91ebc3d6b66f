// The house adverts' screens in a real level scene: the ad manager hands them to the presenter, the
// countdowns run, and the close button answers the finger.
#include "game/level/GameController.h"
#include "game/ui/AdPlaceholderPresenter.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/services/AdManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiRect.h"
#include "tests/support/LevelSceneHarness.h"
#include "tests/support/UiPoints.h"

#include <gtest/gtest.h>
#include <optional>

using testing_support::LevelSceneHarness;
using testing_support::LevelsDocument;

namespace {

// Shows the placeholder adverts over a real level scene and follows them from the ad manager's
// call to the answer it gives. The manager passes a request to the presenter, which shows its
// screen, runs the countdown and reports back through the manager's events. The fixture records
// those events in dismissed and result. An interstitial holds back its close button until the
// countdown ends, while a rewarded video can be closed at once at the cost of the reward.
class AdPlaceholderPresenterTest : public ::testing::Test {
protected:
    AdPlaceholderPresenterTest()
        : game(LevelsDocument({R"({"Product": 1, "Price": 10, "CashPayment": "1x20"})"})) {
        // The manager is shared by the whole program, so it is reset before the game starts. The
        // presenter is looked up after the start, when its scene exists, and the listeners are
        // added to the manager that the game then uses.
        engine::AdManager::Reset();
        game.Start();
        presenter = engine::World::Get().FindObjectOfType<AdPlaceholderPresenter>();
        engine::AdManager& ads = engine::AdManager::Instance();
        ads.onInterstitialDismissed.AddListener([this] { ++dismissed; });
        ads.onRewardedResult.AddListener([this](engine::RewardedResult r) { result = r; });
    }
    // Runs before the fields are destroyed, while the listeners that captured this fixture still
    // have something to write to.
    ~AdPlaceholderPresenterTest() override { engine::AdManager::Reset(); }

    void TapClose() { game.Tap(testing_support::ScreenCentreOf(*presenter->closeButton)); }
    // Unlike ActiveSelf, this also takes the parents into account, so the button does not count as
    // shown while the screen around it is off.
    bool CloseShown() const { return presenter->closeButton->GetSceneObject().ActiveInHierarchy(); }
    bool ScreenShown() const { return presenter->screen->ActiveSelf(); }

    LevelSceneHarness game;
    AdPlaceholderPresenter* presenter = nullptr;
    int dismissed = 0;
    // Empty until a rewarded video reports, which tells no answer apart from a skipped video.
    std::optional<engine::RewardedResult> result;
};

TEST_F(AdPlaceholderPresenterTest, TheInterstitialCountsDownThenOffersItsCloseButton) {
    ASSERT_NE(presenter, nullptr);
    ASSERT_FALSE(ScreenShown());
    engine::AdManager::Instance().ShowInterstitial();
    game.StepFrames(2);
    ASSERT_TRUE(ScreenShown());
    EXPECT_EQ(presenter->countdown->text, "3");
    EXPECT_FALSE(CloseShown());

    // Stops just short of the end of the countdown; the 0.3 seconds further down carry it past the
    // end.
    game.StepSeconds(AdPlaceholderPresenter::InterstitialSeconds - 0.2f);
    EXPECT_FALSE(CloseShown());
    // The screen covers the game: a tap on it does not start the level.
    game.Tap({540, 960});
    EXPECT_EQ(game.Controller().GetGameState(), GameState::Lobby);

    game.StepSeconds(0.3f);
    ASSERT_TRUE(CloseShown());
    // The end of the countdown makes the advert closable but does not dismiss it; the count rises
    // after the tap.
    EXPECT_EQ(dismissed, 0);
    TapClose();
    game.StepFrames(2);
    EXPECT_FALSE(ScreenShown());
    EXPECT_EQ(dismissed, 1);
}

TEST_F(AdPlaceholderPresenterTest, TheInterstitialClosesByItselfWhenLeftAlone) {
    engine::AdManager::Instance().ShowInterstitial();
    // The waiting time for closing by itself starts after the countdown, so both are added, with
    // 0.2 seconds to spare. The dismissal is reported once, just as after a tap.
    game.StepSeconds(AdPlaceholderPresenter::InterstitialSeconds +
                     AdPlaceholderPresenter::InterstitialAutoClose + 0.2f);
    EXPECT_FALSE(ScreenShown());
    EXPECT_EQ(dismissed, 1);
}

TEST_F(AdPlaceholderPresenterTest, ARewardedVideoIsFinishedOnlyWhenWatchedToTheEnd) {
    struct Case {
        const char* name;
        float watchSeconds; // then the close button, if still up
        engine::RewardedResult result;
    };
    const Case cases[] = {
        {"closed early", 1.0f, engine::RewardedResult::Skipped},
        {"watched", AdPlaceholderPresenter::RewardedSeconds + 0.2f, engine::RewardedResult::Finished},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the second case could pass on the answer left over from the first.
        result.reset();
        engine::AdManager::Instance().ShowRewardedVideo();
        game.StepFrames(2);
        ASSERT_TRUE(ScreenShown());
        EXPECT_TRUE(CloseShown());
        game.StepSeconds(c.watchSeconds);
        // A video watched to its end takes its screen away by itself, so there is a button to tap
        // only in the case closed early.
        if (ScreenShown())
            TapClose();
        game.StepFrames(2);
        EXPECT_FALSE(ScreenShown());
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(*result, c.result);
    }
}

} // namespace
