// The chest keys and the chest room through the running level scene: the HUD's key counter, the third key
// opening the room at the level's end, chests opened with taps of the finger, the video for more keys and
// the skip button.
#include "game/level/ApplicationManager.h"
#include "game/level/AutoPlayPanels.h"
#include "game/level/GameController.h"
#include "game/money/CashRegisterSlot.h"
#include "game/progression/Chest.h"
#include "game/progression/ChestHelper.h"
#include "game/progression/ChestKey.h"
#include "game/progression/ChestPanel.h"
#include "game/progression/KeyView.h"
#include "game/ui/UIController.h"
#include "platform/base/KeyValueStore.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/services/AdManager.h"
#include "platform/services/AnalyticsService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiRect.h"
#include "tests/support/LevelSceneHarness.h"
#include "tests/support/UiPoints.h"

#include <algorithm>
#include <gtest/gtest.h>

using engine::Decimal;
using testing_support::LevelSceneHarness;
using testing_support::LevelsDocument;
using testing_support::ScreenCentreOf;

namespace {

const std::string kKeyLevel = R"({"Product": 1, "Price": 10, "CashPayment": "1x20", "Key": 50})";

int SavedKeys() {
    return engine::KeyValueStore::Instance().GetInt(ChestHelper::KeyCountKey, -1);
}

std::vector<bool> GoldKeys(const KeyView& view) {
    std::vector<bool> gold;
    for (const auto& key : view.keys)
        gold.push_back(key->IsEnabled());
    return gold;
}

bool Shown(const engine::Ref<engine::Button>& button) {
    return button && button->GetSceneObject().ActiveInHierarchy();
}

// A level with the drawer's key in the 50 compartment, `heldKeys` keys saved before it starts.
class ChestRoomTest : public ::testing::Test {
protected:
    explicit ChestRoomTest(int heldKeys = 2, std::vector<std::pair<std::string, std::string>> remote = {})
        : game(LevelsDocument({kKeyLevel, kKeyLevel}), remote) {
        analytics = &engine::AnalyticsService::OpenInMemory();
        engine::AdManager::Reset();
        engine::KeyValueStore::Instance().SetInt(ChestHelper::KeyCountKey, heldKeys);
        game.Start();
    }
    ~ChestRoomTest() override {
        engine::AnalyticsService::Close();
        engine::AdManager::Reset();
    }

    ChestPanel& Room() { return *game.Ui().chestPanel; }

    // Takes the key from its compartment during the change, then gives the change.
    void SellTakingTheKey() {
        game.PlayToChange();
        game.Tap(game.ScreenOf(game.Slot(Decimal(50)).GetTransform().Position()));
        game.StepSeconds(0.3f);
        game.GiveChange(Decimal(10));
    }

    // The level-end screens up to the chest room (claimed without a video).
    bool OpenTheRoom() {
        AutoPlayChoices plain;
        return game.StepUntil([&] {
            if (Room().IsShowing())
                return true;
            if (auto tap = FindLevelEndTap(game.Ui(), plain))
                game.Tap(tap->point);
            return false;
        });
    }
    // Then until its chests stand.
    void PlayToChestRoom() {
        ASSERT_TRUE(OpenTheRoom());
        ASSERT_TRUE(game.StepUntil([&] { return Room().HasEntered(); }, 5));
    }

    void TapChest(int index) {
        game.Tap(ScreenCentreOf(*Room().Chests()[static_cast<size_t>(index)]));
        game.StepFrames(2);
    }

    bool Reported(const std::string& name) const {
        const auto& records = analytics->Records();
        return std::any_of(records.begin(), records.end(), [&](const auto& r) {
            return r.kind == engine::AnalyticsKind::Event && r.name == name;
        });
    }

    LevelSceneHarness game;
    engine::MemoryAnalyticsService* analytics = nullptr;
};

TEST_F(ChestRoomTest, TheThirdKeyLightsTheCounterAndOpensTheRoomWithTheKeysSpent) {
    KeyView& view = *game.Ui().keyView;
    game.PlayToChange();
    // Slid in at the game view with the two saved keys gold.
    ASSERT_TRUE(view.GetSceneObject().ActiveInHierarchy());
    game.StepSeconds(KeyView::SlideSeconds);
    EXPECT_NEAR(view.GetSceneObject().GetComponent<engine::UiRect>()->AnchoredPosition().x, KeyView::ShownX,
                0.5f);
    EXPECT_EQ(GoldKeys(view), (std::vector<bool>{true, true, false}));

    game.Tap(game.ScreenOf(game.Slot(Decimal(50)).GetTransform().Position()));
    EXPECT_EQ(SavedKeys(), 3);
    // The new key lights at the top of the pulse, half a second later.
    EXPECT_EQ(GoldKeys(view), (std::vector<bool>{true, true, false}));
    game.StepSeconds(KeyView::NewKeyDelay + KeyView::PulseUpSeconds + 0.05f);
    EXPECT_EQ(GoldKeys(view), (std::vector<bool>{true, true, true}));
    game.StepSeconds(KeyView::PulseDownSeconds);
    EXPECT_NEAR(view.GetTransform().LocalScale().x, 1.0f, 1e-3f);

    game.GiveChange(Decimal(10));
    PlayToChestRoom();
    EXPECT_EQ(SavedKeys(), 0);
    EXPECT_TRUE(Reported("chest_screen"));
    game.StepSeconds(KeyView::SlideSeconds + 0.1f);
    EXPECT_FALSE(view.GetSceneObject().ActiveInHierarchy());
    EXPECT_EQ(Room().keyText->text, "X3");
}

// Three chests with the keys, the video's six more, then "OK"; an opened chest keeps its reward and its key.
TEST_F(ChestRoomTest, KeysOpenChestsAndTheVideoGivesSixMore) {
    SellTakingTheKey();
    PlayToChestRoom();
    ChestPanel& room = Room();
    const Decimal before = ApplicationManager::CurrentMoney();
    EXPECT_FALSE(room.rewardedButton->interactable);

    TapChest(4);
    TapChest(4);
    EXPECT_EQ(room.KeysInHand(), 2) << "an opened chest refuses the tap";
    EXPECT_EQ(room.keyText->text, "X2");
    TapChest(0);
    TapChest(8);
    EXPECT_EQ(room.KeysInHand(), 0);
    EXPECT_EQ(room.OpenedChests(), 3);
    EXPECT_EQ(room.getMoreKeysText->text, "Get 6 more keys");
    EXPECT_TRUE(room.rewardedButton->interactable);
    EXPECT_FALSE(room.chestKey->IsEnabled());
    TapChest(1);
    EXPECT_EQ(room.OpenedChests(), 3) << "no key, no chest";

    Decimal cash;
    for (const ChestReward& reward : room.OpenedRewards())
        if (reward.type == RewardType::MoneyIncome)
            cash += Decimal(reward.value);
    EXPECT_EQ(ApplicationManager::CurrentMoney(), before + cash);
    EXPECT_NE(game.Ui().moneyText->text.find((before + cash).ToString("0.00")), std::string::npos)
        << "the balance of the HUD under the room follows each chest";
    game.StepSeconds(ChestPanel::MoneyTextDelay + 0.1f);
    EXPECT_EQ(room.moneyText->text, (before + cash).ToString("0.00"));

    game.Tap(ScreenCentreOf(*room.rewardedButton));
    ASSERT_TRUE(game.StepUntil([&] { return room.KeysInHand() == 6; }, 20));
    EXPECT_EQ(room.keyText->text, "X6");
    EXPECT_TRUE(Reported("chest_keys"));
    for (int i : {1, 2, 3, 5, 6, 7})
        TapChest(i);
    EXPECT_EQ(room.OpenedChests(), 9);
    EXPECT_EQ(room.skipText->text, "OK");
    EXPECT_FALSE(room.rewardedButton->interactable);

    ASSERT_TRUE(game.StepUntil([&] { return Shown(room.skipButton); }, 5));
    game.Tap(ScreenCentreOf(*room.skipButton));
    EXPECT_FALSE(room.IsShowing());
    EXPECT_FALSE(Reported("chest_skipped"));
}

TEST_F(ChestRoomTest, TheSkipButtonComesThreeSecondsAfterTheLastChestAndReportsThePassedVideo) {
    SellTakingTheKey();
    ASSERT_TRUE(OpenTheRoom());
    const double shown = engine::Time::GameTime();
    const double lastEntrance = shown + 8 * ChestPanel::EntranceInterval;
    game.StepUntil([&] { return engine::Time::GameTime() >= lastEntrance + ChestPanel::SkipDelay - 0.1; });
    EXPECT_FALSE(Shown(Room().skipButton));
    game.StepSeconds(0.2f);
    ASSERT_TRUE(Shown(Room().skipButton));
    EXPECT_EQ(Room().skipText->text, "No, thanks");

    game.Tap(ScreenCentreOf(*Room().skipButton));
    EXPECT_TRUE(Reported("rv_skipped"));
    EXPECT_TRUE(Reported("chest_skipped"));
    EXPECT_EQ(SavedKeys(), 0);
    // The chain goes on to the next level.
    EXPECT_TRUE(game.StepUntil([] { return ApplicationManager::instance->GetLevel() == 2; }, 5));
}

// "chest_rv_key_number" below 0 reads as 0, and 0 offers no video: only the skip button closes the room.
class ChestRoomWithoutVideoTest : public ChestRoomTest {
protected:
    ChestRoomWithoutVideoTest() : ChestRoomTest(2, {{"chest_rv_key_number", "-4"}}) {}
};

TEST_F(ChestRoomWithoutVideoTest, ANegativeKeyAmountOffersNoVideo) {
    SellTakingTheKey();
    PlayToChestRoom();
    for (int i : {0, 1, 2})
        TapChest(i);
    EXPECT_EQ(Room().OpenedChests(), 3);
    EXPECT_FALSE(Shown(Room().rewardedButton));
    EXPECT_FALSE(Room().rewardedButton->interactable);
}

} // namespace
