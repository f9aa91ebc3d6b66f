// The level scene's screen.
#include "game/ui/UIController.h"

#include "game/config/RemoteConfigAPI.h"
#include "game/level/ApplicationManager.h"
#include "game/level/GameController.h"
#include "game/liveops/DailyObjectivesProcessor.h"
#include "game/liveops/EventProgressionView.h"
#include "game/modes/TipboxBonusPanel.h"
#include "game/modes/VIPCustomerPanel.h"
#include "game/progression/CareerUpgradeProcessor.h"
#include "game/progression/ChestPanel.h"
#include "game/progression/CosmeticShop.h"
#include "game/progression/EndOfDayPanel.h"
#include "game/progression/KeyView.h"
#include "game/progression/NewStorePanel.h"
#include "game/progression/SuccessPanel.h"
#include "game/progression/UnlockedNewItemPanel.h"
#include "game/progression/UpgradeStore.h"
#include "game/progression/UpgradeStoreButton.h"
#include "game/services/Localiser.h"
#include "game/services/Tracker.h"
#include "game/ui/BannerWhitePanelAdjuster.h"
#include "game/ui/ButtonExtensions.h"
#include "game/ui/FadeInOutBehaviour.h"
#include "game/ui/GamePanel.h"
#include "game/ui/HapticFeedback.h"
#include "game/ui/ProgressBarPanel.h"
#include "game/ui/RateUsPanel.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/SideButton.h"
#include "platform/base/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"
#include "platform/engine/World.h"
#include "platform/render/ParticleBurst.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiTweens.h"

#include <memory>
#include <set>
#include <string>
#include <utility>

namespace {

// The money texts of the HUD: the money icon, then the amount to two decimals.
std::string MoneyText(const engine::Decimal& money) {
    return FormatText("<sprite=0> {0:0.00}", {money});
}

} // namespace

// [SECTION] Start-up

void UIController::Awake() {
    // The level flow is built after the interface and normally wires itself in; a scene put together
    // without it still finds its controller.
    if (!gameController)
        gameController = engine::World::Get().FindObjectOfType<GameController>(true);
}

void UIController::Start() {
    if (dailyObjectivesButton)
        dailyObjectivesButton->SetEnable(RemoteConfigAPI::IsDailyObjectivesActive());
    // The town's button is only on the menu while the town is switched on.
    if (townButton && !RemoteConfigAPI::IsTownEnabled())
        townButton->SetEnable(false);
    if (tapToStart)
        tapToStart->text = Localiser::Get(LocalisationKey::TAP_TO_PLAY);
    if (bannerBg)
        bannerBg->SetSize({BannerWhitePanelAdjuster::Width, BannerWhitePanelAdjuster::BannerHeight()});
    if (CosmeticShop* shop = cosmeticShop.Get()) {
        shop->Initialize();
        // A purchase changes the balance, so both places that depend on it are redrawn: the HUD
        // text and the upgrade button. The IsOffered check keeps a purchase from bringing up an
        // upgrade button that is not on offer.
        shop->onMadePurchase.AddListener(*this, [this] {
            const engine::Decimal balance = ApplicationManager::CurrentMoney();
            SetTotalMoney(balance);
            if (upgradeStore && upgradeStore->IsOffered())
                upgradeStore->ShowButton(balance);
        });
        // The counterpart of HandleShopClick, which hides the side buttons when it opens the shop.
        shop->onClosing.AddListener(*this, [this] { ShowMainMenuDynamicButtons(); });
    }
}

// [SECTION] Main menu and HUD

void UIController::OnClickStart() {
    GameController* controller = gameController.Get();
    // Everything is checked before anything changes, so a refused tap leaves the menu exactly as
    // it was.
    if (!controller || !controller->CanStartGame() || controller->GetGameState() != GameState::Lobby)
        return;
    if (tapToStart)
        tapToStart->text.clear();
    // Switched off before the 0.85 s slide begins, so the tap area takes no second tap while the
    // menu is still moving.
    if (startGameTrigger)
        startGameTrigger->SetActive(false);
    if (menuPanel)
        engine::tween::MoveLocalY(menuPanel->GetTransform(), MenuPanelRaisedY, MenuPanelSlideDuration);
    if (gamePanel)
        gamePanel->Show();
    controller->StartGame();
    HideMainMenuDynamicButtons();
}

// Each button has its own condition, and the remote switches are read again on each call, so a
// feature that is off stays off the menu when the buttons return. The event comes last, after the
// buttons have been told to show.
void UIController::ShowMainMenuDynamicButtons() {
    if (upgradeStoreButton)
        upgradeStoreButton->Show();
    if (upgradeCareerButton && CareerUpgradeProcessor::IsUpgradeAvailable())
        upgradeCareerButton->Show();
    if (eventProgressionView)
        eventProgressionView->ShowWithMenu();
    if (cosmeticsShopButton)
        cosmeticsShopButton->Show();
    if (townButton && RemoteConfigAPI::IsTownEnabled())
        townButton->Show();
    if (dailyObjectivesButton && RemoteConfigAPI::IsDailyObjectivesActive())
        dailyObjectivesButton->Show();
    OnShowMainMenuDynamicButtons.Invoke();
}

void UIController::HideMainMenuDynamicButtons() {
    if (cosmeticsShopButton)
        cosmeticsShopButton->Hide();
    // The two fading buttons are asked to hide only when they are up. The career button, for one,
    // is shown only while an upgrade is available, so it may well be absent here.
    if (upgradeStoreButton && upgradeStoreButton->IsShown())
        upgradeStoreButton->Hide();
    if (upgradeCareerButton && upgradeCareerButton->IsShown())
        upgradeCareerButton->Hide();
    if (eventProgressionView)
        eventProgressionView->HideWithMenu();
    if (townButton && RemoteConfigAPI::IsTownEnabled())
        townButton->Hide();
    if (dailyObjectivesButton && RemoteConfigAPI::IsDailyObjectivesActive())
        dailyObjectivesButton->Hide();
    OnHideMainMenuDynamicButtons.Invoke();
}

// Fades the whole menu group and leaves the single side buttons alone. Listeners get the same
// event as from HideMainMenuDynamicButtons, but only when the 0.25 s fade has finished.
void UIController::FadeOutMenu() {
    if (!mainMenu)
        return;
    // Stops a FadeInMenu still under way; two fades on one group would pull alpha in opposite
    // directions.
    engine::tween::Kill(*mainMenu);
    engine::tween::Fade(*mainMenu, 0, MenuFadeDuration).OnComplete([this] {
        OnHideMainMenuDynamicButtons.Invoke();
    });
}

void UIController::FadeInMenu() {
    if (!mainMenu)
        return;
    engine::tween::Kill(*mainMenu);
    engine::tween::Fade(*mainMenu, 1, MenuFadeDuration).OnComplete([this] {
        OnShowMainMenuDynamicButtons.Invoke();
    });
}

void UIController::SetDayAndLevel(int day, int level, int totalLevels) {
    if (levelText)
        levelText->text = Localiser::Get(LocalisationKey::DAY_X, day);
    if (progressBar)
        progressBar->Render(level, totalLevels);
}

void UIController::SetTotalMoney(const engine::Decimal& money) {
    if (moneyText)
        moneyText->text = MoneyText(money);
}

void UIController::HandleShopClick() {
    Tracker::TrackShopTapped();
    // The side buttons are hidden only when there is a shop to open, because its onClosing event
    // is what brings them back. Without a shop the menu stays and the note appears instead;
    // OnShopClicked fires either way.
    if (CosmeticShop* shop = cosmeticShop.Get()) {
        HideMainMenuDynamicButtons();
        shop->Render(CumulativeLevel, CosmeticType::undefined);
    } else {
        ShowComingSoon();
    }
    OnShopClicked.Invoke();
}

// Unlike HandleShopClick this neither tracks a tap, hides the side buttons nor fires
// OnShopClicked, and without a shop it does nothing at all.
void UIController::OpenCosmeticShop(CosmeticType type) {
    if (CosmeticShop* shop = cosmeticShop.Get()) {
        shop->Render(CumulativeLevel, type);
        shop->RefreshItems();
    }
}

void UIController::HandleTownClicked() {
    Tracker::TrackTownOpenButtonClicked();
    if (!blackout) {
        // Handed to the tracker before the load, since CumulativeLevel goes away with this scene.
        Tracker::SetCumulativeLevel(CumulativeLevel);
        engine::World::Get().LoadScene(TownSceneName);
        return;
    }
    // The load waits for the cover's callback, so the change of scene happens behind the cover and
    // not in plain view.
    blackout->Show([this] {
        Tracker::SetCumulativeLevel(CumulativeLevel);
        engine::World::Get().LoadScene(TownSceneName);
        // A load replaces this scene at the end of the frame, and this call with it. Still here a moment
        // later means there was no town to go to: lift the cover again.
        engine::tween::DelayedCall(*this, 0.5f, [this] {
            if (blackout)
                blackout->Hide();
        });
    });
}

void UIController::HandleDailyObjectivesClick() {
    // The popup opens itself from the same tap; the side buttons make way only when it does (its close
    // brings them back), so a finished chain never leaves the menu without them.
    if (DailyObjectivesProcessor::CanOpen())
        HideMainMenuDynamicButtons();
}

void UIController::OnClickSettings() {
    if (settingsPanel)
        settingsPanel->Show();
}

// Does the same as OnClickRestart, so a change in how a level restarts has to reach both.
void UIController::OnClickFail() {
    if (gameController)
        gameController->RestartLevel();
}

void UIController::OnClickRestart() {
    if (gameController)
        gameController->RestartLevel();
}

void UIController::ShowUpgradeShopButton(int currLevel, const engine::Decimal& totalMoney, int upgradeCost,
                                         std::function<void(bool)> onUpgradeRequest) {
    // Comes before the check for the store and before Render, so a button that was disabled
    // earlier takes taps again once the new offer is drawn.
    EnableUpgradeShop(true);
    if (!upgradeStore)
        return;
    // Wraps the caller's callback so that the menu event and the tap lock always come before the
    // purchase is handled. The lambda captures this, so it must not be called once the controller
    // is gone.
    auto request = [this, onUpgradeRequest = std::move(onUpgradeRequest)](bool paidInCash) {
        OnHideMainMenuDynamicButtons.Invoke();
        // The upgrade tap must not also start the level.
        if (TapToPlayClick) {
            TapToPlayClick->interactable = false;
            // The timer holds its own reference to the area and not the member, so it unlocks the
            // very area that was locked, and does nothing if that area no longer exists.
            engine::Ref<engine::PointerHandler> tapArea = TapToPlayClick;
            engine::tween::DelayedCall(*this, TapToPlayLockAfterUpgrade, [tapArea] {
                if (tapArea)
                    tapArea->interactable = true;
            });
        }
        if (onUpgradeRequest)
            onUpgradeRequest(paidInCash);
    };
    upgradeStore->Render(currLevel, totalMoney, engine::Decimal(upgradeCost), std::move(request));
}

void UIController::EnableUpgradeShop(bool state) {
    if (upgradeStore && upgradeStore->upgradeButton)
        upgradeStore->upgradeButton->SetEnable(state);
}

void UIController::DisableUpgradeShopButton() {
    if (upgradeStore)
        upgradeStore->Disable();
}

void UIController::ShowBannerBg(bool show) {
    if (bannerBg)
        bannerBg->GetSceneObject().SetActive(show);
}

void UIController::ShowEventViewProgressionView(std::shared_ptr<const EventProgressionViewModel> model) {
    if (eventProgressionView)
        eventProgressionView->Render(std::move(model));
}

// [SECTION] Panels during and after a level

void UIController::PlayConfetti() {
    // Empty entries in the scene's list are skipped, so one unwired effect does not stop the
    // others.
    for (const auto& particles : successParticles) {
        if (!particles)
            continue;
        particles->GetSceneObject().SetActive(true);
        particles->Play();
    }
    // Started as a routine, so PlayConfetti returns at once while the taps go on in the
    // background.
    StartRoutine(ConfettiHaptics());
}

// The wait follows the tap: taps fall at about 0, 0.1 and so on up to 0.9 s, and the routine ends
// about a second after it began.
engine::Routine UIController::ConfettiHaptics() {
    for (int tap = 0; tap < ConfettiHapticTaps; ++tap) {
        HapticFeedback::Play(HapticStrength::Light);
        co_await engine::WaitForSeconds{ConfettiHapticInterval};
    }
}

void UIController::ShowRateUs() {
    if (rateUsPanel)
        rateUsPanel->Show();
}

void UIController::ShowSpeechBubble(FruitType fruitType, float weight, bool downSide) {
    if (gamePanel)
        gamePanel->ShowSpeechBubble(fruitType, weight, downSide);
}

void UIController::ShowMoneyBubble(const engine::Decimal& money, bool downSide) {
    // The bubble takes a double, so Decimal's exactness ends here; any sums belong before this
    // call.
    if (gamePanel)
        gamePanel->ShowMoneyBubble(money.ToDouble(), downSide);
}

void UIController::HideSpeechBubble() {
    if (gamePanel)
        gamePanel->HideSpeechBubble();
}

void UIController::ShowRedAlert() {
    if (gamePanel)
        gamePanel->ShowRedAlert();
}

// [SECTION] Stubs of panels that come with their own features

void UIController::NotInThisBuild(std::string_view panel) {
    // Static, so it is shared by all controllers and outlives the scene: a panel asked for in
    // three levels is logged once per run of the game, not three times.
    static std::set<std::string, std::less<>> reported;
    // The second part of insert's result is true only when the name was not in the set yet.
    if (reported.insert(std::string(panel)).second)
        engine::Log::Info("The {} is not in this build; the level goes on without it", panel);
}

// Delaying by 0 lets the calling step finish before its callback runs, as it would with a real
// panel that closes later. Calling it directly would re-enter the level flow in the middle of that
// step. An empty callback schedules nothing.
void UIController::HandBack(Callback callback) {
    if (callback)
        engine::tween::DelayedCall(*this, 0, std::move(callback));
}

void UIController::ShowComingSoon() {
    if (!comingSoon)
        return;
    if (comingSoonText)
        comingSoonText->text = Localiser::Get(LocalisationKey::COMING_SOON);
    // The lambdas capture this copy and not the controller, and each stage checks it again because
    // the note may be gone by then. The 1.5 s start when Show reports back, not at the tap.
    engine::Ref<FadeInOutBehaviour> note = comingSoon;
    comingSoon->Show([note] {
        if (note)
            engine::tween::DelayedCall(*note, ComingSoonDuration, [note] {
                if (note)
                    note->Hide();
            });
    });
}

void UIController::ShowSuccess(int keyCount, const engine::Decimal& revenue,
                               const engine::Decimal& previousTotalRevenue,
                               const std::optional<CategoryConfig>& nextCategory, int cumulativeLevel,
                               int rewardedVideoMultiplier, int titleBonusPercentage,
                               Callback onRewardedCompleted, Callback onClosed) {
    // The key counter and the in-level layer are handled before the panel is looked for, so they
    // change even when the level goes on without a success panel.
    if (keyView)
        keyView->Show(keyCount, false);
    if (gamePanel && gamePanel->IsShown())
        gamePanel->Hide();
    if (!successPanel) {
        NotInThisBuild("level-complete panel");
        // Only the closing callback is handed back. onRewardedCompleted is dropped, so no video
        // reward is granted for a panel nobody saw.
        HandBack(std::move(onClosed));
        return;
    }
    // The order differs from this method's own parameters: cumulativeLevel goes before
    // nextCategory here.
    successPanel->Show(revenue, previousTotalRevenue, cumulativeLevel, nextCategory, rewardedVideoMultiplier,
                       titleBonusPercentage, std::move(onRewardedCompleted), std::move(onClosed));
}

void UIController::ShowEndOfDayPanel(int bonus, int day, const engine::Decimal& totalRevenue,
                                     const engine::Decimal& dailyRevenue, const engine::Decimal& tips,
                                     Callback onRewardedCompleted, Callback onClosed) {
    (void)dailyRevenue;
    // Puts the key counter away first, whether or not the panel exists.
    MovedToInitialPosition();
    if (!endOfDayPanel) {
        NotInThisBuild("end-of-day panel");
        HandBack(std::move(onClosed));
        return;
    }
    endOfDayPanel->Render(bonus, day, totalRevenue, tips, std::move(onRewardedCompleted),
                          std::move(onClosed));
}

void UIController::ShowUnlockedCategoryPanel(const UnlockCategoryData& data, Callback onClose) {
    MovedToInitialPosition();
    if (!unlockedNewItemPanel) {
        NotInThisBuild("new-category panel");
        HandBack(std::move(onClose));
        return;
    }
    unlockedNewItemPanel->Render(data, std::move(onClose));
}

void UIController::ShowChestPanel(int rewardedVideoKeyAmount,
                                  std::function<void(const ChestReward&)> onChestOpened, Callback onClose,
                                  Callback onRewardedWatch) {
    MovedToInitialPosition();
    if (!chestPanel) {
        NotInThisBuild("chest panel");
        // Just the closing callback runs here; with no chest opened and no video watched, the
        // other two must stay silent.
        HandBack(std::move(onClose));
        return;
    }
    // Each chest's reward comes from the level's chest pools.
    engine::Ref<GameController> controller = gameController;
    // Set before Show, so the panel has its source of rewards before a chest can be opened. The
    // pools are asked at the moment of opening, not now, and if the controller is gone by then the
    // result is a default ChestReward.
    chestPanel->chestHelper = [controller] {
        return controller ? controller->GetChestHelper().GetReward() : ChestReward{};
    };
    chestPanel->Show(rewardedVideoKeyAmount, std::move(onChestOpened), std::move(onClose),
                     std::move(onRewardedWatch));
}

void UIController::HideChest() {
    if (chestPanel)
        chestPanel->Close();
}

void UIController::ShowKeyView(int count) {
    if (keyView)
        keyView->Show(count, true);
}

// Hides the key counter so that it does not stay up beside the end-of-day, new-category or chest
// panel, each of which calls this first. A counter that is already inactive is left alone.
void UIController::MovedToInitialPosition() {
    if (keyView && keyView->GetSceneObject().ActiveInHierarchy())
        keyView->Hide();
}

void UIController::CollectedNewKey() {
    if (keyView)
        keyView->AnimateNewKey();
}

void UIController::ShowTipBoxBonusPanel(const std::vector<int>& bonusList, int startLevel, int currentLevel,
                                        int endLevel, bool isLastShop, Callback onClose) {
    if (!tipBoxBonusPanel) {
        NotInThisBuild("tip-box panel");
        HandBack(std::move(onClose));
        return;
    }
    // The object is switched on before Show because HideTipBoxBonusPanel leaves it switched off.
    tipBoxBonusPanel->GetSceneObject().SetActive(true);
    tipBoxBonusPanel->Show(bonusList, startLevel, currentLevel, endLevel, isLastShop, std::move(onClose));
}

// Only switches the object off. It does not run the onClose given to ShowTipBoxBonusPanel, so a
// caller waiting for that callback cannot rely on this call.
void UIController::HideTipBoxBonusPanel() {
    if (tipBoxBonusPanel)
        tipBoxBonusPanel->GetSceneObject().SetActive(false);
}

// Without a panel the flow is handed back like the others, but with no log line.
void UIController::ShowNewStoreUnlockedPanel(Callback onClose) {
    if (!newStorePanel) {
        HandBack(std::move(onClose));
        return;
    }
    newStorePanel->GetSceneObject().SetActive(true);
    newStorePanel->Show(std::move(onClose));
}

void UIController::ShowVIPCustomerPanel(const engine::Decimal& potentialRevenue, float delayForOptions,
                                        Callback onAccepted, Callback onRejected) {
    VIPCustomerPanel* panel = vipCustomerPanel.Get();
    if (!panel) {
        NotInThisBuild("VIP customer panel");
        // onAccepted takes the place of a closing callback here, so exactly one of the two
        // outcomes is reported and onRejected never runs.
        HandBack(std::move(onAccepted));
        return;
    }
    // Carries the outcome from the rejection callback to the closing one. It is shared because
    // both run after this method has returned and must see the same value; a new one for each
    // offer means an earlier refusal cannot affect the next customer.
    auto turnedAway = std::make_shared<bool>(false);
    panel->GetSceneObject().SetActive(true);
    panel->Show(
        potentialRevenue, delayForOptions, std::move(onAccepted),
        [turnedAway, onRejected = std::move(onRejected)] {
            *turnedAway = true;
            // The flag is already set at this point, so even if onRejected itself closes the
            // panel, the closing callback below knows the customer was turned away.
            if (onRejected)
                onRejected();
        },
        [this, turnedAway] {
            // After a refusal the flag is true and the in-level layer goes with the panel. After
            // an acceptance it is still false, so the layer stays.
            if (*turnedAway && gamePanel && gamePanel->IsShown())
                gamePanel->Hide();
        });
}
