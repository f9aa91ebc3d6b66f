// Career ranks in a real level scene: the main menu's button, buying ranks with the finger, the popup's
// rows, and the remote lists the ranks are priced and paid by.
#include "game/config/RemoteConfigAPI.h"
#include "game/level/ApplicationManager.h"
#include "game/progression/CareerRankRowView.h"
#include "game/progression/CareerUpgradeButtonView.h"
#include "game/progression/CareerUpgradePopupView.h"
#include "game/progression/CareerUpgradeProcessor.h"
#include "game/ui/FadeInOutBehaviour.h"
#include "game/ui/UIController.h"
#include "platform/base/KeyValueStore.h"
#include "platform/base/Log.h"
#include "platform/base/RemoteConfigStore.h"
#include "platform/engine/World.h"
#include "platform/services/AnalyticsService.h"
#include "tests/support/LevelSceneHarness.h"
#include "tests/support/UiPoints.h"

#include <gtest/gtest.h>

using engine::Decimal;
using testing_support::LevelSceneHarness;
using testing_support::LevelsDocument;
using testing_support::ScreenCentreOf;

namespace {

// The remote entry that switches the feature on. A game built with an empty list instead has no
// career button.
const std::vector<std::pair<std::string, std::string>> kCareerOn{{"is_career_active", "true"}};

// The scene needs a level to load, but the career tests stay in the lobby and do not play it.
std::string OneLevel() {
    return LevelsDocument({R"({"Product": 1, "Price": 10, "CashPayment": "1x20"})"});
}

// A fresh game with the feature on, `balance` saved and `rank` already owned, waiting in the lobby with
// the menu's buttons shown.
struct CareerGame {
    LevelSceneHarness game;
    // The harness is built first, in the initialiser list. Balance and rank are then written to
    // the store before Start, so the scene opens with them. The short step afterwards gives the
    // menu's buttons time to fade in.
    explicit CareerGame(const char* balance, int rank = 0,
                        std::vector<std::pair<std::string, std::string>> remote = kCareerOn)
        : game(OneLevel(), remote) {
        auto& store = engine::KeyValueStore::Instance();
        store.SetString("moneyv3", balance);
        store.SetInt(CareerUpgradeProcessor::RankKey, rank);
        game.Start();
        game.StepSeconds(0.3f);
    }
    // Looks the processor up in the current world on each call, so no pointer is kept from one
    // game to the next.
    CareerUpgradeProcessor& Processor() const {
        return *engine::World::Get().FindObjectOfType<CareerUpgradeProcessor>();
    }
    CareerUpgradeButtonView& Button() const { return *Processor().UpgradeButtonView; }
    CareerUpgradePopupView& Popup() const { return *Processor().CareerUpgradePopupView; }
    // Checks both the active state and the fade, since a button can be faded out while its object
    // is still active.
    bool ButtonShown() const {
        return Button().GetSceneObject().ActiveInHierarchy() &&
               Button().GetComponent<FadeInOutBehaviour>()->IsShown();
    }
    // Taps the middle of the button whether or not it is enabled, so the tests can also show that
    // a tap is refused. The step gives the popup time to appear.
    void TapButton() {
        game.Tap(ScreenCentreOf(*Button().Button));
        game.StepSeconds(0.3f);
    }
};

// Folds a row into one string, colour tags included, so a whole popup can be compared as a list.
// An owned first rank reads "1 <color=#F7B500>+5% income</color> lit".
std::string RowText(const CareerRankRowView& row) {
    return row.Rank->text + " " + row.Description->text + (row.IsHighlighted() ? " lit" : "");
}

std::vector<std::string> Rows(const CareerUpgradePopupView& popup) {
    std::vector<std::string> rows;
    for (const auto& row : popup.Rows)
        rows.push_back(RowText(*row));
    return rows;
}

} // namespace

TEST(CareerUpgradeProcessorTest, AFreshPlayerSeesTheFirstTitleAndThePriceOfRankOne) {
    struct Case {
        const char* balance;
        bool enabled;
    };
    // The two sides of the price of 30: one cent short leaves the button disabled, and exactly 30
    // is enough.
    for (const Case& c : {Case{"29.99", false}, Case{"30", true}}) {
        CareerGame career(c.balance);
        EXPECT_TRUE(career.ButtonShown()) << c.balance;
        EXPECT_EQ(career.Button().Title->text, "Promotion");
        EXPECT_EQ(career.Button().Rank->text, "Trainee");
        EXPECT_EQ(career.Button().Value->text, "<sprite=0> 30");
        EXPECT_EQ(career.Button().Button->interactable, c.enabled) << c.balance;
        EXPECT_EQ(career.Button().ButtonTop->interactable, c.enabled) << c.balance;
        EXPECT_EQ(career.Button().Value->color,
                  c.enabled ? career.Button().EnabledText : career.Button().DisabledText);
        // A disabled button takes no money.
        career.TapButton();
        // With 30 the tap buys rank 1. With 29.99 the same tap leaves the rank at 0.
        EXPECT_EQ(CareerUpgradeProcessor::Rank(), c.enabled ? 1 : 0) << c.balance;
    }
}

TEST(CareerUpgradeProcessorTest, BuyingRankOnePaysShowsThePopupAndReports) {
    // Opened before the game is built, so the purchase is recorded in memory. The reference is
    // good until Close at the end of the test.
    engine::MemoryAnalyticsService& analytics = engine::AnalyticsService::OpenInMemory();
    CareerGame career("45.50");
    UIController& ui = career.game.Ui();
    career.TapButton();

    EXPECT_EQ(CareerUpgradeProcessor::Rank(), 1);
    // 45.50 less the 30 of rank 1.
    EXPECT_EQ(ApplicationManager::CurrentMoney(), Decimal::Parse("15.50"));
    EXPECT_EQ(ui.moneyText->text, "<sprite=0> 15.50");
    EXPECT_TRUE(career.Popup().IsShown());
    // Only the rank just bought is lit and gold, and the ranks still ahead are white. The fifth
    // row names a new title instead of a percentage.
    EXPECT_EQ(
        Rows(career.Popup()),
        (std::vector<std::string>{"1 <color=#F7B500>+5% income</color> lit",
                                  "2 <color=white>+6% income</color>", "3 <color=white>+7% income</color>",
                                  "4 <color=white>+8% income</color>", "5 <color=white>Cashier</color>"}));
    EXPECT_EQ(career.Popup().Rows[0]->RankBackground->color, CareerRankRowView::HighlightColor);
    EXPECT_EQ(career.Popup().Rows[1]->RankBackground->color, engine::Color::White());
    EXPECT_EQ(career.Popup().OK->text, "OK");
    // The next rank's price, not affordable any more.
    EXPECT_EQ(career.Button().Value->text, "<sprite=0> 250");
    // The 15.50 left is below the 250 of rank 2, so the button has been redrawn for the new
    // balance as well as the new price.
    EXPECT_FALSE(career.Button().Button->interactable);
    // The menu is hidden while the popup is up, and OK brings it back to full alpha below.
    EXPECT_FLOAT_EQ(ui.mainMenu->alpha, 0);

    bool reported = false;
    for (const auto& record : analytics.Records())
        if (record.name == "Upgrade_Career") {
            reported = true;
            // Find gives null when the parameter is missing, so the fatal check has to come before
            // the value is read. std::get would throw if the level had been stored as another
            // type.
            const auto* level = record.parameters.Find("career_level");
            ASSERT_NE(level, nullptr);
            EXPECT_EQ(std::get<std::int32_t>(*level), 1);
        }
    // Without this flag the loop would pass silently when no such event was recorded.
    EXPECT_TRUE(reported);

    career.game.Tap(ScreenCentreOf(*career.Popup().OK));
    career.game.StepSeconds(0.6f);
    EXPECT_FALSE(career.Popup().IsShown());
    EXPECT_FLOAT_EQ(ui.mainMenu->alpha, 1);
    engine::AnalyticsService::Close();
}

// The popup shows the group of five the new rank belongs to.
TEST(CareerUpgradeProcessorTest, ThePopupShowsTheNewRanksGroupOfFive) {
    struct Case {
        int newRank;
        std::vector<std::string> rows;
    };
    // Ranks 5 and 6 lie on either side of a group's edge: 5 completes the rows 1 to 5, and 6 opens
    // the rows 6 to 10 with only its own row lit. A title row such as Cashier stays white even
    // when it is lit.
    const std::vector<Case> cases{
        {5,
         {"1 <color=#F7B500>+5% income</color> lit", "2 <color=#F7B500>+6% income</color> lit",
          "3 <color=#F7B500>+7% income</color> lit", "4 <color=#F7B500>+8% income</color> lit",
          "5 <color=white>Cashier</color> lit"}},
        {6,
         {"6 <color=#F7B500>+12% income</color> lit", "7 <color=white>+14% income</color>",
          "8 <color=white>+16% income</color>", "9 <color=white>+18% income</color>",
          "10 <color=white>Head cashier</color>"}},
    };
    for (const Case& c : cases) {
        // Starts one rank below, so that a single tap buys the rank under test. The balance is
        // large enough for the price not to matter.
        CareerGame career("100000", c.newRank - 1);
        career.TapButton();
        // Fatal, since the popup's rows mean nothing if the purchase did not go through.
        ASSERT_EQ(CareerUpgradeProcessor::Rank(), c.newRank);
        EXPECT_EQ(Rows(career.Popup()), c.rows) << c.newRank;
    }
}

TEST(CareerUpgradeProcessorTest, TheButtonIsHiddenOnceEveryRankIsOwnedOrTheFeatureIsOff) {
    {
        // Rank 14 still carries the title gained at rank 10. One tap buys rank 15, the last one,
        // and with nothing left to sell the button fades out.
        CareerGame career("100000", 14);
        EXPECT_EQ(career.Button().Rank->text, "Head cashier");
        career.TapButton();
        EXPECT_EQ(CareerUpgradeProcessor::Rank(), 15);
        career.game.StepSeconds(0.3f);
        EXPECT_FALSE(career.ButtonShown());
        EXPECT_FALSE(CareerUpgradeProcessor::IsUpgradeAvailable());
    }
    // The balance and rank would allow a purchase here, so only the missing remote entry can be
    // what hides the button. The braces above end the first game before this one is built.
    CareerGame off("100000", 0, {});
    EXPECT_FALSE(off.ButtonShown());
}

// A store upgrade bought in the same lobby may have spent the money the button was drawn with.
TEST(CareerUpgradeProcessorTest, ATapChecksTheBalanceAgain) {
    CareerGame career("40");
    ASSERT_TRUE(career.Button().Button->interactable);
    // Takes the balance from 40 to 20, below the price of 30, after the button was drawn as
    // enabled. The tap has to notice this itself: it sells nothing, opens no popup and leaves the
    // button disabled.
    ApplicationManager::instance->DecreaseTotalRevenue(Decimal(20));
    career.TapButton();
    EXPECT_EQ(CareerUpgradeProcessor::Rank(), 0);
    EXPECT_EQ(ApplicationManager::CurrentMoney(), Decimal(20));
    EXPECT_FALSE(career.Popup().IsShown());
    EXPECT_FALSE(career.Button().Button->interactable);
}

TEST(CareerUpgradeProcessorTest, RemoteListsAndStoredRanksAreReadSafely) {
    // The game is not started. The harness is here for the stores it sets up, and the checks below
    // read them through static functions.
    LevelSceneHarness game(OneLevel());
    auto& config = engine::RemoteConfigStore::Instance();
    auto& store = engine::KeyValueStore::Instance();

    // A bonus list shorter than the rank: its last entry.
    config.Set("career_upgrade_bonuses", "5,6");
    // Rank 4 would need a fourth entry, but the list has two, so the bonus is the last one, 6.
    store.SetInt(CareerUpgradeProcessor::RankKey, 4);
    EXPECT_EQ(RemoteConfigAPI::CurrentCareerUpgradeBonus(), 6);

    // A negative entry anywhere refuses the whole list, with a warning.
    engine::LogCapture log;
    config.Set("career_upgrade_bonuses", "5,-200,7");
    config.Set("career_upgrade_costs", "30,-5");
    // The valid 5 and 7 are dropped along with the -200: the defaults replace the whole list, and
    // no entry is skipped or clamped. Dropping one entry would shift the bonuses of the ranks
    // after it.
    EXPECT_EQ(RemoteConfigAPI::CareerUpgradeBonusPercentages(),
              RemoteConfigAPI::DefaultCareerUpgradeBonuses());
    EXPECT_EQ(RemoteConfigAPI::CareerUpgradeCosts(), RemoteConfigAPI::DefaultCareerUpgradeCosts());
    // Each warning has to name its own key, so that the log tells which remote list was refused.
    EXPECT_NE(log.Text().find("career_upgrade_bonuses"), std::string::npos);
    EXPECT_NE(log.Text().find("career_upgrade_costs"), std::string::npos);

    // A stored rank below 0 is no rank; ranks past the last title keep it.
    store.SetInt(CareerUpgradeProcessor::RankKey, -3);
    EXPECT_EQ(CareerUpgradeProcessor::Rank(), 0);
    // The bonus follows the same rule as the rank, so a negative stored value neither indexes the
    // list nor gives a bonus.
    EXPECT_EQ(RemoteConfigAPI::CurrentCareerUpgradeBonus(), 0);
    EXPECT_EQ(CareerUpgradeProcessor::TitleKey(-3), LocalisationKey::CAREER_UPGRATE_RANK_0);
    EXPECT_EQ(CareerUpgradeProcessor::TitleKey(19), LocalisationKey::CAREER_UPGRATE_RANK_3);
    // Titles change every five ranks, so 19 falls under title 3 by 19 / 5 = 3. For 40 that would
    // give 8, past the last title, and it is held at 3.
    EXPECT_EQ(CareerUpgradeProcessor::TitleKey(40), LocalisationKey::CAREER_UPGRATE_RANK_3);
}
