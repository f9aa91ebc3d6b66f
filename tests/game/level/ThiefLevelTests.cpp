// Thief levels in a real level scene on the stepped clock: the demand, the alarm's sweep and its one press,
// the thief's timer, paying the demand piece by piece, stalling with a video, and the newspaper page that
// closes once and pays a caught thief's bonus once.
#include "game/level/ApplicationManager.h"
#include "game/level/GameController.h"
#include "game/modes/TimeLimitCountdownView.h"
#include "game/modes/TimeLimitProcessor.h"
#include "game/money/CashRegister.h"
#include "game/money/CashType.h"
#include "game/money/TutorialCanvas.h"
#include "game/services/AdsAPI.h"
#include "game/services/Localiser.h"
#include "game/store/AlarmButton.h"
#include "game/store/MapController.h"
#include "game/store/SpeechBubble.h"
#include "game/ui/AdPlaceholderPresenter.h"
#include "game/ui/GamePanel.h"
#include "game/ui/TheftEndPanel.h"
#include "game/ui/TheftOptions.h"
#include "game/ui/UIController.h"
#include "platform/base/KeyValueStore.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Screen.h"
#include "platform/services/AdManager.h"
#include "platform/services/AnalyticsService.h"
#include "tests/support/LevelSceneHarness.h"
#include "tests/support/UiPoints.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using engine::Decimal;
using testing_support::LevelSceneHarness;
using testing_support::LevelsDocument;
using testing_support::ScreenCentreOf;

namespace {

// Banknotes 50 + 20 + 10 + 5 + 2 × 1 = 87.
const char* kDrawer87 = R"({"Cent1": 10, "Cent5": 10, "Cent10": 10, "Cent25": 10, "Cent50": 10,
    "Dollar1": 2, "Dollar5": 1, "Dollar10": 1, "Dollar20": 1, "Dollar50": 1})";
// Banknotes 50 + 20 + 10 + 5 + 5 × 1 = 90.
const char* kDrawer90 = R"({"Cent1": 10, "Cent5": 10, "Cent10": 10, "Cent25": 10, "Cent50": 10,
    "Dollar1": 5, "Dollar5": 1, "Dollar10": 1, "Dollar20": 1, "Dollar50": 1})";
// Banknotes 4 × 1.
const char* kDrawer4 = R"({"Cent1": 10, "Cent5": 10, "Cent10": 10, "Cent25": 10, "Cent50": 10,
    "Dollar1": 4, "Dollar5": 0, "Dollar10": 0, "Dollar20": 0, "Dollar50": 0})";

// A thief level of price 10, then a plain sale of 10: the day averages 10.
std::string ThiefDay(const char* drawer, const char* moneyDemand = "0.5", const char* fingerPeriod = "2") {
    return LevelsDocument({std::string(R"({"Product": 1, "Price": 10, "Theft": {"MoneyDemand": )") +
                               moneyDemand + R"(, "FingerPeriod": )" + fingerPeriod + "}}",
                           R"({"Product": 1, "Price": 10, "CashPayment": "1x10"})"},
                          drawer);
}

struct ThiefGame {
    LevelSceneHarness game;
    engine::MemoryAnalyticsService& analytics = engine::AnalyticsService::OpenInMemory();

    explicit ThiefGame(const std::string& document,
                       const std::vector<std::pair<std::string, std::string>>& remote = {},
                       engine::AdMode ads = engine::AdMode::Always)
        : game(document, remote) {
        engine::AdManager::Reset();
        engine::AdManager::Instance().SetMode(ads);
        // A player who has had the exchange lesson: it would stop the paying until its page is read.
        engine::KeyValueStore::Instance().SetInt("exhangeTutorial", 1);
        game.Start();
    }
    ~ThiefGame() {
        engine::AnalyticsService::Close();
        engine::AdManager::Reset();
    }

    GameController& Controller() const { return game.Controller(); }
    AlarmButton& Alarm() const { return *game.Map().alarmButton; }
    TheftOptions& Options() const { return *game.Ui().theftOptions; }
    TheftEndPanel& News() const { return *game.Ui().theftEndPanel; }
    SpeechBubble& Bubble() const { return *game.Ui().gamePanel->speechBubble; }
    TimeLimitCountdownView& Countdown() const { return *Controller().timeLimitProcessor->countdownView; }
    bool BubbleShown() const { return Bubble().GetSceneObject().ActiveInHierarchy(); }
    std::string BubbleText() const { return Bubble().moneyText->text; }
    bool AlarmLive() const { return Alarm().IsActiveAndEnabled() && Alarm().isMoving; }
    bool Reported(const std::string& name) const {
        const auto& records = analytics.Records();
        return std::any_of(records.begin(), records.end(), [&](const auto& r) { return r.name == name; });
    }

    // The start tap, then until the hand sweeps over the alarm.
    bool StartToAlarm() {
        game.TapToStart();
        return game.StepUntil([&] { return AlarmLive(); }, 10);
    }
    // Puts the hand and the button where given, then presses the screen (anywhere counts).
    void PressAt(float handX, float buttonX) {
        for (auto [part, x] :
             {std::pair{Alarm().hand.Get(), handX}, std::pair{Alarm().button.Get(), buttonX}}) {
            const engine::Vector3 at = part->GetTransform().LocalPosition();
            part->GetTransform().SetLocalPosition({x, at.y, at.z});
        }
        game.Tap({engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.5f});
    }
    bool MissToChoice() {
        if (!StartToAlarm())
            return false;
        PressAt(0.3f, -0.3f);
        return game.StepUntil([&] { return Options().IsShown(); }, 5);
    }
    // Taps a button once it can be tapped.
    void TapButton(const engine::Button& button) { game.Tap(ScreenCentreOf(button)); }
    int SavedCount(const char* value) const {
        return engine::KeyValueStore::Instance().GetInt(std::string("MoneyInRegister_") + value, -1);
    }
};

} // namespace

TEST(ThiefLevelTest, TheDemandIsTheStartingBanknotesShareRoundedDownToFive) {
    struct Case {
        const char* banknotes;
        double moneyDemand;
        const char* demand;
    };
    const Case cases[] = {{"87", 0.5, "40"}, {"90", 0.45, "40"}, {"87", 1, "85"},   {"87", 1.5, "85"},
                          {"4", 0.5, "0"},   {"100", 0.04, "0"}, {"100", 0.05, "5"}};
    for (const Case& c : cases)
        EXPECT_EQ(GameController::ThiefDemandOf(Decimal::Parse(c.banknotes), c.moneyDemand),
                  Decimal::Parse(c.demand))
            << c.banknotes << " × " << c.moneyDemand;

    // The drawer the level starts with, whether it comes from the saved counts or the document.
    ThiefGame thief(ThiefDay(kDrawer87));
    EXPECT_EQ(thief.Controller().GetLevelPlay(), LevelPlay::Thief);
    EXPECT_EQ(thief.Controller().exactThiefDemand(), Decimal(40));
}

TEST(ThiefLevelTest, TheHandCrossesTheWidthInHalfThePeriodAndSweepsUntilTheFirstTap) {
    const std::pair<double, float> speeds[] = {{2, 0.64f},
                                               {1, 1.28f},
                                               {0, 0.64f},
                                               {-3, 0.64f},
                                               {std::numeric_limits<double>::quiet_NaN(), 0.64f},
                                               {std::numeric_limits<double>::infinity(), 0.64f}};
    for (const auto& [period, speed] : speeds)
        EXPECT_FLOAT_EQ(AlarmButton::SpeedFor(period), speed) << period;

    ThiefGame thief(ThiefDay(kDrawer87));
    ASSERT_TRUE(thief.StartToAlarm());
    AlarmButton& alarm = thief.Alarm();
    EXPECT_FLOAT_EQ(alarm.speed, 0.64f);
    engine::Transform& hand = alarm.hand->GetTransform();
    hand.SetLocalPosition({-AlarmButton::edgePos, hand.LocalPosition().y, hand.LocalPosition().z});
    alarm.direction = 1;
    thief.game.StepSeconds(0.98f);
    EXPECT_NEAR(hand.LocalPosition().x, AlarmButton::edgePos, 0.03f);
    thief.game.StepSeconds(0.1f);
    EXPECT_EQ(alarm.direction, -1);
    // No timer: no countdown, and the hand sweeps on.
    EXPECT_FALSE(thief.Countdown().IsShown());
    thief.game.StepSeconds(20);
    EXPECT_TRUE(thief.AlarmLive());
    EXPECT_FALSE(thief.Options().IsShown());
}

TEST(ThiefLevelTest, APressWithinATenthOfTheButtonCatchesTheThief) {
    for (const float distance : {0.09f, 0.11f}) {
        const bool caught = distance < AlarmButton::OverButtonDistance;
        ThiefGame thief(ThiefDay(kDrawer87));
        ASSERT_TRUE(thief.StartToAlarm());
        thief.PressAt(0.1f + distance, 0.1f);
        EXPECT_FALSE(thief.Alarm().isMoving);
        // One press only: a second tap changes nothing.
        thief.PressAt(0.1f, 0.1f);
        EXPECT_EQ(thief.Reported("thief_success_button"), caught) << distance;
        if (caught) {
            ASSERT_TRUE(thief.game.StepUntil([&] { return thief.News().IsShown(); }, 10));
            EXPECT_EQ(thief.Controller().TheftOutcome(), TheftState::Catch);
        } else {
            ASSERT_TRUE(thief.game.StepUntil([&] { return thief.Options().IsShown(); }, 3)) << distance;
            EXPECT_FALSE(thief.Controller().TheftOutcome().has_value());
        }
    }
}

// A player who never met a thief sees "Tap" exactly while the hand is over the button; the lesson counts as
// given once the level ends.
TEST(ThiefLevelTest, TheTapHintShowsWhileTheHandIsOverTheButtonUntilTheFirstThiefIsOver) {
    ThiefGame thief(ThiefDay(kDrawer87));
    ASSERT_TRUE(thief.StartToAlarm());
    TutorialCanvas& tutorial = *thief.Controller().tutorialCanvas;
    // Over two seconds the hand passes the button at least once.
    bool sawOver = false, sawAway = false;
    for (int frame = 0; frame < 150; ++frame) {
        thief.game.StepFrames(1);
        const bool over = thief.Alarm().HandToButtonDistance() < AlarmButton::OverButtonDistance;
        EXPECT_EQ(tutorial.IsTapShown(), over) << frame;
        (over ? sawOver : sawAway) = true;
    }
    EXPECT_TRUE(sawOver);
    EXPECT_TRUE(sawAway);
    thief.PressAt(0.1f, 0.1f);
    EXPECT_FALSE(tutorial.IsTapShown());
    ASSERT_TRUE(thief.game.StepUntil([&] { return thief.News().IsShown(); }, 10));
    thief.game.StepSeconds(0.5f);
    thief.TapButton(*thief.News().nextButton);
    ASSERT_TRUE(thief.game.StepUntil([] { return ApplicationManager::instance->GetLevel() == 2; }, 5));
    EXPECT_TRUE(ApplicationManager::instance->DidShowThiefTutorial());
}

TEST(ThiefLevelTest, TheThiefTimerCountsDownAndRunningOutIsAMiss) {
    ThiefGame thief(ThiefDay(kDrawer87), {{"thief_timer", "3"}});
    ASSERT_TRUE(thief.StartToAlarm());
    ASSERT_TRUE(thief.Countdown().IsShown());
    EXPECT_EQ(thief.Countdown().label->text, "00:03");
    thief.game.StepSeconds(2.9f);
    EXPECT_EQ(thief.Countdown().label->text, "00:01");
    EXPECT_TRUE(thief.AlarmLive());
    thief.game.StepSeconds(0.2f);
    EXPECT_FALSE(thief.Alarm().IsActiveAndEnabled());
    EXPECT_FALSE(thief.Countdown().IsShown());
    EXPECT_TRUE(thief.game.StepUntil([&] { return thief.Options().IsShown(); }, 1.5f));
}

// The demand of 40 paid with a 20, a 10, a 5 and five 1s: the bubble counts down what is still demanded
// and goes with the last piece; the drawer is saved without them and nothing is credited.
TEST(ThiefLevelTest, PayingTheDemandCountsDownInTheBubbleAndTakesItFromTheDrawer) {
    ThiefGame thief(ThiefDay(kDrawer90, "0.45"));
    ASSERT_EQ(thief.Controller().exactThiefDemand(), Decimal(40));
    ASSERT_TRUE(thief.MissToChoice());
    EXPECT_EQ(thief.Options().payText->text, Localiser::Get(LocalisationKey::THIEF_OPTION_GIVE_MONEY));
    thief.TapButton(*thief.Options().payButton);
    ASSERT_TRUE(thief.game.StepUntilState(GameState::RefundChange, 2));
    EXPECT_TRUE(thief.Reported("thief_give_money"));
    EXPECT_FALSE(thief.Options().IsShown());
    thief.game.StepSeconds(1);
    EXPECT_EQ(thief.BubbleText(), "40");

    const std::pair<int, const char*> pieces[] = {{20, "20"}, {10, "10"}, {5, "5"}, {1, "4"},
                                                  {1, "3"},   {1, "2"},   {1, "1"}};
    for (const auto& [value, left] : pieces) {
        thief.game.GiveChange(Decimal(value));
        thief.game.StepSeconds(0.3f);
        EXPECT_TRUE(thief.BubbleShown());
        EXPECT_EQ(thief.BubbleText(), left);
    }
    EXPECT_FALSE(thief.Controller().TheftOutcome().has_value());
    thief.game.GiveChange(Decimal(1));
    thief.game.StepFrames(2);
    EXPECT_FALSE(thief.BubbleShown());
    EXPECT_EQ(thief.Controller().TheftOutcome(), TheftState::Robbed);

    ASSERT_TRUE(thief.game.StepUntil([&] { return thief.News().IsShown(); }, 5));
    EXPECT_EQ(thief.News().title->text, Localiser::Get(LocalisationKey::THIEF_NEWS_FAILED));
    EXPECT_EQ(thief.News().newsImage->sprite, thief.News().robbedSprite);
    thief.game.StepSeconds(0.5f);
    thief.TapButton(*thief.News().nextButton);
    ASSERT_TRUE(thief.game.StepUntil([] { return ApplicationManager::instance->GetLevel() == 2; }, 5));
    EXPECT_EQ(thief.SavedCount("20"), 0);
    EXPECT_EQ(thief.SavedCount("10"), 0);
    EXPECT_EQ(thief.SavedCount("5"), 0);
    EXPECT_EQ(thief.SavedCount("1"), 0);
    EXPECT_EQ(thief.SavedCount("50"), 1);
    EXPECT_EQ(ApplicationManager::CurrentMoney(), Decimal::Zero());
    EXPECT_TRUE(thief.Reported("thief_level"));
}

// Too few banknotes for any demand: the thief leaves at once with nothing, and the page says robbed.
TEST(ThiefLevelTest, ADemandOfNothingEndsTheLevelWithNothingTaken) {
    ThiefGame thief(ThiefDay(kDrawer4));
    ASSERT_EQ(thief.Controller().exactThiefDemand(), Decimal::Zero());
    ASSERT_TRUE(thief.MissToChoice());
    thief.TapButton(*thief.Options().payButton);
    ASSERT_TRUE(thief.game.StepUntil([&] { return thief.News().IsShown(); }, 5));
    EXPECT_EQ(thief.Controller().TheftOutcome(), TheftState::Robbed);
    thief.game.StepSeconds(0.5f);
    thief.TapButton(*thief.News().nextButton);
    ASSERT_TRUE(thief.game.StepUntil([] { return ApplicationManager::instance->GetLevel() == 2; }, 5));
    EXPECT_EQ(thief.SavedCount("1"), 4);
}

// Without a multiplier a caught thief gets the plain page with next alone; the page closes once, so a
// second quick tap on next does not skip the following level.
TEST(ThiefLevelTest, APlainCaughtPageOffersNextAloneAndClosesOnce) {
    ThiefGame thief(ThiefDay(kDrawer87));
    ASSERT_TRUE(thief.StartToAlarm());
    thief.PressAt(0.1f, 0.1f);
    ASSERT_TRUE(thief.game.StepUntil([&] { return thief.News().IsShown(); }, 10));
    TheftEndPanel& news = thief.News();
    EXPECT_FALSE(news.OffersReward());
    EXPECT_EQ(news.title->text, Localiser::Get(LocalisationKey::THIEF_NEWS_SUCCESFUL_TAP));
    EXPECT_EQ(news.newsImage->sprite, news.caughtSprite);
    EXPECT_TRUE(news.nextButton->GetSceneObject().ActiveInHierarchy());
    EXPECT_FALSE(news.rewardedParent->ActiveInHierarchy());
    thief.game.StepSeconds(0.5f);
    const engine::Vector2 next = ScreenCentreOf(*news.nextButton);
    thief.game.Tap(next);
    thief.game.Tap(next);
    ASSERT_TRUE(thief.game.StepUntil([] { return ApplicationManager::instance->GetLevel() == 2; }, 5));
    thief.game.StepSeconds(2);
    EXPECT_EQ(ApplicationManager::instance->GetLevel(), 2);
    EXPECT_EQ(ApplicationManager::CurrentMoney(), Decimal::Zero());
}

// With "thief_rv_multiplier" 2 on a day averaging 10 the bonus is 50: lose-it waits for "default_delay",
// the video credits the bonus once (lose-it tapped during the closing pause changes nothing).
TEST(ThiefLevelTest, ARewardedCatchCreditsItsBonusOnce) {
    ThiefGame thief(ThiefDay(kDrawer87), {{"thief_rv_multiplier", "2"}});
    int credits = 0;
    ApplicationManager::instance->OnRevenueIncreasedBy.AddListener(
        [&credits](RevenueIncreaseReason reason, const Decimal&) {
            credits += reason == RevenueIncreaseReason::theft;
        });
    ASSERT_TRUE(thief.StartToAlarm());
    thief.PressAt(-0.2f, -0.15f);
    ASSERT_TRUE(thief.game.StepUntil([&] { return thief.News().IsShown(); }, 10));
    TheftEndPanel& news = thief.News();
    ASSERT_TRUE(news.OffersReward());
    EXPECT_EQ(news.title->text, Localiser::Get(LocalisationKey::THIEF_NEWS_REWARDED));
    EXPECT_EQ(news.rewardedText->text, "<sprite=0> 50.00");
    EXPECT_FALSE(news.nextButton->GetSceneObject().ActiveInHierarchy());
    thief.game.StepSeconds(1.8f);
    EXPECT_FALSE(news.CanLoseIt());
    thief.game.StepSeconds(0.3f);
    ASSERT_TRUE(news.CanLoseIt());
    EXPECT_EQ(news.loseItText->text, Localiser::Get(LocalisationKey::LOSE_IT));

    const engine::Vector2 loseIt = ScreenCentreOf(*news.loseItButton);
    thief.TapButton(*news.rewardedButton);
    ASSERT_TRUE(
        thief.game.StepUntil([&] { return credits > 0; }, AdPlaceholderPresenter::RewardedSeconds + 3));
    EXPECT_EQ(ApplicationManager::CurrentMoney(), Decimal(50));
    thief.game.StepSeconds(0.5f);
    thief.game.Tap(loseIt);
    ASSERT_TRUE(thief.game.StepUntil([] { return ApplicationManager::instance->GetLevel() == 2; }, 6));
    thief.game.StepSeconds(2);
    EXPECT_EQ(credits, 1);
    EXPECT_EQ(ApplicationManager::instance->GetLevel(), 2);
    EXPECT_EQ(ApplicationManager::CurrentMoney(), Decimal(50));
}

// A stall video that fails leaves the stall button off and paying open; a watched one brings the police.
TEST(ThiefLevelTest, AFailedStallVideoLeavesPayWorkingAndAWatchedOneStallsTheThief) {
    {
        ThiefGame thief(ThiefDay(kDrawer87), {}, engine::AdMode::Flaky);
        // The flaky adverts fail every second video: this one plays, the stall's fails.
        AdsAPI::ShowRewarded([] {});
        thief.game.StepSeconds(AdPlaceholderPresenter::RewardedSeconds + 1.0f);
        ASSERT_TRUE(thief.MissToChoice());
        thief.TapButton(*thief.Options().stallButton);
        EXPECT_TRUE(thief.Reported("thief_rw"));
        thief.game.StepSeconds(1);
        EXPECT_FALSE(AdsAPI::IsRewardedVideoPending());
        EXPECT_FALSE(thief.Options().stallButton->interactable);
        EXPECT_TRUE(thief.Options().payButton->interactable);
        EXPECT_TRUE(thief.Options().IsShown());
        thief.TapButton(*thief.Options().payButton);
        EXPECT_TRUE(thief.game.StepUntilState(GameState::RefundChange, 2));
    }
    {
        ThiefGame thief(ThiefDay(kDrawer87));
        ASSERT_TRUE(thief.MissToChoice());
        thief.TapButton(*thief.Options().stallButton);
        ASSERT_TRUE(thief.game.StepUntil([&] { return thief.News().IsShown(); },
                                         AdPlaceholderPresenter::RewardedSeconds + 8.0f));
        EXPECT_EQ(thief.Controller().TheftOutcome(), TheftState::Stall);
        EXPECT_EQ(thief.News().title->text, Localiser::Get(LocalisationKey::THIEF_NEWS_WATCHED_ADS));
        // Nothing left the drawer.
        EXPECT_EQ(thief.game.Drawer().GetCurrentMoneyCount(Decimal(20)), 1);
        EXPECT_EQ(thief.game.Drawer().GetCurrentMoneyCount(Decimal(1)), 2);
    }
}
