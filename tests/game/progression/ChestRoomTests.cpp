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
#include "platform/render/Display.h"
#include "platform/services/AdManager.h"
#include "platform/services/AnalyticsService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiRect.h"
#include "tests/support/FramePixels.h"
#include "tests/support/LevelSceneHarness.h"
#include "tests/support/OffscreenDisplay.h"
#include "tests/support/Pictures.h"
#include "tests/support/UiPoints.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

using engine::Decimal;
using testing_support::FramePixels;
using testing_support::LevelSceneHarness;
using testing_support::LevelsDocument;
using testing_support::OffscreenDisplay;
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

// A level with the drawer's key in the 50 compartment, two keys saved before it starts; drawn on an
// offscreen display when asked.
class ChestRoomTest : public ::testing::Test {
protected:
    explicit ChestRoomTest(std::vector<std::pair<std::string, std::string>> remote = {}, bool drawn = false)
        : game(LevelsDocument({kKeyLevel, kKeyLevel}), remote) {
        analytics = &engine::AnalyticsService::OpenInMemory();
        engine::AdManager::Reset();
        if (drawn)
            display = std::make_unique<OffscreenDisplay>();
        engine::KeyValueStore::Instance().SetInt(ChestHelper::KeyCountKey, 2);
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
    std::unique_ptr<OffscreenDisplay> display;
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
    // The room closed and the chain went on: the next level's scene replaces this one (and the room).
    EXPECT_TRUE(game.StepUntil([] { return ApplicationManager::instance->GetLevel() == 2; }, 5));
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
    ChestRoomWithoutVideoTest() : ChestRoomTest({{"chest_rv_key_number", "-4"}}) {}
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

// Two keys of the video's amount: once they are used the video is not offered again, so a showing never
// has a second video.
class ChestRoomSmallVideoTest : public ChestRoomTest {
protected:
    ChestRoomSmallVideoTest() : ChestRoomTest({{"chest_rv_key_number", "2"}}) {}
};

TEST_F(ChestRoomSmallVideoTest, TheVideoIsOfferedOncePerShowing) {
    SellTakingTheKey();
    PlayToChestRoom();
    ChestPanel& room = Room();
    for (int i : {0, 1, 2})
        TapChest(i);
    EXPECT_EQ(room.getMoreKeysText->text, "Get 2 more keys");
    game.Tap(ScreenCentreOf(*room.rewardedButton));
    ASSERT_TRUE(game.StepUntil([&] { return room.KeysInHand() == 2; }, 20));
    TapChest(3);
    TapChest(4);
    EXPECT_EQ(room.OpenedChests(), 5);
    EXPECT_EQ(room.EarnedKeys(), 5);
    EXPECT_FALSE(room.rewardedButton->interactable);
    EXPECT_EQ(room.skipText->text, "OK");
}

// Without a video to watch the gold button does nothing; the skip button closes the room.
TEST_F(ChestRoomTest, WithoutAVideoOnlyTheSkipButtonRemains) {
    engine::AdManager::Instance().SetMode(engine::AdMode::Never);
    SellTakingTheKey();
    PlayToChestRoom();
    for (int i : {0, 1, 2})
        TapChest(i);
    game.Tap(ScreenCentreOf(*Room().rewardedButton));
    game.StepSeconds(1);
    EXPECT_EQ(Room().KeysInHand(), 0);
    EXPECT_FALSE(Room().IsRewardedWatched());
    ASSERT_TRUE(game.StepUntil([&] { return Shown(Room().skipButton); }, 5));
    game.Tap(ScreenCentreOf(*Room().skipButton));
    EXPECT_TRUE(game.StepUntil([] { return ApplicationManager::instance->GetLevel() == 2; }, 5));
}

// The key counter and the chest room drawn: gold keys at the right edge, the room's wooden chests, and
// after three taps a won skin, +25 and +200 (pictures written to $EC_SCREENSHOT_DIR when set).
class ChestRoomPicturesTest : public ChestRoomTest {
protected:
    ChestRoomPicturesTest() : ChestRoomTest({}, true) {}

    void Shoot(const char* name) {
        game.StepFrames(1);
        testing_support::SavePicture(name);
    }
    int PixelsOf(const char* hex, engine::Component& element) {
        const engine::Rect area = element.GetSceneObject().GetComponent<engine::UiRect>()->ScreenRect();
        return FramePixels::Read().Count(engine::Rgba8::From(engine::Color::FromHex(hex)), 30,
                                         static_cast<int>(area.x), static_cast<int>(area.y),
                                         static_cast<int>(area.x + area.width),
                                         static_cast<int>(area.y + area.height));
    }
};

TEST_F(ChestRoomPicturesTest, TheKeyCounterAndTheRoomWithThreeChestsOpen) {
    ASSERT_TRUE(display->opened);
    game.PlayToChange();
    game.StepSeconds(1);
    Shoot("chest-keys-counter");
    EXPECT_GT(PixelsOf("#F7B500", *game.Ui().keyView), 200) << "two gold keys";
    EXPECT_GT(PixelsOf("#8A90A0", *game.Ui().keyView), 100) << "one grey key";

    game.Tap(game.ScreenOf(game.Slot(Decimal(50)).GetTransform().Position()));
    game.StepSeconds(0.3f);
    game.GiveChange(Decimal(10));
    // A 500 of the second pool becomes the first locked skin; then 25, then 200.
    std::vector<int> rolls{60, 2, 0, 10, 0, 95, 0};
    size_t next = 0;
    game.Controller().GetChestHelper().SetRoll([&](int) { return next < rolls.size() ? rolls[next++] : 0; });
    PlayToChestRoom();
    ChestPanel& room = Room();
    Shoot("chest-room");
    EXPECT_GT(PixelsOf("#8A4B24", *room.chestGrid->GetComponent<engine::UiRect>()), 20000) << "wooden chests";
    for (int i : {0, 1, 2})
        TapChest(i);
    ASSERT_EQ(room.OpenedRewards().size(), 3u);
    EXPECT_NE(room.OpenedRewards()[0].type, RewardType::MoneyIncome);
    EXPECT_EQ(room.OpenedRewards()[1].value, 25);
    EXPECT_EQ(room.OpenedRewards()[2].value, 200);
    ASSERT_TRUE(game.StepUntil([&] { return Shown(room.skipButton); }, 5));
    Shoot("chest-room-three-open");
    EXPECT_FALSE(room.Chests()[0]->cosmeticImage->sprite.IsEmpty()) << "the skin's picture";
}

} // namespace
