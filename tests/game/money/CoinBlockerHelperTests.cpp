// The coin cover in a real level scene: closed while no level needed coins, opened for good 0.5 s into the
// payment phase of the first that does, and open from the start when the switch is off or the player is
// past the catalogue's first coin payment.
#include "game/level/GameController.h"
#include "game/money/CashRegister.h"
#include "game/money/CashRegisterSlot.h"
#include "game/money/CoinBlockerHelper.h"
#include "game/ui/UIController.h"
#include "platform/base/KeyValueStore.h"
#include "platform/render/BoxCollider.h"
#include "tests/support/LevelSceneHarness.h"

#include <gtest/gtest.h>

using engine::Decimal;
using testing_support::LevelSceneHarness;
using testing_support::LevelsDocument;

namespace {

std::string Level(const char* price, const char* payment) {
    return std::string(R"({"Product": 1, "Price": )") + price + R"(, "CashPayment": ")" + payment + "\"}";
}

const std::vector<std::pair<std::string, std::string>> kClosedCoins{{"closed_coin_slots", "true"}};

CoinBlockerHelper& Cover(LevelSceneHarness& game) {
    return *game.Drawer().GetComponent<CoinBlockerHelper>();
}

// What a player can see and touch of the coin compartments.
struct CoinsSeen {
    bool lidShown;
    bool contentsShown;
    bool touchable;
};

CoinsSeen Look(LevelSceneHarness& game) {
    CoinBlockerHelper& cover = Cover(game);
    CashRegisterSlot& coin = game.Slot(Decimal::Parse("0.25"));
    return {cover.CoinBlocker->ActiveSelf(), coin.contents->ActiveInHierarchy(),
            coin.GetSceneObject().GetComponent<engine::BoxCollider>()->Enabled()};
}

void ExpectOpen(LevelSceneHarness& game) {
    const CoinsSeen seen = Look(game);
    EXPECT_FALSE(Cover(game).IsBlocked());
    EXPECT_TRUE(seen.contentsShown);
    EXPECT_TRUE(seen.touchable);
}

void ExpectClosed(LevelSceneHarness& game) {
    const CoinsSeen seen = Look(game);
    EXPECT_TRUE(Cover(game).IsBlocked());
    EXPECT_TRUE(seen.lidShown);
    EXPECT_FALSE(seen.contentsShown);
    EXPECT_FALSE(seen.touchable);
}

bool EffectsPlayed(LevelSceneHarness& game) {
    for (const auto& effect : Cover(game).Effects)
        if (effect && effect->IsAlive())
            return true;
    return false;
}

} // namespace

TEST(CoinBlockerHelperTest, SwitchedOffTheCoinsAreOpenOnEveryLevel) {
    LevelSceneHarness game(LevelsDocument({Level("10", "1x20")}));
    game.Start();
    ExpectOpen(game);
    EXPECT_FALSE(Look(game).lidShown);
}

TEST(CoinBlockerHelperTest, BanknoteSalesKeepTheLidOn) {
    LevelSceneHarness game(LevelsDocument({Level("10", "1x20"), Level("4", "1x5")}), kClosedCoins);
    game.Start();
    ExpectClosed(game);
    game.PlayToChange();
    ExpectClosed(game);
    EXPECT_FALSE(CoinBlockerHelper::HasUnlockedCoins());
    // Ten back in banknotes ends the sale with the coins still covered.
    game.GiveChange(Decimal(10));
    EXPECT_TRUE(game.StepUntilState(GameState::End));
    ExpectClosed(game);
}

// The first coin payment opens the coins 0.5 s after the payment starts going into the drawer, with the
// effects, and they stay open on the next level (without effects).
TEST(CoinBlockerHelperTest, AQuarterInThePaymentOpensTheCoinsForGood) {
    LevelSceneHarness game(LevelsDocument({Level("1", "1x1,1x0.25"), Level("4", "1x5")}), kClosedCoins);
    game.Start();
    ExpectClosed(game);
    bool received = false;
    game.Controller().OnCashPaymentReceived.AddListener(
        [&](const std::vector<Decimal>&) { received = true; });
    game.Ui().OnClickStart();
    ASSERT_TRUE(game.StepUntil([&] { return received; }, 10));
    EXPECT_TRUE(CoinBlockerHelper::HasUnlockedCoins());
    EXPECT_EQ(engine::KeyValueStore::Instance().GetInt(CoinBlockerHelper::HasUnlockedCoinsKey), 1);

    game.StepSeconds(0.45f);
    ExpectClosed(game);
    game.StepSeconds(0.1f);
    ExpectOpen(game);
    EXPECT_TRUE(EffectsPlayed(game));

    // The lid lifts off and is gone; the sale plays on with the coins.
    game.StepSeconds(0.5f);
    EXPECT_FALSE(Look(game).lidShown);
    game.PutAllCashAway();
    ASSERT_TRUE(game.StepUntilState(GameState::RefundChange));
    game.GiveChange(Decimal::Parse("0.25"));
    ASSERT_TRUE(game.PlayThroughLevelEnd());
    ASSERT_TRUE(game.StepUntil([&] { return game.Controller().Level() == 2; }, 30));
    game.StepFrames(2);
    ExpectOpen(game);
    EXPECT_FALSE(Look(game).lidShown);
    EXPECT_FALSE(EffectsPlayed(game));
}

// 2.50 back from a 5 can only be made with coins: such a sale opens the coins like a coin payment, even
// though the customer paid with a banknote. Without it the sale could never end.
TEST(CoinBlockerHelperTest, ChangeThatNeedsCoinsOpensThemAndTheSaleEnds) {
    LevelSceneHarness game(LevelsDocument({Level("2.50", "1x5"), Level("4", "1x5")}), kClosedCoins);
    game.Start();
    ExpectClosed(game);
    game.PlayToChange();
    ExpectOpen(game);
    EXPECT_TRUE(CoinBlockerHelper::HasUnlockedCoins());
    game.GiveChange(Decimal(1));
    game.GiveChange(Decimal(1));
    game.GiveChange(Decimal::Parse("0.5"));
    EXPECT_TRUE(game.StepUntilState(GameState::End));
}

TEST(CoinBlockerHelperTest, APlayerPastACoinLevelStartsOpenWithoutEffects) {
    LevelSceneHarness game(
        LevelsDocument({Level("1", "1x1,1x0.25"), Level("4", "1x5"), Level("3", "1x5"), Level("2", "1x5")}),
        kClosedCoins);
    auto& store = engine::KeyValueStore::Instance();
    store.SetInt("dayv3", 1);
    store.SetInt("levelv3", 3);
    game.Start();
    ASSERT_EQ(game.Controller().Level(), 3);
    ExpectOpen(game);
    EXPECT_FALSE(Look(game).lidShown);
    EXPECT_FALSE(EffectsPlayed(game));
    EXPECT_FALSE(CoinBlockerHelper::HasUnlockedCoins());
}
