// The cosmetics shop in the running level scene, driven by taps at its buttons: opening, the cash draw and
// its price, the roulette, one item left, the drawer tab, choosing, refreshing after a reward, the money in
// play changing skin, and the automated player's shop=cash.
#include "game/level/AutoPlayer.h"
#include "game/money/CashRegister.h"
#include "game/money/Money.h"
#include "game/progression/CosmeticShop.h"
#include "game/progression/CosmeticShopHelper.h"
#include "game/progression/ShopTab.h"
#include "game/progression/SkinClaimedView.h"
#include "game/progression/StoreItem.h"
#include "game/scenes/MoneyPrefab.h"
#include "game/ui/ShineEffect.h"
#include "game/ui/SideButton.h"
#include "game/ui/UIController.h"
#include "platform/base/KeyValueStore.h"
#include "platform/engine/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/AdManager.h"
#include "platform/services/AnalyticsService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "tests/support/LevelSceneHarness.h"
#include "tests/support/OffscreenDisplay.h"
#include "tests/support/Pictures.h"
#include "tests/support/UiPoints.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>

using engine::Decimal;
using testing_support::LevelSceneHarness;
using testing_support::LevelsDocument;
using testing_support::ScreenCentreOf;

namespace {

engine::KeyValueStore& Store() {
    return engine::KeyValueStore::Instance();
}

// The lobby of a one-level day with a saved balance and the items owned before it starts.
struct ShopGame {
    // Members are built in this order and destroyed in reverse, so the game is there before the
    // analytics and the display and outlives both.
    LevelSceneHarness game;
    // Opened before the constructor body starts the scene, so records made during the start are
    // kept as well. The reference belongs to the service and ends with the Close in the
    // destructor.
    engine::MemoryAnalyticsService& analytics = engine::AnalyticsService::OpenInMemory();
    // Only for pictures.
    std::optional<testing_support::OffscreenDisplay> display;

    // Everything the scene reads at its start has to be ready first: the remote values go to the
    // harness, then the balance and whatever the before callback writes go to the store, and Start
    // comes last. An empty callback is allowed and skipped.
    explicit ShopGame(const char* balance,
                      const std::vector<std::pair<std::string, std::string>>& remote = {},
                      const std::function<void()>& before = {}, bool photographed = false)
        : game(LevelsDocument({R"({"Product": 1, "Price": 4, "CashPayment": "1x5"})"}), remote) {
        if (photographed)
            display.emplace(540, 960);
        engine::AdManager::Reset();
        engine::AdManager::Instance().SetMode(engine::AdMode::Always);
        Store().SetString("moneyv3", balance);
        if (before)
            before();
        game.Start();
    }
    ~ShopGame() {
        engine::AnalyticsService::Close();
        engine::AdManager::Reset();
    }

    CosmeticShop& Shop() const { return *game.Ui().cosmeticShop; }
    CosmeticShopHelper& Helper() const { return *Shop().cosmeticShopHelper; }
    // Taps the element's place on the screen instead of calling its handler, so a disabled button
    // takes part in the test as it would for a player.
    void Tap(const engine::Component& element) { game.Tap(ScreenCentreOf(element)); }
    // The Skin button, then the slide.
    void Open() {
        Tap(*game.Ui().cosmeticsShopButton);
        // The extra 0.05 s carries the step past the end of the slide, so that later taps hit the
        // buttons at rest.
        game.StepSeconds(CosmeticShop::SlideDuration + 0.05f);
    }
    // Returns the stored text as it is. A balance nobody has paid from keeps its seeded spelling,
    // "5000", while a payment writes it back with two decimals, "4000.00", so the spelling alone
    // tells whether money was touched.
    std::string Balance() const { return Store().GetString("moneyv3", ""); }
    // Keeps the order in which the records were made. The pointers lead into the service's own
    // records, so read them before the game goes on and adds more.
    std::vector<const engine::AnalyticsRecord*> Transactions(std::string_view source) const {
        std::vector<const engine::AnalyticsRecord*> found;
        for (const auto& r : analytics.Records())
            if (r.kind == engine::AnalyticsKind::Transaction && r.source == source)
                found.push_back(&r);
        return found;
    }
};

// Meant for money and backgrounds, as any kind but money goes to the background keys. With count 6
// and except 2 it marks 0, 1, 3, 4 and 5 as owned; the default of -1 matches no id and so leaves
// none out. It writes straight to the store, so call it from the before callback, ahead of the
// scene's start.
void OwnAll(CosmeticType type, int count, int except = -1) {
    const char* key =
        type == CosmeticType::money ? CosmeticShopHelper::MoneyUnlockKey : CosmeticShopHelper::EnvUnlockKey;
    for (int id = 0; id < count; ++id)
        if (id != except)
            Store().SetInt(key + std::to_string(id), 1);
}

// The plate's colour is how a test sees which item the roulette is lighting.
engine::Color PlateColor(const StoreItem& item) {
    return item.button->GetComponent<engine::Image>()->color;
}

TEST(CosmeticShopTest, OpenNowAnswersFromTheCostUp) {
    // The cost itself is enough: 999.99 leaves the cash button dead and 1000 turns it on. The
    // unlockRandom button does not depend on the balance.
    for (auto [balance, on] : {std::pair{"999.99", false}, std::pair{"1000", true}}) {
        ShopGame shop(balance);
        shop.Open();
        ASSERT_TRUE(shop.Shop().IsOpen()) << balance;
        EXPECT_EQ(shop.Shop().openNow->interactable, on) << balance;
        EXPECT_TRUE(shop.Shop().unlockRandom->interactable) << balance;
        EXPECT_EQ(shop.Shop().costText->text, "<sprite=0> 1000");
        // The Skin button glints when a draw is affordable.
        EXPECT_EQ(shop.Shop().shopButtonShine->IsPlaying(), on) << balance;
    }
}

TEST(CosmeticShopTest, ACashDrawRunsTheRouletteThenOwnsAndUsesTheWinner) {
    ShopGame shop("1000");
    shop.Open();
    CosmeticShop& s = shop.Shop();
    // Replaces the random choice before the tap, so that this draw uses it. The roll is asked over
    // the locked items and its result is an index into them, so 3 in the list 1, 2, 3, 4, 5 means
    // id 4.
    s.SetRoll([](int n) {
        EXPECT_EQ(n, 5);
        return 3; // the fourth locked skin: id 4 (skin 0 is owned)
    });
    shop.Tap(*s.openNow);
    // The price is taken at the tap, while the winner is handed over when the roulette has ended.
    EXPECT_EQ(shop.Balance(), "0.00");
    EXPECT_TRUE(s.IsDrawing());
    // Ten lights 0.1 s apart over the locked skins 1–5, wrapping.
    for (int step = 0; step < CosmeticShop::RouletteSteps; ++step) {
        // Stays -1 when no locked item is lit and becomes -2 as soon as a second one is, so the
        // check below passes for exactly one light on the right item.
        int lit = -1;
        for (const auto& item : s.moneyItems)
            if (!item->IsUnlocked && PlateColor(*item) == item->enabledSprite.color)
                lit = lit == -1 ? item->_id : -2;
        // The sixth light, step 5, is back at id 1, and the tenth, step 9, is on id 5. The winner
        // is 4, so the place where the light stops does not decide the draw.
        EXPECT_EQ(lit, 1 + step % 5) << step;
        shop.game.StepSeconds(CosmeticShop::RouletteStepSeconds);
    }
    // Two frames of slack for the end of the last step, which is reached by adding up frame times.
    shop.game.StepFrames(2);
    EXPECT_FALSE(s.IsDrawing());
    EXPECT_TRUE(shop.Helper().IsMoneyUnlocked(4));
    EXPECT_EQ(shop.Helper().GetLastSelectedMoney(), 4);
    int selected = 0;
    for (const auto& item : s.moneyItems)
        selected += item->IsSelected();
    // The skin in use before has to lose its mark: counting over the whole tab catches two items
    // marked at once, which a look at skin 4 alone would miss.
    EXPECT_EQ(selected, 1);
    EXPECT_TRUE(s.moneyItems[4]->IsSelected());
    EXPECT_FALSE(s.openNow->interactable);
    // −1000 cash to 0, then the skins owned.
    const auto cash = shop.Transactions("UnlockRandomCurrency_Money_WithCash");
    // One draw makes two records under the same source, the cash spent with a minus sign and then
    // the item gained. The final amount of 2 counts skin 0 and the new skin 4.
    ASSERT_EQ(cash.size(), 2u);
    EXPECT_EQ(cash[0]->name, "cash");
    EXPECT_EQ(cash[0]->amount, -1000);
    EXPECT_EQ(cash[0]->finalAmount, 0);
    EXPECT_EQ(cash[1]->name, "money_items");
    EXPECT_EQ(cash[1]->amount, 1);
    EXPECT_EQ(cash[1]->finalAmount, 2);
}

TEST(CosmeticShopTest, TheLastLockedBackgroundIsGivenAtOnce) {
    // Background 2 is the one item left to win, so no roll needs to be set to know the result.
    ShopGame shop("5000", {}, [] { OwnAll(CosmeticType::environment, 6, 2); });
    shop.Open();
    CosmeticShop& s = shop.Shop();
    shop.Tap(*s.environmentTab);
    EXPECT_EQ(s.selectedTab, static_cast<int>(CosmeticType::environment));
    EXPECT_TRUE(s.openNow->interactable);
    shop.Tap(*s.openNow);
    // No roulette: owned and in use straight away, and nothing is left to draw.
    EXPECT_FALSE(s.IsDrawing());
    EXPECT_TRUE(shop.Helper().IsEnvUnlocked(2));
    EXPECT_EQ(shop.Helper().GetLastSelectedEnv(), 2);
    EXPECT_EQ(shop.Balance(), "4000.00");
    EXPECT_FALSE(s.openNow->interactable);
    EXPECT_FALSE(s.unlockRandom->interactable);
    // A tap on the dead button, or a draw asked for in code, takes nothing.
    shop.Tap(*s.openNow);
    // The direct call gets past the disabled button, so here the handler itself has to refuse. The
    // 4000 left would pay for another draw, which shows that it refuses for want of locked items
    // and not of money.
    s.HandleOpenNowClick();
    EXPECT_EQ(shop.Balance(), "4000.00");
}

TEST(CosmeticShopTest, ASecondDrawWhileOneRunsTakesNoMoney) {
    ShopGame shop("3000");
    shop.Open();
    CosmeticShop& s = shop.Shop();
    // The balance would pay for three draws, so a second one could go through if the running draw
    // did not block it. Both ways of drawing are tried, with cash and with unlockRandom.
    shop.Tap(*s.openNow);
    ASSERT_TRUE(s.IsDrawing());
    shop.Tap(*s.openNow);
    shop.Tap(*s.unlockRandom);
    EXPECT_EQ(shop.Balance(), "2000.00");
    // Longer than the whole roulette, ten steps of 0.1 s. One skin has been won by then, so the
    // five locked ones are down to four.
    shop.game.StepSeconds(1.2f);
    EXPECT_EQ(shop.Helper().GetLockedMoneys().size(), 4u);
}

TEST(CosmeticShopTest, TheDrawerTabHasNoDrawsAndChoosesAnOwnedDrawer) {
    // Drawer 2 is owned before the scene starts and drawer 1 is not, which gives the test one of
    // each to tap.
    ShopGame shop("5000", {}, [] { Store().SetInt("CosmeticShopRegisterUnlock_2", 1); });
    shop.Open();
    CosmeticShop& s = shop.Shop();
    shop.Tap(*s.registerTab);
    EXPECT_FALSE(s.openNow->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(s.unlockRandom->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(s.registerDescription->ActiveSelf());
    EXPECT_TRUE(s.registerTab->IsChosen());
    EXPECT_FALSE(s.moneyTab->IsChosen());
    // A locked drawer does not answer; an owned one is chosen and put on the counter.
    shop.Tap(*s.registerItems[1]);
    EXPECT_EQ(shop.Helper().GetLastSelectedRegister(), 0);
    shop.Tap(*s.registerItems[2]);
    EXPECT_EQ(shop.Helper().GetLastSelectedRegister(), 2);
    EXPECT_TRUE(s.registerItems[2]->IsSelected());
    EXPECT_FALSE(s.registerItems[0]->IsSelected());
    // The drawer on the counter is a separate object from the shop's list, so it is checked on its
    // own: the chosen skin is switched on and the former one off.
    EXPECT_TRUE(shop.game.Drawer().skins[2]->ActiveSelf());
    EXPECT_FALSE(shop.game.Drawer().skins[0]->ActiveSelf());
    // Closing brings the menu back.
    shop.Tap(*s.closeButton);
    // Leaves time for the shop's slide and the side button's slide one after the other, with a
    // little to spare.
    shop.game.StepSeconds(CosmeticShop::SlideDuration + SideButton::SlideDuration + 0.1f);
    EXPECT_FALSE(s.IsOpen());
    EXPECT_TRUE(shop.game.Ui().cosmeticsShopButton->GetSceneObject().ActiveSelf());
    // Still in the seeded spelling without decimals, so choosing a drawer has not written the
    // balance at all.
    EXPECT_EQ(shop.Balance(), "5000");
}

TEST(CosmeticShopTest, ARewardGivenOutsideShowsOnTheRightTab) {
    ShopGame shop("0");
    CosmeticShopHelper& helper = shop.Helper();
    // A daily objective gives money skin 5 and makes it the one in use, then opens the shop there.
    helper.SetMoneyUnlocked(5);
    helper.SetLastSelectedMoney(5);
    // Opens through the UI controller with a kind, as other screens do, so the tab comes from the
    // argument and not from a tap.
    shop.game.Ui().OpenCosmeticShop(CosmeticType::money);
    shop.game.StepSeconds(CosmeticShop::SlideDuration);
    CosmeticShop& s = shop.Shop();
    EXPECT_EQ(s.selectedTab, static_cast<int>(CosmeticType::money));
    // The tabs out of sight are counted too, as a refresh must leave one marked item in each list
    // and not just in the one shown.
    for (const auto& items : {s.moneyItems, s.environmentItems, s.registerItems}) {
        int selected = 0;
        for (const auto& item : items)
            selected += item->IsSelected();
        EXPECT_EQ(selected, 1);
    }
    EXPECT_TRUE(s.moneyItems[5]->IsSelected());
    EXPECT_TRUE(s.moneyItems[5]->IsUnlocked);
    EXPECT_FALSE(s.moneyItems[5]->icon->sprite.IsEmpty());
}

TEST(CosmeticShopTest, ANewSkinRedressesOnlyTheBanknotesInSight) {
    ShopGame shop("0");
    std::vector<Money*> notes;
    for (Money* money : engine::World::Get().FindObjectsOfType<Money>(false))
        if (money->value >= Decimal(1))
            notes.push_back(money);
    // Has to stop the test here, as the first two notes are used by index below.
    ASSERT_GE(notes.size(), 2u);
    auto texture = [](const Money& money) {
        return money.GetComponent<engine::MeshRenderer>()->material.texture;
    };
    EXPECT_EQ(texture(*notes[0]), MoneyFaceTexture(notes[0]->value, 0));
    // Hidden before the skin changes, so this note has to keep the face of skin 0 while the
    // visible one turns to skin 4.
    notes[1]->GetSceneObject().SetActive(false);
    shop.Helper().SetLastSelectedMoney(4);
    EXPECT_EQ(texture(*notes[0]), MoneyFaceTexture(notes[0]->value, 4));
    EXPECT_EQ(texture(*notes[1]), MoneyFaceTexture(notes[1]->value, 0));
}

TEST(CosmeticShopTest, ANegativeCostIsTakenAsTheDefault) {
    // Zero is a valid price and stays, while a negative one becomes 1000. With 300 in hand, a
    // price of 1000 leaves the button dead, 250 leaves "50.00", and 0 leaves the same amount but
    // spelled "300.00" instead of "300", which proves that the free draw did run.
    for (auto [remote, cost] : {std::pair{"-5", 1000}, std::pair{"250", 250}, std::pair{"0", 0}}) {
        ShopGame shop("300", {{"cost_cosmetics_money", remote}, {"cost_cosmetics_environment", remote}});
        EXPECT_EQ(shop.Shop().UnlockCostMoney, cost) << remote;
        EXPECT_EQ(shop.Shop().UnlockCostEnv, cost) << remote;
        shop.Open();
        shop.Tap(*shop.Shop().openNow);
        EXPECT_EQ(shop.Balance(), cost <= 300 ? Decimal(300 - cost).ToString("0.00") : "300") << remote;
    }
}

TEST(CosmeticShopTest, TheAutomatedPlayerDrawsMoneyThenBackgroundsForCashAndCloses) {
    // The automated player is switched on in the before callback, so it is already active when the
    // scene starts. Its print function is replaced by an empty one to keep the test output quiet.
    ShopGame shop("2500", {}, [] {
        AutoPlayOptions options;
        options.levels = 1;
        options.print = [](std::string_view) {};
        std::string error;
        options.choices = *AutoPlayChoices::Parse("shop=cash,upgrade=skip", error);
        EnableAutoPlay(options);
    });
    ASSERT_TRUE(shop.game.StepUntil([] { return AutoPlayDone(); }, 120));
    // The automated player is global and outlives this game, so it has to be switched off before
    // the next test starts a scene.
    DisableAutoPlay();
    // Two money skins for 2000; 500 is not enough for a background.
    EXPECT_EQ(shop.Transactions("UnlockRandomCurrency_Money_WithCash").size(), 4u);
    EXPECT_TRUE(shop.Transactions("UnlockRandomCurrency_Environment_WithCash").empty());
}

TEST(CosmeticShopTest, TheWonSkinPopupShowsTheItemAndCallsBackOnNext) {
    ShopGame shop("0");
    SkinClaimedView& view = *shop.game.Ui().skinClaimedView;
    int closed = 0;
    view.Render(LocalisationKey::EVENT_TITLE_CHRISTMAS, CosmeticType::environment, 3,
                [&closed] { ++closed; });
    shop.game.StepSeconds(FadeInOutBehaviour::FadeDuration + 0.05f);
    EXPECT_EQ(view.Title->text, "Christmas event");
    EXPECT_EQ(view.UnlockInfo->text, "New background unlocked!");
    EXPECT_EQ(view.Image->sprite, shop.Helper().GetImage(CosmeticType::environment, 3));
    EXPECT_TRUE(engine::tween::IsTweening(*view.Shine));
    // An unknown kind keeps the last line.
    view.Render(LocalisationKey::SKIN, CosmeticType::undefined, 0, [&closed] { closed += 10; });
    EXPECT_EQ(view.UnlockInfo->text, "New background unlocked!");
    EXPECT_TRUE(view.Image->sprite.IsEmpty());
    // Waits for the fade to end before the tap, and again afterwards, because the callback and the
    // hiding are checked once the popup has faded out.
    shop.game.StepSeconds(FadeInOutBehaviour::FadeDuration + 0.05f);
    shop.game.Tap(ScreenCentreOf(*view.GetSceneObject().GetComponentInChildren<engine::Button>()));
    shop.game.StepSeconds(FadeInOutBehaviour::FadeDuration + 0.05f);
    EXPECT_EQ(closed, 10);
    EXPECT_FALSE(view.GetSceneObject().ActiveSelf());
    EXPECT_FALSE(engine::tween::IsTweening(*view.Shine));
}

// Pictures of the shop on each tab (money mid-roulette, backgrounds, drawers), a skin on the counter's money
// and the won-skin popup, at a phone's size, for looking at by eye (written to $EC_SCREENSHOT_DIR when set).
TEST(CosmeticShopTest, TheShopCanBePhotographed) {
    if (!testing_support::PictureFolder())
        GTEST_SKIP() << "set EC_SCREENSHOT_DIR to write the pictures";
    auto shoot = [](const char* name) { testing_support::SavePicture(name); };
    // The 3000 pays for the two draws below, one for money and one for a background, at 1000 each.
    // The remote defaults put a skin other than 0 on the lobby's money and background.
    ShopGame shop("3000", {{"default_money", "3"}, {"default_background", "2"}}, nullptr, true);
    ASSERT_TRUE(shop.display->opened);
    shop.game.StepSeconds(0.5f);
    shoot("cosmetics-lobby");
    shop.Open();
    CosmeticShop& s = shop.Shop();
    shop.Tap(*s.openNow);
    // Falls about halfway through the ten steps of 0.1 s, so one plate is lit while the draw still
    // runs.
    shop.game.StepSeconds(0.45f);
    shoot("cosmetics-money-roulette");
    // Lets the money draw finish first, as a draw asked for while another runs is refused and the
    // background picture would show none.
    shop.game.StepSeconds(1.0f);
    shop.Tap(*s.environmentTab);
    shop.Tap(*s.openNow);
    shop.game.StepSeconds(1.2f);
    shoot("cosmetics-backgrounds");
    shop.Tap(*s.registerTab);
    shop.game.StepSeconds(0.1f);
    shoot("cosmetics-drawers");
    shop.Tap(*s.closeButton);
    shop.game.StepSeconds(1.0f);
    shop.game.TapToStart();
    // The picture is of the skin on the money in play, so it has to wait until there is some.
    shop.game.WaitForCash();
    shoot("cosmetics-skin-in-play");
    SkinClaimedView& view = *shop.game.Ui().skinClaimedView;
    view.Render(LocalisationKey::EVENT_TITLE_CHRISTMAS, CosmeticType::money, 5, {});
    shop.game.StepSeconds(0.5f);
    shoot("cosmetics-skin-claimed");
}

} // namespace
