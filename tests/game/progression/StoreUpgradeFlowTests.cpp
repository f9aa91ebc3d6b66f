// The store upgrade in the lobby on the real level scene: the button's offer at each level and balance,
// the shake, the purchase by finger with its payment and analytics, the panel that follows, and the
// cash/video alternation.
#include "game/level/ApplicationManager.h"
#include "game/level/GameController.h"
#include "game/modes/TipboxBonusLabel.h"
#include "game/modes/TipboxBonusPanel.h"
#include "game/progression/LevelObjectUnlocker.h"
#include "game/progression/NewStorePanel.h"
#include "game/progression/UpgradeStore.h"
#include "game/progression/UpgradeStoreButton.h"
#include "game/services/AdsAPI.h"
#include "game/ui/FadeInOutBehaviour.h"
#include "game/ui/UIController.h"
#include "platform/base/KeyValueStore.h"
#include "platform/services/AdManager.h"
#include "platform/services/AnalyticsService.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "tests/support/LevelSceneHarness.h"
#include "tests/support/UiPoints.h"

#include <gtest/gtest.h>

using engine::Decimal;
using testing_support::LevelSceneHarness;
using testing_support::LevelsDocument;
using testing_support::ScreenCentreOf;

namespace {

// The lobby of a one-level day with a saved store level, balance and payment flag.
struct UpgradeGame {
    // Declared first, so it is built before the analytics recorder and destroyed after the
    // destructor body has closed the services around it.
    LevelSceneHarness game;
    engine::MemoryAnalyticsService& analytics = engine::AnalyticsService::OpenInMemory();

    // The saved values are written after the harness is built and before game.Start(), so the
    // lobby finds them when it first sets up the button. Writing them later would test a button
    // drawn for other values. The balance is passed as text so that amounts such as 14.99 stay
    // exact.
    UpgradeGame(int storeLevel, const char* balance,
                const std::vector<std::pair<std::string, std::string>>& remote = {}, int lastPaidInCash = 0)
        : game(LevelsDocument({R"({"Product": 1, "Price": 4, "CashPayment": "1x5"})"}), remote) {
        engine::AdManager::Reset();
        engine::AdManager::Instance().SetMode(engine::AdMode::Always);
        auto& store = engine::KeyValueStore::Instance();
        store.SetInt(LevelObjectUnlocker::LevelKey, storeLevel);
        store.SetString("moneyv3", balance);
        store.SetInt(UpgradeStore::LastPaymentKey, lastPaidInCash);
        game.Start();
        // Steps past the whole fade, with 0.05 to spare, so the tests begin in a settled lobby.
        game.StepSeconds(FadeInOutBehaviour::FadeDuration + 0.05f);
    }
    // Analytics and ads are reached through static access, so they are put back here. Tests that
    // build several games must let one go out of scope before creating the next.
    ~UpgradeGame() {
        engine::AnalyticsService::Close();
        engine::AdManager::Reset();
    }

    UpgradeStore& Store() const { return *game.Ui().upgradeStore; }
    UpgradeStoreButton& Button() const { return *Store().upgradeButton; }
    static bool Shown(const engine::Ref<engine::Label>& label) {
        return label->GetSceneObject().ActiveSelf();
    }
    // Taps the button's centre on screen instead of calling its handler, so a test can also tap a
    // button that has no handler.
    void TapButton() { game.Tap(ScreenCentreOf(*Button().button)); }
    // The fallback of -1 keeps a missing key from passing as level 0, which is a real saved level.
    int SavedLevel() const {
        return engine::KeyValueStore::Instance().GetInt(LevelObjectUnlocker::LevelKey, -1);
    }
    // Reads 1 after an upgrade paid in cash and 0 after one paid by video.
    int Flag() const { return engine::KeyValueStore::Instance().GetInt(UpgradeStore::LastPaymentKey, -1); }
    // "name key=value" of every event.
    std::vector<std::string> Events() const {
        // One line is made per parameter, not per event, so an event without parameters leaves no
        // trace here. Records of other kinds and names without "Store" are dropped, which keeps
        // the exact comparisons in the tests free of unrelated analytics.
        std::vector<std::string> lines;
        for (const auto& r : analytics.Records())
            if (r.kind == engine::AnalyticsKind::Event && r.name.find("Store") != std::string::npos)
                for (const auto& entry : r.parameters.Entries()) {
                    // Integers are tried first; anything else is taken as a string, and std::get
                    // would throw for a third type.
                    const auto* number = std::get_if<std::int32_t>(&entry.value);
                    lines.push_back(r.name + " " + entry.key + "=" +
                                    (number ? std::to_string(*number) : std::get<std::string>(entry.value)));
                }
        return lines;
    }
    // Gives up at the limit of 20 and then returns false, so a stuck flow fails the test instead
    // of hanging it. Call it after the panel's button has been tapped, as the flow is still
    // running while the panel is open.
    bool FlowDone() {
        return game.StepUntil([this] { return !game.Controller().IsUpgradingStore(); }, 20);
    }
};

// The cost shown belongs to the level after the saved one: level 0 asks 15, the cost of upgrade 1,
// and level 9 asks 3000, the cost of upgrade 10. That is also why the row that stops at level 4
// sets store_upgrade_5.
TEST(StoreUpgradeFlowTest, TheButtonOffersTheNextUpgradeAsTheBalanceAllows) {
    struct Case {
        int level;
        const char* balance;
        std::vector<std::pair<std::string, std::string>> remote;
        const char* shownText; // the visible cost label's text
        // Active tells which of the two cost labels shows and is separate from tappable: the
        // COMING SOON rows use the active label but have no tap handler.
        bool active, tappable, endlessShake, shakes;
    };
    const Case cases[] = {
        {0, "100", {}, "<sprite=0> 15", true, true, true, true},
        {0, "14.99", {}, "<sprite=0> 15", false, false, false, false},
        // A balance equal to the cost pays for it; later levels shake once.
        {3, "250", {}, "<sprite=0> 250", true, true, false, true},
        {9, "2999.99", {}, "<sprite=0> 3000", false, false, false, false},
        // No further upgrade: the remote price 0 stops the ladder, and so does its top.
        {4, "1000", {{"store_upgrade_5", "0"}}, "COMING SOON", true, false, false, false},
        {59, "99999", {}, "COMING SOON", true, false, false, false},
        {75, "99999", {}, "COMING SOON", true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        UpgradeGame g(c.level, c.balance, c.remote);
        UpgradeStoreButton& button = g.Button();
        EXPECT_EQ(button.Title->text, "Upgrade store");
        const engine::Ref<engine::Label>& shown = c.active ? button.ActiveCostLabel : button.PassiveCostLabel;
        EXPECT_TRUE(UpgradeGame::Shown(shown));
        EXPECT_FALSE(UpgradeGame::Shown(c.active ? button.PassiveCostLabel : button.ActiveCostLabel));
        EXPECT_EQ(shown->text, c.shownText);
        EXPECT_FALSE(button.rewardedVideo->ActiveSelf());
        EXPECT_EQ(g.Store().HasTapHandler(), c.tappable);
        // Shaking is read twice, at once and 1.5 seconds later. A single shake is over by the
        // second read, so the level 0 row alone still shakes there.
        EXPECT_EQ(g.Store().IsShaking(), c.shakes);
        g.game.StepSeconds(1.5f);
        EXPECT_EQ(g.Store().IsShaking(), c.endlessShake);
        // A tap on a button that has nothing to sell changes nothing.
        if (!c.tappable) {
            g.TapButton();
            g.game.StepSeconds(3);
            EXPECT_EQ(g.SavedLevel(), c.level);
            EXPECT_EQ(ApplicationManager::CurrentMoney(), Decimal::Parse(c.balance));
        }
    }
}

// Level 9 is the last step of the first store, and 3000 is exactly the price, so the purchase must
// leave zero and land on level 10. Payment, save, flag and event are all checked before the
// panel's delay has run, because none of them may wait for the panel.
TEST(StoreUpgradeFlowTest, TheTenthUpgradeOpensTheNextStoreWithItsPanel) {
    UpgradeGame g(9, "3000");
    g.TapButton();
    EXPECT_TRUE(g.game.Controller().IsUpgradingStore());
    EXPECT_EQ(ApplicationManager::CurrentMoney(), Decimal::Zero());
    EXPECT_EQ(g.SavedLevel(), 10);
    EXPECT_EQ(g.Flag(), 1);
    EXPECT_EQ(LevelObjectUnlocker::Instance->ShownStoreIndex(), 1);
    // The event carries the level reached, 10, not the level the player left.
    EXPECT_EQ(g.Events(), (std::vector<std::string>{"Upgradecurrency_Store store_level=10"}));
    // Taps while it runs buy nothing more.
    EXPECT_FALSE(g.Button().isEnabled);

    NewStorePanel& panel = *g.game.Ui().newStorePanel;
    // Checks just before the delay ends and again after delay and fade, so a panel that opens too
    // early fails as well as one that does not open.
    g.game.StepSeconds(GameController::UpgradePanelDelay - 0.1f);
    EXPECT_FALSE(panel.GetSceneObject().ActiveSelf());
    g.game.StepSeconds(0.1f + NewStorePanel::FadeDuration + 0.05f);
    ASSERT_TRUE(panel.GetSceneObject().ActiveSelf());
    EXPECT_EQ(panel.title->text, "Unlocked!");
    EXPECT_EQ(panel.newStore->text, "New store");
    EXPECT_EQ(panel.btnText->text, "Next");
    EXPECT_FALSE(panel.unlockedCategoryBody->text.empty());

    // The second tap imitates a double tap; it must not cut the closing delay short.
    g.game.Tap(ScreenCentreOf(*panel.nextButton));
    g.game.Tap(ScreenCentreOf(*panel.nextButton));
    g.game.StepSeconds(NewStorePanel::CloseDelay - 0.1f);
    EXPECT_TRUE(g.game.Controller().IsUpgradingStore());
    ASSERT_TRUE(g.FlowDone());
    // The flow ends before the panel is gone, so its fade-out needs this extra time.
    g.game.StepSeconds(NewStorePanel::FadeDuration + 0.1f);
    EXPECT_FALSE(panel.GetSceneObject().ActiveSelf());
    // Set up again for the second store's first upgrade.
    EXPECT_EQ(g.Store().RequiredMoney(), Decimal(250));
    EXPECT_EQ(g.Store().currentLevel, 10);
    EXPECT_TRUE(g.Button().isEnabled);
    // Being enabled and having a tap handler are separate states: the flow has released the
    // button, but a balance of zero cannot cover 250.
    EXPECT_FALSE(g.Store().HasTapHandler());
}

TEST(StoreUpgradeFlowTest, AnOrdinaryUpgradeRevealsTheNextStepAndSetsTheButtonUpAgain) {
    UpgradeGame g(12, "400.50");
    ASSERT_EQ(g.Store().RequiredMoney(), Decimal(750));
    EXPECT_FALSE(g.Store().HasTapHandler());
    // Money earned elsewhere redraws the button for the new balance.
    engine::KeyValueStore::Instance().SetString("moneyv3", "1150.50");
    // The balance was written straight to its key, so the test hands the new amount to ShowButton
    // itself. Now 1150.50 covers the 750, and the button gets its tap handler.
    g.game.Ui().upgradeStore->ShowButton(ApplicationManager::CurrentMoney());
    g.TapButton();
    EXPECT_EQ(g.SavedLevel(), 13);
    // 1150.50 - 750 = 400.50, which happens to equal the starting balance, so the saved level
    // above is what proves the sale.
    EXPECT_EQ(ApplicationManager::CurrentMoney(), Decimal::Parse("400.50"));
    EXPECT_EQ(g.game.Ui().moneyText->text, "<sprite=0> 400.50");
    EXPECT_EQ(LevelObjectUnlocker::Instance->GetStoreUpgradeInfo(), (StoreUpgradeInfo{11, 20, 13}));
    // The tip-box bonus of the second store's levels 11–20 follows the puffs, and OK closes it.
    g.game.StepSeconds(GameController::UpgradePanelDelay + 0.3f);
    TipboxBonusPanel& tipBox = *g.game.Ui().tipBoxBonusPanel;
    ASSERT_TRUE(tipBox.GetSceneObject().ActiveInHierarchy());
    EXPECT_EQ(tipBox.labels.front()->levelText->text, "11");
    EXPECT_EQ(tipBox.labels.back()->levelText->text, "20");
    // Level 13 lies inside the second store, so the new-store panel must stay closed.
    EXPECT_FALSE(g.game.Ui().newStorePanel->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(g.game.Controller().IsUpgradingStore());
    g.game.Tap(ScreenCentreOf(*tipBox.okButton));
    ASSERT_TRUE(g.FlowDone());
    EXPECT_FALSE(tipBox.GetSceneObject().ActiveInHierarchy());
    EXPECT_EQ(g.Store().RequiredMoney(), Decimal(1000));
    EXPECT_EQ(g.Store().currentLevel, 13);
    // Once the tap-to-play area takes taps again, the start tap plays the level as usual.
    g.game.StepSeconds(UIController::TapToPlayLockAfterUpgrade);
    g.game.StartAndWaitForCash();
}

// The video is offered with the remote switch on, a last payment in cash and a balance of 0. The
// two blocks before it cover a payment flag of 0 and a missing switch.
TEST(StoreUpgradeFlowTest, AVideoPaysOnlyRightAfterACashUpgrade) {
    const std::vector<std::pair<std::string, std::string>> videos{{"rewarded_video_store_upgrade", "true"}};
    {
        // A new player who cannot pay sees the greyed cost, no video.
        UpgradeGame g(0, "0", videos, 0);
        EXPECT_FALSE(g.Store().IsRewardedVideoOffered());
        EXPECT_TRUE(UpgradeGame::Shown(g.Button().PassiveCostLabel));
    }
    {
        // Without the remote switch no video is offered either.
        UpgradeGame g(1, "0", {}, 1);
        EXPECT_FALSE(g.Store().IsRewardedVideoOffered());
    }
    UpgradeGame g(1, "0", videos, 1);
    ASSERT_TRUE(g.Store().IsRewardedVideoOffered());
    EXPECT_TRUE(g.Button().rewardedVideo->ActiveSelf());
    EXPECT_FALSE(UpgradeGame::Shown(g.Button().ActiveCostLabel));
    EXPECT_FALSE(UpgradeGame::Shown(g.Button().PassiveCostLabel));
    g.TapButton();
    // The ad takes time to play, so the save is read once it is no longer pending.
    ASSERT_TRUE(g.game.StepUntil([] { return !AdsAPI::IsRewardedVideoPending(); }, 60));
    EXPECT_EQ(g.SavedLevel(), 2);
    // Clearing the flag is what turns the next offer back to cash, as the end of this test checks.
    EXPECT_EQ(g.Flag(), 0);
    EXPECT_EQ(ApplicationManager::CurrentMoney(), Decimal::Zero());
    // A video upgrade has its own event name, so the two ways of paying can be told apart.
    EXPECT_EQ(g.Events(), (std::vector<std::string>{"Upgrade_rewardedvideo_Store store_level=2"}));
    g.game.StepSeconds(GameController::UpgradePanelDelay + 0.3f);
    g.game.Tap(ScreenCentreOf(*g.game.Ui().tipBoxBonusPanel->okButton));
    ASSERT_TRUE(g.FlowDone());
    // The next one is cash again.
    EXPECT_FALSE(g.Store().IsRewardedVideoOffered());
    EXPECT_TRUE(UpgradeGame::Shown(g.Button().PassiveCostLabel));
}

} // namespace
