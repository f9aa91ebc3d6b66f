// UIController: the one entry through which the level flow and the special modes drive the level scene's
// screen: the main menu (tap to play, side buttons, settings), the HUD (balance, day, the day's level
// markers), the in-level layer and the panels shown during and after a level.
//
// The level-end panels (level complete, end of day, a new category, the tip-box bonus) forward to their
// panels; without a panel in the scene they behave as the stubs below. Panels of features this build does
// not have yet are reached through stubs that write one log line per kind and hand
// back at once (on a later frame) through the callback that closes them, so the level flow never waits
// for a panel that is not there.
//
// [SECTION] index: timings, scene references, events, main menu and HUD, panels, stubs.
#pragma once

#include "game/config/CategoryConfig.h"
#include "game/config/FruitType.h"
#include "game/config/UnlockCategoryData.h"
#include "game/progression/CosmeticType.h"
#include "game/store/TheftState.h"
#include "platform/base/Decimal.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

struct ChestReward;
class CosmeticShop;
class SkinClaimedView;
class EventProgressionView;
class EventProgressionViewModel;
class ChestPanel;
class FadeInOutBehaviour;
class GameController;
class GamePanel;
class KeyView;
class NewStorePanel;
class ProgressBarPanel;
class RateUsPanel;
class SettingsPanel;
class SideButton;
class UpgradeStore;
class VIPCustomerPanel;
class EndOfDayPanel;
class SuccessPanel;
class TheftEndPanel;
class TheftOptions;
class TipboxBonusPanel;
class UnlockedNewItemPanel;

namespace engine {
class Button;
class CanvasGroup;
class Label;
class ParticleBurst;
class PointerHandler;
class SceneObject;
class UiRect;
} // namespace engine

class UIController : public engine::Component {
public:
    using Callback = std::function<void()>;

    // [SECTION] Timings and names
    static constexpr float MenuPanelRaisedY = 300.0f;
    static constexpr float MenuPanelSlideDuration = 0.85f;
    static constexpr float MenuFadeDuration = 0.25f;
    // After an upgrade request the tap-to-play area ignores taps this long, so the upgrade tap cannot
    // start a level.
    static constexpr float TapToPlayLockAfterUpgrade = 2.5f;
    static constexpr int ConfettiHapticTaps = 10;
    static constexpr float ConfettiHapticInterval = 0.1f;
    // How long the "coming soon" note of a feature not in this build stays up.
    static constexpr float ComingSoonDuration = 1.5f;
    static constexpr const char* TownSceneName = "Town";

    // [SECTION] Scene references
    engine::Ref<GameController> gameController;
    engine::Ref<engine::Label> levelText;
    engine::Ref<engine::Label> moneyText;
    engine::Ref<engine::Label> tapToStart;
    // The strip behind the banner advert.
    engine::Ref<engine::UiRect> bannerBg;
    engine::Ref<SideButton> cosmeticsShopButton;
    engine::Ref<SideButton> dailyObjectivesButton;
    engine::Ref<SideButton> townButton;
    engine::Ref<FadeInOutBehaviour> upgradeStoreButton;
    engine::Ref<FadeInOutBehaviour> upgradeCareerButton;
    // The upgrade-store control on that button, and the new-store announcement.
    engine::Ref<UpgradeStore> upgradeStore;
    engine::Ref<NewStorePanel> newStorePanel;
    // The main menu's object, which slides up when a level starts, and its fade group.
    engine::Ref<engine::UiRect> menuPanel;
    engine::Ref<engine::CanvasGroup> mainMenu;
    // The tap-to-play area: its object (switched off once the level starts) and its pointer handler
    // (made inert for a while after an upgrade request).
    engine::Ref<engine::SceneObject> startGameTrigger;
    engine::Ref<engine::PointerHandler> TapToPlayClick;
    engine::Ref<GamePanel> gamePanel;
    engine::Ref<ProgressBarPanel> progressBar;
    engine::Ref<SettingsPanel> settingsPanel;
    engine::Ref<RateUsPanel> rateUsPanel;
    engine::Ref<VIPCustomerPanel> vipCustomerPanel;
    // The thief's choice panel and the newspaper page that ends a thief level.
    engine::Ref<TheftOptions> theftOptions;
    engine::Ref<TheftEndPanel> theftEndPanel;
    // The level's end: level complete, end of day, a new category, and the tip-box bonus after an upgrade.
    engine::Ref<SuccessPanel> successPanel;
    engine::Ref<EndOfDayPanel> endOfDayPanel;
    engine::Ref<UnlockedNewItemPanel> unlockedNewItemPanel;
    engine::Ref<TipboxBonusPanel> tipBoxBonusPanel;
    // The cosmetics shop, and the popup announcing a cosmetic won outside it.
    engine::Ref<CosmeticShop> cosmeticShop;
    engine::Ref<SkinClaimedView> skinClaimedView;
    std::vector<engine::Ref<engine::ParticleBurst>> successParticles;
    // The timed event's panel at the menu's left.
    engine::Ref<EventProgressionView> eventProgressionView;
    // The chest key counter at the right edge, and the chest room.
    engine::Ref<KeyView> keyView;
    engine::Ref<ChestPanel> chestPanel;
    // A full-screen cover faded in before leaving for the town.
    engine::Ref<FadeInOutBehaviour> blackout;
    // A short note shown when the player taps a feature this build does not have; its label.
    engine::Ref<FadeInOutBehaviour> comingSoon;
    engine::Ref<engine::Label> comingSoonText;
    // Set by the level flow when the level scene starts.
    int CumulativeLevel = 0;

    // [SECTION] Events
    engine::Event<> OnShopClicked;
    engine::Event<> OnShowMainMenuDynamicButtons;
    engine::Event<> OnHideMainMenuDynamicButtons;

    // [SECTION] Main menu and HUD
    // The tap-to-play area: starts the level only when the controller exists, can start and is in Lobby.
    void OnClickStart();
    void ShowMainMenuDynamicButtons();
    void HideMainMenuDynamicButtons();
    void FadeOutMenu();
    void FadeInMenu();
    // "Day N" and the day's level markers (level of totalLevels).
    void SetDayAndLevel(int day, int level, int totalLevels);
    // The balance, with the money icon, to two decimals.
    void SetTotalMoney(const engine::Decimal& money);
    void HandleShopClick();
    // Opens the cosmetics shop on the tab of `type` and shows the items given since it was built.
    void OpenCosmeticShop(CosmeticType type);
    void HandleTownClicked();
    void HandleDailyObjectivesClick();
    void OnClickSettings();
    void OnClickFail();
    void OnClickRestart();
    // Enables the upgrade-store button and draws it for the upgrade from currLevel (UpgradeStore::Render).
    // When the player asks for it: OnHideMainMenuDynamicButtons, the tap-to-play area inert for 2.5 s, then
    // onUpgradeRequest(paid in cash).
    void ShowUpgradeShopButton(int currLevel, const engine::Decimal& totalMoney, int upgradeCost,
                               std::function<void(bool)> onUpgradeRequest);
    // Whether taps on the upgrade-store button reach the purchase.
    void EnableUpgradeShop(bool state);
    // No further upgrades: the "coming soon" design.
    void DisableUpgradeShopButton();
    void ShowBannerBg(bool show);
    // Draws the event panel (shown while an event is announced or running).
    void ShowEventViewProgressionView(std::shared_ptr<const EventProgressionViewModel> model);

    // [SECTION] Panels during and after a level
    // Every confetti effect shown and played, and ten light haptic taps 0.1 s apart.
    void PlayConfetti();
    void ShowRateUs();
    void ShowSpeechBubble(FruitType fruitType, float weight, bool downSide);
    void ShowMoneyBubble(const engine::Decimal& money, bool downSide);
    void HideSpeechBubble();
    void ShowRedAlert();
    // The thief panels (UIControllerTheft.cpp). Without a panel in the scene, the choice counts as paying
    // and the newspaper page closes at once (on a later frame).
    void ShowTheftOptions(Callback onStall, Callback onPay);
    void HideTheftOptions();
    // Hides the in-level layer and shows the newspaper page.
    void ShowTheftEnd(TheftState state, const engine::Decimal& currentMoney, Callback onClose,
                      const engine::Decimal& rewardedBonus);

    // [SECTION] Stubs of panels that come with their own features
    void ShowSuccess(int keyCount, const engine::Decimal& revenue,
                     const engine::Decimal& previousTotalRevenue,
                     const std::optional<CategoryConfig>& nextCategory, int cumulativeLevel,
                     int rewardedVideoMultiplier, int titleBonusPercentage, Callback onRewardedCompleted,
                     Callback onClosed);
    void ShowEndOfDayPanel(int bonus, int day, const engine::Decimal& totalRevenue,
                           const engine::Decimal& dailyRevenue, const engine::Decimal& tips,
                           Callback onRewardedCompleted, Callback onClosed);
    void ShowUnlockedCategoryPanel(const UnlockCategoryData& data, Callback onClose);
    void ShowChestPanel(int rewardedVideoKeyAmount, std::function<void(const ChestReward&)> onChestOpened,
                        Callback onClose, Callback onRewardedWatch);
    void HideChest();
    void ShowKeyView(int count);
    void MovedToInitialPosition();
    void CollectedNewKey();
    void ShowTipBoxBonusPanel(const std::vector<int>& bonusList, int startLevel, int currentLevel,
                              int endLevel, bool isLastShop, Callback onClose);
    void HideTipBoxBonusPanel();
    void ShowNewStoreUnlockedPanel(Callback onClose);
    // The VIP offer. When it closes after the customer was turned away, the in-level layer is hidden with
    // it; a served customer keeps it for the sale. Without the panel the offer counts as accepted.
    void ShowVIPCustomerPanel(const engine::Decimal& potentialRevenue, float delayForOptions,
                              Callback onAccepted, Callback onRejected);

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine ConfettiHaptics();
    void ShowComingSoon();
    // The stubs' one log line per panel kind, and their hand-back on a later frame.
    void NotInThisBuild(std::string_view panel);
    void HandBack(Callback callback);
};
