// The level-end chain in a real level scene: what a sale earns, when it is credited and saved, the order
// of the screens and the adverts between them.
#include "game/level/ApplicationManager.h"
#include "game/level/GameController.h"
#include "game/level/StoredDrawerHelper.h"
#include "game/money/CashRegister.h"
#include "game/money/CashRegisterSlot.h"
#include "game/ui/RateUsWrapper.h"
#include "platform/base/KeyValueStore.h"
#include "platform/base/Log.h"
#include "platform/base/RemoteConfigStore.h"
#include "platform/services/AdManager.h"
#include "tests/support/LevelSceneHarness.h"

#include <gtest/gtest.h>

using engine::Decimal;
using testing_support::LevelSceneHarness;
using testing_support::LevelsDocument;

namespace {

Decimal D(const char* text) {
    return Decimal::Parse(text);
}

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
    const Case cases[] = {{0, "3.99", "3.99"}, {5, "3.99", "4.1895"}, {10, "12.5", "13.75"}, {0, "0", "0"}};
    for (const Case& c : cases)
        EXPECT_EQ(GameController::SaleRevenue(D(c.price), c.bonus), D(c.revenue))
            << c.bonus << " " << c.price;
    EXPECT_EQ(GameController::SaleRevenue(D("3.99"), 5) * Decimal(3), D("12.5685"));
}

TEST(LevelEndChainTest, AMultiplierBelowOneIsThreeWithAWarning) {
    auto& config = engine::RemoteConfigStore::Instance();
    const std::pair<const char*, int> cases[] = {{nullptr, 3}, {"5", 5}, {"1", 1}, {"0", 3}, {"-2", 3}};
    for (const auto& [value, expected] : cases) {
        config.Clear();
        if (value)
            config.Set("level_complete_rv_multiplier", value);
        engine::LogCapture log;
        EXPECT_EQ(GameController::LevelCompleteMultiplier(), expected) << (value ? value : "absent");
        EXPECT_EQ(log.Contains("below 1"), expected != std::atoi(value ? value : "3"));
    }
    config.Clear();
}

// Career rank 1 gives 5 %: 3.99 earns 4.1895, credited as it is and stored to the cent.
TEST(LevelEndChainTest, TheIncomeIsCreditedOnceAndTheDrawerSavedBeforeTheNextLevel) {
    LevelSceneHarness game(LevelsDocument({Level("3.99", "1x5"), Level("4", "1x5")}));
    engine::KeyValueStore::Instance().SetInt("CareerRank", 1);
    game.Start();
    std::vector<LevelCompletionInfo> completed;
    game.Controller().OnLevelCompleted.AddListener(
        [&](const LevelCompletionInfo& i) { completed.push_back(i); });
    game.PlayToChange();
    game.GiveChange(D("1"));
    game.GiveChange(D("0.01"));
    ASSERT_EQ(game.Controller().GetGameState(), GameState::End);
    const int fives = game.Slot(D("5")).moneyCount;
    ASSERT_TRUE(game.PlayThroughLevelEnd());

    ASSERT_EQ(completed.size(), 1u);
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
        LevelSceneHarness game(LevelsDocument({Level("4", "1x5"), Level("4", "1x5")}),
                               {{"is_rate_us_enabled", "true"},
                                {"rate_us_after_level", "1"},
                                {"star_inter_after_level", interstitialDue ? "1" : "2"}});
        engine::AdManager::Reset();
        game.Start();
        game.PlayToChange();
        game.GiveChange(D("1"));
        game.StepSeconds(GameController::CheerDelay + GameController::LevelEndDelay + 0.2f);
        auto& store = engine::KeyValueStore::Instance();
        EXPECT_EQ(engine::AdManager::Instance().IsInterstitialShowing(), interstitialDue);
        EXPECT_EQ(store.GetInt(RateUsWrapper::RateUsShownKey, 0), interstitialDue ? 0 : 1);
        engine::AdManager::Reset();
    }
}
