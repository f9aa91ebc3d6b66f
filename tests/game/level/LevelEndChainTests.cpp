// The level-end chain in a real level scene: what a sale earns, when it is credited and saved, the order
// of the screens and the adverts between them.
#include "game/level/ApplicationManager.h"
#include "game/level/AutoPlayPanels.h"
#include "game/level/GameController.h"
#include "game/level/StoredDrawerHelper.h"
#include "game/money/CashRegister.h"
#include "game/money/CashRegisterSlot.h"
#include "game/progression/EndOfDayPanel.h"
#include "game/progression/SuccessPanel.h"
#include "game/progression/UnlockedNewItemPanel.h"
#include "game/ui/RateUsWrapper.h"
#include "game/ui/UIController.h"
#include "platform/base/KeyValueStore.h"
#include "platform/base/Log.h"
#include "platform/base/RemoteConfigStore.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/services/AdManager.h"
#include "tests/support/Amount.h"
#include "tests/support/LevelSceneHarness.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using engine::Decimal;
using testing_support::LevelSceneHarness;
using testing_support::LevelsDocument;

namespace {

using testing_support::D;

// The price goes into the JSON as a bare number and the payment as a quoted string of count x
// denomination, so "1x10,1x5" is a ten and a five. Both are pasted in unescaped and must already
// be valid there.
std::string Level(const char* price, const char* payment) {
    return std::string(R"({"Product": 1, "Price": )") + price + R"(, "CashPayment": ")" + payment + "\"}";
}

} // namespace

TEST(LevelEndChainTest, TheRevenueIsThePriceRaisedByTheCareerBonus) {
    struct Case {
        int bonus;
        const char* price;
        const char* revenue;
    };
    // The bonus is a percentage on top of the price, and the product isn't rounded: 3.99 * 1.05 =
    // 4.1895.
    const Case cases[] = {{0, "3.99", "3.99"}, {5, "3.99", "4.1895"}, {10, "12.5", "13.75"}, {0, "0", "0"}};
    for (const Case& c : cases)
        EXPECT_EQ(GameController::SaleRevenue(D(c.price), c.bonus), D(c.revenue))
            << c.bonus << " " << c.price;
    // Multiplying shows why the fractions of a cent are kept: 4.1895 * 3 = 12.5685, while a
    // revenue rounded first to 4.19 would give 12.57.
    EXPECT_EQ(GameController::SaleRevenue(D("3.99"), 5) * Decimal(3), D("12.5685"));
}

TEST(LevelEndChainTest, AMultiplierBelowOneIsThreeWithAWarning) {
    auto& config = engine::RemoteConfigStore::Instance();
    // A null value stands for a key that isn't set at all. That gives the default 3 without a
    // warning, and 1 is the smallest configured value that is taken as it is.
    const std::pair<const char*, int> cases[] = {{nullptr, 3}, {"5", 5}, {"1", 1}, {"0", 3}, {"-2", 3}};
    for (const auto& [value, expected] : cases) {
        config.Clear();
        if (value)
            config.Set("level_complete_rv_multiplier", value);
        // The capture begins after the value is set and lasts for one case, so a warning from one
        // case can't satisfy the next.
        engine::LogCapture log;
        EXPECT_EQ(GameController::LevelCompleteMultiplier(), expected) << (value ? value : "absent");
        // The warning is expected just when the result differs from the configured number: "0"
        // parses to 0 but yields 3, so it warns. An absent value is compared as "3", equals the
        // result and must stay silent.
        EXPECT_EQ(log.Contains("below 1"), expected != std::atoi(value ? value : "3"));
    }
    // The store is shared by the whole process, so the last case's "-2" would otherwise leak into
    // later tests.
    config.Clear();
}

// Career rank 1 gives 5 %: 3.99 earns 4.1895, credited as it is and stored to the cent.
TEST(LevelEndChainTest, TheIncomeIsCreditedOnceAndTheDrawerSavedBeforeTheNextLevel) {
    LevelSceneHarness game(LevelsDocument({Level("3.99", "1x5"), Level("4", "1x5")}));
    // The rank has to be in the store before the game starts and the sale is made, or the 5 %
    // would be missing from the income.
    engine::KeyValueStore::Instance().SetInt("CareerRank", 1);
    game.Start();
    std::vector<LevelCompletionInfo> completed;
    game.Controller().OnLevelCompleted.AddListener(
        [&](const LevelCompletionInfo& i) { completed.push_back(i); });
    game.PlayToChange();
    // A 5 for 3.99 leaves 1.01 of change: a one and a cent. The sale ends only when both are
    // handed over.
    game.GiveChange(D("1"));
    game.GiveChange(D("0.01"));
    ASSERT_EQ(game.Controller().GetGameState(), GameState::End);
    // Read after the sale, so the count includes the customer's 5. The saved drawer must match
    // this number, not the one the level began with.
    const int fives = game.Slot(D("5")).moneyCount;
    ASSERT_TRUE(game.PlayThroughLevelEnd());

    ASSERT_EQ(completed.size(), 1u);
    // No multiplier was claimed here, so the income equals the raised price, both with their four
    // decimals. Only the stored balance below is rounded, from 4.1895 to 4.19.
    EXPECT_EQ(completed[0].PriceOfItem, D("4.1895"));
    EXPECT_EQ(completed[0].IncomeFromLevel, D("4.1895"));
    auto& store = engine::KeyValueStore::Instance();
    EXPECT_EQ(store.GetString("moneyv3"), "4.19");
    EXPECT_EQ(store.GetInt(StoredDrawerHelper::MoneyInRegisterKey(D("5")), -1), fives);
    EXPECT_EQ(ApplicationManager::instance->GetLevel(), 2);
}

// At a level where both are due, the interstitial wins and the rate-us prompt is not even tried.
TEST(LevelEndChainTest, ALevelEndShowsAnInterstitialOrTheRateUsPromptNeverBoth) {
    for (const bool interstitialDue : {true, false}) {
        // With the interstitial set to start after level 1 it is due at this first level end; with
        // 2 it isn't yet, which leaves the way to the prompt, due after level 1 in both rounds.
        LevelSceneHarness game(LevelsDocument({Level("4", "1x5"), Level("4", "1x5")}),
                               {{"is_rate_us_enabled", "true"},
                                {"rate_us_after_level", "1"},
                                {"star_inter_after_level", interstitialDue ? "1" : "2"}});
        engine::AdManager::Reset();
        game.Start();
        game.PlayToChange();
        game.GiveChange(D("1"));
        // Waits out the cheer and the level-end delay, with 0.2 s to spare, so that the choice
        // between advert and prompt has been made.
        game.StepSeconds(GameController::CheerDelay + GameController::LevelEndDelay + 0.2f);
        auto& store = engine::KeyValueStore::Instance();
        EXPECT_EQ(engine::AdManager::Instance().IsInterstitialShowing(), interstitialDue);
        EXPECT_EQ(store.GetInt(RateUsWrapper::RateUsShownKey, 0), interstitialDue ? 0 : 1);
        // In the first round the interstitial is still showing; it must not carry over into the
        // next round or a later test.
        engine::AdManager::Reset();
    }
}

namespace {

// Plays the level-end screens as the automated player would and writes down each panel as it opens.
std::vector<std::string> PlayAndRecordPanels(LevelSceneHarness& game, const AutoPlayChoices& choices = {}) {
    std::vector<std::string> opened;
    ApplicationManager& manager = *ApplicationManager::instance;
    // The day and level at the start mark when the end screens are over: the loop stops as soon as
    // either one changes.
    const int day = manager.GetDay(), level = manager.GetLevel();
    UIController& ui = game.Ui();
    const std::pair<const char*, std::function<bool()>> panels[] = {
        {"level complete", [&] { return ui.successPanel->GetSceneObject().ActiveInHierarchy(); }},
        {"new category", [&] { return ui.unlockedNewItemPanel->GetSceneObject().ActiveInHierarchy(); }},
        {"end of day", [&] { return ui.endOfDayPanel->GetSceneObject().ActiveInHierarchy(); }},
    };
    // Ninety seconds of game time bound the loop, so a panel that never closes ends in a failed
    // comparison and not in a hang.
    const double until = engine::Time::GameTime() + 90;
    while ((manager.GetDay() == day && manager.GetLevel() == level) && engine::Time::GameTime() < until) {
        // Panels are polled once per turn and noted at their first sighting only, so the list
        // gives the order of opening without repeats. The check comes before the tap, since the
        // tap may close the panel.
        for (const auto& [name, shown] : panels)
            if (shown() && (opened.empty() || opened.back() != name) &&
                std::find(opened.begin(), opened.end(), name) == opened.end())
                opened.emplace_back(name);
        if (auto tap = FindLevelEndTap(ui, choices))
            game.Tap(tap->point);
        else
            game.StepFrames(1);
    }
    return opened;
}

// Returns nothing because ASSERT_TRUE needs a void function. A failure here leaves only this
// helper, and the calling test goes on.
void SellAtExactChange(LevelSceneHarness& game) {
    game.StartAndWaitForCash();
    game.PutAllCashAway();
    ASSERT_TRUE(game.StepUntilState(GameState::End, 5));
}

} // namespace

// Unlocks at 3 sales; day 1 has three levels, day 2 two. Every sale is paid exactly, so no change is due.
TEST(LevelEndChainTest, TheScreensComeInTheirOrderAndOnlyWhenDue) {
    const std::string document = R"({"MinimumVersion": "0.1", "InitialCash": {"Dollar1": 10},
        "Unlocks": [{"RequiredSale": 3, "Category": 8}],
        "Days": [{"Levels": [{"Product": 1, "Price": 5, "CashPayment": "1x5"},
                             {"Product": 1, "Price": 5, "CashPayment": "1x5"},
                             {"Product": 1, "Price": 10, "CashPayment": "1x10"}]},
                 {"Levels": [{"Product": 1, "Price": 5, "CashPayment": "1x5"},
                             {"Product": 1, "Price": 5, "CashPayment": "1x5"}]}]})";
    LevelSceneHarness game(document);
    game.Start();
    // The third sale is both the last of day 1 and the one that reaches RequiredSale 3, so all
    // three screens are due. Four of the five levels are played: 5 + 5 + 10 + 5 = 25, which with
    // the 12 of tips makes the final 37.
    const std::vector<std::vector<std::string>> expected = {
        {"level complete"},
        {"level complete"},
        {"level complete", "new category", "end of day"},
        {"level complete"},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_TRUE(game.StepUntilState(GameState::Lobby)) << i;
        game.StepFrames(2);
        SellAtExactChange(game);
        EXPECT_EQ(PlayAndRecordPanels(game), expected[i]) << "level " << i + 1;
    }
    // Day 1's 20.00 of sales earned 12.00 of tips with the video watched.
    EXPECT_EQ(ApplicationManager::CurrentMoney(), D("37"));
}

// The multiplied income is credited when the level-complete panel closes; the tips only once their video
// has been watched to the end.
TEST(LevelEndChainTest, TheVideosMultiplyTheIncomeAndPayTheTips) {
    // The document's only level is also the last of its day, so the end-of-day panel follows at
    // once and the loop below can wait for day 2.
    LevelSceneHarness game(LevelsDocument({Level("12.5", "1x10,1x5")}));
    game.Start();
    std::vector<LevelCompletionInfo> completed;
    game.Controller().OnLevelCompleted.AddListener(
        [&](const LevelCompletionInfo& i) { completed.push_back(i); });
    game.PlayToChange();
    game.GiveChange(D("1"));
    game.GiveChange(D("1"));
    game.GiveChange(D("0.5"));
    ASSERT_EQ(game.Controller().GetGameState(), GameState::End);

    AutoPlayChoices videos;
    videos.Set("claim", "video");
    // Stays empty if the end-of-day panel is never seen open, which the assertion after the loop
    // catches before the value is read.
    std::optional<Decimal> balanceWhileTipsOffered;
    UIController& ui = game.Ui();
    ApplicationManager& manager = *ApplicationManager::instance;
    const double until = engine::Time::GameTime() + 90;
    while (manager.GetDay() == 1 && engine::Time::GameTime() < until) {
        // A closing panel is left out because the tips may already be credited by then. The last
        // balance read while it was open is the one kept.
        if (ui.endOfDayPanel->GetSceneObject().ActiveInHierarchy() && !ui.endOfDayPanel->IsClosing())
            balanceWhileTipsOffered = ApplicationManager::CurrentMoney();
        if (auto tap = FindLevelEndTap(ui, videos))
            game.Tap(tap->point);
        else
            game.StepFrames(1);
    }
    ASSERT_EQ(manager.GetDay(), 2);
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0].PriceOfItem, D("12.5"));
    // 12.5 at the default multiplier of 3 is 37.5, while the item's price is reported
    // unmultiplied.
    EXPECT_EQ(completed[0].IncomeFromLevel, D("37.5"));
    ASSERT_TRUE(balanceWhileTipsOffered);
    EXPECT_EQ(*balanceWhileTipsOffered, D("37.5"));
    // The tips add 7.5, which is 0.6 of the 12.5 sale, the same share as 12 of 20 in the test
    // above. They follow the sale, not the tripled income.
    EXPECT_EQ(ApplicationManager::CurrentMoney(), D("45"));
}
