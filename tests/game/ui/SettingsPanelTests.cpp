// The settings panel in a real level scene, through taps: the sound switch's ambience, what the exit stores
// and logs, and the panel's fade-in and fade-out as the finger meets them.
#include "game/level/ApplicationManager.h"
#include "game/level/GameController.h"
#include "game/services/AudioController.h"
#include "game/ui/FadeInOutBehaviour.h"
#include "game/ui/SettingsConfigButton.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/UIController.h"
#include "platform/base/KeyValueStore.h"
#include "platform/base/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiRect.h"
#include "tests/support/LevelSceneHarness.h"
#include "tests/support/UiPoints.h"

#include <gtest/gtest.h>

using testing_support::LevelSceneHarness;
using testing_support::LevelsDocument;
using testing_support::ScreenCentreOf;

namespace {

class SettingsPanelTest : public ::testing::Test {
protected:
    SettingsPanelTest() : game(LevelsDocument({R"({"Product": 1, "Price": 10, "CashPayment": "1x20"})"})) {
        game.Start();
    }

    UIController& ui() { return game.Ui(); }
    SettingsPanel& panel() { return *ui().settingsPanel; }
    engine::Transform& Find(const char* path) {
        engine::Transform* found = ui().GetTransform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    void TapSettingsButton() { game.Tap(ScreenCentreOf(Find("MainMenu/SettingsButton"))); }
    void TapSound() { game.Tap(ScreenCentreOf(*panel().soundButton)); }
    void TapHaptics() { game.Tap(ScreenCentreOf(*panel().hapticButton)); }
    void TapExit() { game.Tap(ScreenCentreOf(Find("SettingsPanel/Card/Close"))); }
    void OpenFully() {
        TapSettingsButton();
        game.StepSeconds(FadeInOutBehaviour::FadeDuration + 0.05f);
    }
    AudioController& audio() { return *AudioController::instance; }

    LevelSceneHarness game;
};

TEST_F(SettingsPanelTest, FlippingTheSoundTwiceRestoresTheAmbienceAndStoresTheUnchangedValue) {
    ASSERT_TRUE(AudioController::instance);
    auto& store = engine::KeyValueStore::Instance();
    ASSERT_TRUE(audio().IsSoundEnabled);
    ASSERT_TRUE(audio().storeAmbient.IsPlaying());
    OpenFully();

    TapSound();
    EXPECT_FALSE(panel().isSoundEnabled);
    EXPECT_FALSE(audio().storeAmbient.IsPlaying());
    EXPECT_EQ(panel().soundButton->text->text, "Off");
    // Nothing is stored while the panel is open.
    EXPECT_TRUE(audio().IsSoundEnabled);
    EXPECT_FALSE(store.HasKey(AudioController::SoundSettingsKey));

    TapSound();
    EXPECT_TRUE(panel().isSoundEnabled);
    EXPECT_TRUE(audio().storeAmbient.IsPlaying());
    EXPECT_EQ(panel().soundButton->text->text, "On");

    engine::LogCapture log;
    TapExit();
    EXPECT_TRUE(log.Contains("Haptic feedback state saved as: True"));
    EXPECT_TRUE(log.Contains("Sound feedback state saved as: True"));
    EXPECT_EQ(store.GetInt(AudioController::SoundSettingsKey, -1), 1);
    EXPECT_TRUE(audio().IsSoundEnabled);
    EXPECT_TRUE(audio().storeAmbient.IsPlaying());
}

TEST_F(SettingsPanelTest, TheExitStoresBothSwitchesAndLogsThem) {
    OpenFully();
    TapHaptics();
    TapSound();
    EXPECT_EQ(panel().hapticButton->text->text, "Off");
    EXPECT_TRUE(ApplicationManager::instance->IsHapticEnabled());

    engine::LogCapture log;
    TapExit();
    EXPECT_TRUE(log.Contains("Haptic feedback state saved as: False"));
    EXPECT_TRUE(log.Contains("Sound feedback state saved as: False"));
    EXPECT_FALSE(ApplicationManager::instance->IsHapticEnabled());
    EXPECT_EQ(engine::KeyValueStore::Instance().GetInt("HapticState", -1), 0);
    EXPECT_EQ(engine::KeyValueStore::Instance().GetInt(AudioController::SoundSettingsKey, -1), 0);
    EXPECT_FALSE(audio().IsSoundEnabled);

    // Opened again, the panel shows what was stored.
    OpenFully();
    EXPECT_FALSE(panel().isHapticEnabled);
    EXPECT_FALSE(panel().isSoundEnabled);
    EXPECT_EQ(panel().soundButton->text->text, "Off");
}

TEST_F(SettingsPanelTest, ThePanelAnswersOnlyOnceShownAndLetsGoAsSoonAsItHides) {
    int opened = 0, closed = 0;
    panel().OnOpened.AddListener([&] { ++opened; });
    panel().OnClosed.AddListener([&] { ++closed; });
    engine::CanvasGroup& group = *panel().GetComponent<engine::CanvasGroup>();

    TapSettingsButton();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(panel().GetSceneObject().ActiveSelf());
    EXPECT_LT(group.alpha, 1.0f);
    // A tap while it fades in is caught by the panel: no switch flips and the level does not start
    // underneath.
    TapSound();
    EXPECT_TRUE(panel().isSoundEnabled);
    EXPECT_EQ(game.Controller().GetGameState(), GameState::Lobby);

    game.StepSeconds(FadeInOutBehaviour::FadeDuration);
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
    EXPECT_TRUE(group.interactable);
    TapSound();
    EXPECT_FALSE(panel().isSoundEnabled);

    // The exit makes the panel inert at once; it reports its close when the fade-out is over.
    TapExit();
    EXPECT_FALSE(group.interactable);
    EXPECT_FALSE(group.blocksRaycasts);
    EXPECT_EQ(closed, 0);
    game.StepSeconds(FadeInOutBehaviour::FadeDuration + 0.05f);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(panel().GetSceneObject().ActiveSelf());

    // Gone, it no longer stands between the finger and the tap-to-play area.
    game.Tap(ScreenCentreOf(Find("MainMenu/TapToPlayArea")));
    EXPECT_EQ(game.Controller().GetGameState(), GameState::WaitingCustomer);
}

} // namespace
