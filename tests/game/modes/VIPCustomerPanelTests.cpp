// VIP customers in a real level scene: the offer's revenue text and delay, serving after a video (paid
// like an ordinary sale, career bonus included), and turning the customer away by a tap or a failed video.
#include "game/level/ApplicationManager.h"
#include "game/level/AutoPlayer.h"
#include "game/level/GameController.h"
#include "game/modes/VIPCustomerPanel.h"
#include "game/ui/AdPlaceholderPresenter.h"
#include "game/ui/GamePanel.h"
#include "game/ui/UIController.h"
#include "platform/base/KeyValueStore.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/services/AdManager.h"
#include "platform/services/AnalyticsService.h"
#include "tests/support/LevelSceneHarness.h"
#include "tests/support/UiPoints.h"

#include <gtest/gtest.h>

using engine::Decimal;
using testing_support::LevelSceneHarness;
using testing_support::LevelsDocument;
using testing_support::ScreenCentreOf;

namespace {

// A VIP level of price 10 paid with a 20, then a plain one.
std::string VipDay(bool lastLevelOfTheDay = false) {
    std::vector<std::string> levels{
        R"({"Product": 1, "Price": 10, "CashPayment": "1x20", "VIPCustomer": true})"};
    if (!lastLevelOfTheDay)
        levels.push_back(R"({"Product": 1, "Price": 4, "CashPayment": "1x5"})");
    return LevelsDocument(levels);
}

// The game in the lobby with analytics kept in memory; the start tap shows the offer.
struct VipGame {
    LevelSceneHarness game;
    engine::MemoryAnalyticsService& analytics = engine::AnalyticsService::OpenInMemory();

    explicit VipGame(engine::AdMode ads = engine::AdMode::Always, bool lastLevelOfTheDay = false)
        : game(VipDay(lastLevelOfTheDay)) {
        engine::AdManager::Reset();
        engine::AdManager::Instance().SetMode(ads);
        game.Start();
    }
    ~VipGame() {
        engine::AnalyticsService::Close();
        engine::AdManager::Reset();
    }
    VIPCustomerPanel& Panel() const { return *game.Ui().vipCustomerPanel; }
    void TapStart() { game.Tap(*FindStartTapPoint(game.Ui())); }
    void TapAccept() { game.Tap(ScreenCentreOf(*Panel().AcceptButton)); }
    void TapReject() { game.Tap(ScreenCentreOf(*Panel().RejectButton)); }
    // Events and level reports in order: "vip_reject", "level_completed 1".
    std::vector<std::string> Reports() const {
        std::vector<std::string> names;
        for (const auto& r : analytics.Records()) {
            if (r.kind == engine::AnalyticsKind::Event && r.name.rfind("vip_", 0) == 0)
                names.push_back(r.name);
            if (r.kind == engine::AnalyticsKind::LevelCompleted)
                names.push_back("level_completed " + std::to_string(r.level));
        }
        return names;
    }
    bool MovedOn() { return game.PlayThroughLevelEnd(10); }
};

} // namespace

TEST(VIPCustomerPanelTest, ThePotentialRevenueIsRaisedToTheNextWholeUnit) {
    const std::pair<const char*, const char*> cases[] = {
        {"12.30", "+13"}, {"249", "+249"}, {"249.00", "+249"}, {"0.01", "+1"}, {"119.5", "+120"}};
    for (const auto& [price, text] : cases)
        EXPECT_EQ(VIPCustomerPanel::RevenueText(Decimal::Parse(price)), text) << price;
}

TEST(VIPCustomerPanelTest, TheOfferShowsTheRevenueAndAnswersOnlyAfterItsDelay) {
    VipGame vip;
    vip.TapStart();
    VIPCustomerPanel& panel = vip.Panel();
    ASSERT_TRUE(panel.GetSceneObject().ActiveInHierarchy());
    EXPECT_EQ(panel.TitleLabel->text, "VIP customer");
    EXPECT_EQ(panel.AcceptLabel->text, "Serve");
    EXPECT_EQ(panel.RejectLabel->text, "No, thanks");
    EXPECT_EQ(panel.PotentialRevenue->text, "+10");

    vip.game.StepSeconds(1.9f - 0.1f);
    vip.TapReject();
    vip.TapAccept();
    EXPECT_FALSE(vip.game.Controller().IsVIPTurnedAway());
    EXPECT_TRUE(vip.Reports().empty());
    EXPECT_EQ(vip.game.Controller().GetGameState(), GameState::WaitingCustomer);

    vip.game.StepSeconds(0.4f);
    ASSERT_TRUE(panel.AreOptionsLive());
    vip.TapReject();
    // A second tap finds the panel closing: it answered once.
    vip.TapReject();
    EXPECT_TRUE(vip.game.Controller().IsVIPTurnedAway());
    EXPECT_EQ(vip.Reports(), (std::vector<std::string>{"vip_reject", "level_completed 1"}));
    ASSERT_TRUE(vip.MovedOn());
    EXPECT_EQ(ApplicationManager::instance->GetLevel(), 2);
    EXPECT_EQ(ApplicationManager::CurrentMoney(), Decimal::Zero());
}

TEST(VIPCustomerPanelTest, WithoutAVideoServingDoesNothingAndTurningAwayStillSkips) {
    VipGame vip(engine::AdMode::Never);
    vip.TapStart();
    vip.game.StepSeconds(2.4f);
    vip.TapAccept();
    vip.game.StepSeconds(0.5f);
    EXPECT_TRUE(vip.Panel().AreOptionsLive());
    EXPECT_TRUE(vip.Reports().empty());
    vip.TapReject();
    EXPECT_EQ(vip.Reports(), (std::vector<std::string>{"vip_reject", "level_completed 1"}));
    ASSERT_TRUE(vip.MovedOn());
    EXPECT_EQ(ApplicationManager::CurrentMoney(), Decimal::Zero());
}

// Closing the video early: the customer is turned away as by a tap, but no rejection is reported.
TEST(VIPCustomerPanelTest, AFailedVideoSkipsTheLevelWithoutAReject) {
    VipGame vip;
    vip.TapStart();
    vip.game.StepSeconds(2.4f);
    vip.TapAccept();
    auto* presenter = engine::World::Get().FindObjectOfType<AdPlaceholderPresenter>();
    ASSERT_TRUE(
        vip.game.StepUntil([&] { return engine::AdManager::Instance().IsRewardedVideoShowing(); }, 2));
    vip.game.Tap(ScreenCentreOf(*presenter->closeButton));
    ASSERT_TRUE(vip.game.StepUntil([&] { return vip.game.Controller().IsVIPTurnedAway(); }, 2));
    EXPECT_EQ(vip.Reports(), std::vector<std::string>{"vip_accept"});
    ASSERT_TRUE(vip.MovedOn());
    EXPECT_EQ(ApplicationManager::instance->GetLevel(), 2);
    EXPECT_EQ(ApplicationManager::CurrentMoney(), Decimal::Zero());
}

// A served VIP is an ordinary sale: the in-level layer stays, and the income has the career bonus.
TEST(VIPCustomerPanelTest, AServedCustomerIsPaidLikeAnOrdinarySale) {
    VipGame vip;
    engine::KeyValueStore::Instance().SetInt("CareerRank", 1);
    vip.TapStart();
    vip.game.StepSeconds(2.4f);
    vip.TapAccept();
    ASSERT_TRUE(vip.game.StepUntilState(GameState::InsertMoney, 15));
    EXPECT_FALSE(vip.Panel().GetSceneObject().ActiveInHierarchy());
    EXPECT_TRUE(vip.game.Ui().gamePanel->IsShown());
    ASSERT_TRUE(vip.game.StepUntil([&] { return !vip.game.PickableCash().empty(); }, 5));
    vip.game.PutAllCashAway();
    ASSERT_TRUE(vip.game.StepUntilState(GameState::RefundChange, 5));
    vip.game.StepSeconds(0.1f);
    vip.game.GiveChange(Decimal(10));
    ASSERT_TRUE(vip.game.StepUntilState(GameState::End));
    ASSERT_TRUE(vip.game.PlayThroughLevelEnd());
    EXPECT_EQ(ApplicationManager::CurrentMoney(), Decimal::Parse("10.50"));
    EXPECT_EQ(vip.Reports(), (std::vector<std::string>{"vip_accept", "level_completed 1"}));
}

TEST(VIPCustomerPanelTest, TurningAwayOnADaysLastLevelEndsTheDay) {
    VipGame vip(engine::AdMode::Always, true);
    vip.TapStart();
    vip.game.StepSeconds(2.4f);
    vip.TapReject();
    // The customer walks off to the right; 1.5 s later the day's end.
    vip.game.StepSeconds(1.0f);
    EXPECT_EQ(ApplicationManager::instance->GetDay(), 1);
    ASSERT_TRUE(vip.MovedOn());
    EXPECT_EQ(ApplicationManager::instance->GetDay(), 2);
    EXPECT_EQ(ApplicationManager::instance->GetLevel(), 1);
}
