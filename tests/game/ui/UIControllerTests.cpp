// The level scene's interface in a real level scene, driven by taps at screen points through the real input
// path: the tap-to-play rules, the side buttons and their remote switches, the lock after an upgrade
// request, and the HUD's texts.
#include "game/level/GameController.h"
#include "game/progression/CosmeticShop.h"
#include "game/progression/UpgradeStore.h"
#include "game/progression/UpgradeStoreButton.h"
#include "game/store/Customer.h"
#include "game/ui/FadeInOutBehaviour.h"
#include "game/ui/GamePanel.h"
#include "game/ui/ProgressBarPanel.h"
#include "game/ui/SideButton.h"
#include "game/ui/UIController.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Tween.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiRect.h"
#include "tests/support/LevelSceneHarness.h"
#include "tests/support/UiPoints.h"

#include <gtest/gtest.h>

using engine::Decimal;
using testing_support::LevelSceneHarness;
using testing_support::LevelsDocument;
using testing_support::ScreenCentreOf;

namespace {

// Builds small level documents and plays them in a full level scene, where a tap at a screen point
// has to find its target as a finger would. Each test creates its own harness, starts it, then
// acts through taps or direct calls on the interface controller. Results are read from the game
// state, label texts, active flags and running tweens. Slides and fades take time, so the tests
// step past their durations before checking where things ended up, and check before stepping when
// the start of a movement matters.
std::string Level(const char* price, const char* payment) {
    return std::string(R"({"Product": 1, "Price": )") + price + R"(, "CashPayment": ")" + payment + "\"}";
}

std::string ThreeLevels() {
    return LevelsDocument({Level("10", "1x20"), Level("4", "1x5"), Level("2", "1x5")});
}

// A point of the tap-to-play area that no button covers: low in the middle of the screen.
engine::Vector2 TapToPlayPoint(UIController& ui) {
    // The trigger must carry a UiRect, since the result is used without a check. For a rect at y 0
    // that is 1000 high, the point lies at y 150.
    const engine::Rect r = ui.startGameTrigger->GetComponent<engine::UiRect>()->ScreenRect();
    return {r.x + r.width / 2, r.y + r.height * 0.15f};
}

// The start moves the game from Lobby to WaitingCustomer, so this holds just after a successful
// tap and not in later states.
bool Started(LevelSceneHarness& game) {
    return game.Controller().GetGameState() == GameState::WaitingCustomer;
}

} // namespace

TEST(UIControllerTest, TapToPlayStartsOnlyInLobbyAndWhenTheLevelCanStart) {
    LevelSceneHarness game(ThreeLevels());
    game.Start();
    UIController& ui = game.Ui();
    ASSERT_EQ(ui.tapToStart->text, "Tap to play");

    // Not in Lobby: the tap is ignored and the menu stays.
    game.Controller().SetGameState(GameState::Loading);
    // The tap lands on the same point that starts the level further down, so the state alone
    // explains why nothing happens here.
    game.Tap(TapToPlayPoint(ui));
    EXPECT_EQ(game.Controller().GetGameState(), GameState::Loading);
    EXPECT_EQ(ui.tapToStart->text, "Tap to play");
    EXPECT_TRUE(ui.startGameTrigger->ActiveSelf());

    // In Lobby: the prompt clears, the tap area goes, the menu slides up and the game panel shows.
    game.Controller().SetGameState(GameState::Lobby);
    game.Tap(TapToPlayPoint(ui));
    EXPECT_TRUE(Started(game));
    EXPECT_EQ(ui.tapToStart->text, "");
    EXPECT_FALSE(ui.startGameTrigger->ActiveSelf());
    EXPECT_TRUE(ui.gamePanel->IsShown());
    // The menu slides over time; the extra 0.05 s makes sure the last step of the slide has run
    // before its end position is read.
    game.StepSeconds(UIController::MenuPanelSlideDuration + 0.05f);
    EXPECT_NEAR(ui.menuPanel->GetTransform().LocalPosition().y, UIController::MenuPanelRaisedY, 0.01f);
}

TEST(UIControllerTest, TapToPlayWithoutACustomerDoesNothing) {
    LevelSceneHarness game(ThreeLevels());
    game.Start();
    UIController& ui = game.Ui();
    engine::Destroy(game.Controller().GetCustomer()->GetSceneObject());
    game.StepFrames(1);
    // Confirms the setup before the tap: the state is still Lobby, so the missing customer is what
    // holds the start back.
    ASSERT_FALSE(game.Controller().CanStartGame());

    game.Tap(TapToPlayPoint(ui));
    EXPECT_EQ(game.Controller().GetGameState(), GameState::Lobby);
    EXPECT_EQ(ui.tapToStart->text, "Tap to play");
    EXPECT_TRUE(ui.startGameTrigger->ActiveSelf());
}

TEST(UIControllerTest, SideButtonsFollowTheirRemoteSwitches) {
    struct Case {
        const char* name;
        bool townAndObjectivesOn;
    };
    for (const Case c : {Case{"switched off", false}, Case{"switched on", true}}) {
        SCOPED_TRACE(c.name);
        const char* on = c.townAndObjectivesOn ? "true" : "false";
        // The switches are handed over with the level document, before Start, and each case gets a
        // fresh scene so that no button state carries over.
        LevelSceneHarness game(ThreeLevels(), {{"is_town_enabled", on}, {"are_daily_objectives_active", on}});
        game.Start();
        UIController& ui = game.Ui();
        SideButton& town = *ui.townButton;
        SideButton& objectives = *ui.dailyObjectivesButton;
        SideButton& cosmetics = *ui.cosmeticsShopButton;
        EXPECT_EQ(town.GetSceneObject().ActiveSelf(), c.townAndObjectivesOn);
        EXPECT_EQ(objectives.GetSceneObject().ActiveSelf(), c.townAndObjectivesOn);
        // Positions are noted before any slide, because the final checks compare against them: a
        // switched-on button must come back here, a switched-off one must never have left.
        const float townX = town.GetComponent<engine::UiRect>()->AnchoredPosition().x;
        const float objectivesX = objectives.GetComponent<engine::UiRect>()->AnchoredPosition().x;

        // The start tap hides the side elements: cosmetics always, the other two only when switched on.
        game.Tap(TapToPlayPoint(ui));
        ASSERT_TRUE(Started(game));
        // Checked before any time is stepped, while the slides are still running. After
        // SlideDuration a finished slide could not be told from one that never began.
        EXPECT_TRUE(engine::tween::IsTweening(cosmetics.GetSceneObject()));
        EXPECT_EQ(engine::tween::IsTweening(town.GetSceneObject()), c.townAndObjectivesOn);
        EXPECT_EQ(engine::tween::IsTweening(objectives.GetSceneObject()), c.townAndObjectivesOn);
        game.StepSeconds(SideButton::SlideDuration + 0.05f);
        EXPECT_FALSE(cosmetics.GetSceneObject().ActiveSelf());
        // Hiding moves the button by SlideDistance from its resting position and then deactivates
        // it.
        EXPECT_NEAR(cosmetics.GetComponent<engine::UiRect>()->AnchoredPosition().x,
                    cosmetics.RestingPosition() + SideButton::SlideDistance, 0.01f);
        // Both cases end inactive for different reasons: switched-on buttons have slid out,
        // switched-off ones were inactive from the start.
        EXPECT_FALSE(town.GetSceneObject().ActiveSelf());
        EXPECT_FALSE(objectives.GetSceneObject().ActiveSelf());

        // Shown again: back home; the switched-off buttons are left where and as they were.
        ui.ShowMainMenuDynamicButtons();
        game.StepSeconds(SideButton::SlideDuration + 0.05f);
        EXPECT_TRUE(cosmetics.GetSceneObject().ActiveSelf());
        EXPECT_NEAR(cosmetics.GetComponent<engine::UiRect>()->AnchoredPosition().x,
                    cosmetics.RestingPosition(), 0.01f);
        // Showing the menu again must not bring back a button whose switch is off, so the active
        // flag still follows the case.
        EXPECT_EQ(town.GetSceneObject().ActiveSelf(), c.townAndObjectivesOn);
        EXPECT_EQ(objectives.GetSceneObject().ActiveSelf(), c.townAndObjectivesOn);
        EXPECT_NEAR(town.GetComponent<engine::UiRect>()->AnchoredPosition().x, townX, 0.01f);
        EXPECT_NEAR(objectives.GetComponent<engine::UiRect>()->AnchoredPosition().x, objectivesX, 0.01f);
    }
}

TEST(UIControllerTest, TheTapAreaIgnoresTapsForAWhileAfterAnUpgradeRequest) {
    LevelSceneHarness game(ThreeLevels());
    game.Start();
    UIController& ui = game.Ui();
    int requests = 0, hides = 0;
    bool paidInCash = false;
    ui.OnHideMainMenuDynamicButtons.AddListener([&] { ++hides; });
    // The amounts 100 and 50 make the upgrade affordable, and the callback then gets true for
    // cash. With 20 against 50, in the next test, the same tap gets no answer.
    ui.ShowUpgradeShopButton(1, Decimal(100), 50, [&](bool cash) {
        ++requests;
        paidInCash = cash;
    });
    // The store fades in first, and the tap is sent once that is over.
    game.StepSeconds(FadeInOutBehaviour::FadeDuration + 0.05f);
    ASSERT_TRUE(ui.upgradeStore->HasTapHandler());

    game.Tap(ScreenCentreOf(*ui.upgradeStore->upgradeButton->button));
    EXPECT_EQ(requests, 1);
    EXPECT_TRUE(paidInCash);
    // The request also hides the side buttons, and does so once for one tap.
    EXPECT_EQ(hides, 1);

    // Within the lock the tap area takes the tap but starts nothing.
    game.StepSeconds(2.0f);
    game.Tap(TapToPlayPoint(ui));
    EXPECT_EQ(game.Controller().GetGameState(), GameState::Lobby);
    // The lock shows as the tap area's interactable flag being off, so the state check above
    // cannot pass merely because the tap missed.
    EXPECT_FALSE(ui.TapToPlayClick->interactable);

    // Brings the time stepped since the request to 2.6 s. The lock must therefore hold at 2.0 s
    // and be over by 2.6 s.
    game.StepSeconds(0.6f);
    EXPECT_TRUE(ui.TapToPlayClick->interactable);
    game.Tap(TapToPlayPoint(ui));
    EXPECT_TRUE(Started(game));
}

TEST(UIControllerTest, AnUnaffordableUpgradeDoesNotRespond) {
    LevelSceneHarness game(ThreeLevels());
    game.Start();
    UIController& ui = game.Ui();
    int requests = 0;
    ui.ShowUpgradeShopButton(1, Decimal(20), 50, [&](bool) { ++requests; });
    game.StepSeconds(FadeInOutBehaviour::FadeDuration + 0.05f);
    game.Tap(ScreenCentreOf(*ui.upgradeStore->upgradeButton->button));
    EXPECT_EQ(requests, 0);
    // A refused tap must not start the lock, or the player could not begin the level after it.
    EXPECT_TRUE(ui.TapToPlayClick->interactable);
}

TEST(UIControllerTest, TheHudShowsTheBalanceTheDayAndTheDaysLevels) {
    LevelSceneHarness game(ThreeLevels());
    game.Start();
    UIController& ui = game.Ui();
    EXPECT_EQ(ui.levelText->text, "Day 1");
    // The amount is parsed from text as a Decimal, and the label pads it to two places: 1234.5
    // reads 1234.50.
    ui.SetTotalMoney(Decimal::Parse("1234.5"));
    EXPECT_EQ(ui.moneyText->text, "<sprite=0> 1234.50");

    // Level 2 of 3 with eight markers: one finished, the current one framed, one to come, five hidden.
    ui.SetDayAndLevel(4, 2, 3);
    EXPECT_EQ(ui.levelText->text, "Day 4");
    ProgressBarPanel& bar = *ui.progressBar;
    ASSERT_EQ(bar.Levels.size(), 8u);
    // Levels count from 1 but markers from 0, so level 2 is Levels[1]; the marker before it is
    // finished and the one after is not yet played.
    EXPECT_EQ(bar.Levels[0]->color, bar.Finished);
    EXPECT_EQ(bar.Levels[1]->color, bar.Current);
    EXPECT_EQ(bar.Levels[2]->color, bar.NotPlayed);
    // The day has three levels, so markers 0 to 2 are active and 3 to 7 are hidden.
    for (std::size_t i = 0; i < bar.Levels.size(); ++i)
        EXPECT_EQ(bar.Levels[i]->GetSceneObject().ActiveSelf(), i < 3) << i;
    EXPECT_TRUE(bar.CurrentLevelIndicator->GetSceneObject().ActiveInHierarchy());
    // The indicator sits under the current level's marker, so it moves with that marker and would
    // be hidden along with it.
    EXPECT_TRUE(bar.CurrentLevelIndicator->GetTransform().IsChildOf(bar.Levels[1]->GetTransform()));
}

TEST(UIControllerTest, ASideButtonOfAFeatureNotInThisBuildSaysSoAndKeepsTheMenu) {
    LevelSceneHarness game(ThreeLevels());
    game.Start();
    UIController& ui = game.Ui();
    int shopClicks = 0;
    ui.OnShopClicked.AddListener([&] { ++shopClicks; });
    // A build without the cosmetics shop.
    engine::World::Get().Destroy(ui.cosmeticShop->GetSceneObject());

    game.Tap(ScreenCentreOf(*ui.cosmeticsShopButton));
    // The click is still reported to listeners although there is no shop to open.
    EXPECT_EQ(shopClicks, 1);
    EXPECT_TRUE(ui.comingSoon->IsShown());
    EXPECT_EQ(ui.comingSoonText->text, "Coming soon");
    EXPECT_TRUE(ui.cosmeticsShopButton->GetSceneObject().ActiveSelf());
    // A normal opening could slide the side buttons away; here the button must neither hide nor
    // start to move.
    EXPECT_FALSE(engine::tween::IsTweening(ui.cosmeticsShopButton->GetSceneObject()));

    // The notice fades in, stays and fades out, hence two fade durations on top of the time it is
    // shown, plus a small margin.
    game.StepSeconds(UIController::ComingSoonDuration + 2 * FadeInOutBehaviour::FadeDuration + 0.1f);
    EXPECT_FALSE(ui.comingSoon->GetSceneObject().ActiveSelf());
    // The menu still starts the level.
    game.Tap(TapToPlayPoint(ui));
    // The notice must not leave the tap area blocked once it has gone.
    EXPECT_TRUE(Started(game));
}
