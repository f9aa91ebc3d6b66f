// The controller of one level: prepares the sale when the level scene starts, starts it on the player's
// tap, runs it (product, payment into the drawer, change back to the customer), closes it and hands over
// to the level's end. It is the one writer of the level's GameState and announces every change.
//
// Every level is played in a freshly loaded scene, so nothing here outlives its level: handlers it adds
// have the controller as owner, and its timed sequences are routines on it.
//
// [SECTION] index: state and events, scene references, operations, the sale's steps, drawer events,
// hand-over points of modes that come with their own features.
#pragma once

#include "game/config/ConfigHandler.h"
#include "game/config/LevelConfig.h"
#include "game/level/GameState.h"
#include "game/level/LevelCompletionInfo.h"
#include "game/progression/ChestHelper.h"
#include "game/progression/ChestReward.h"
#include "game/store/TheftState.h"
#include "platform/base/Decimal.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class BarcodeScanner;
class CameraController;
class CashRegister;
class CashRegisterSlot;
class CosmeticShopHelper;
class Customer;
class CustomerPaymentArea;
class ExtraPeopleSpawner;
class InputHandler;
class MapController;
class Money;
class PosMachine;
class PriceTagWithLabel;
class RateUsWrapper;
class RushHourProcessor;
class FruitsMechanicController;
class FruitsMechanicProcessor;
class ScaleFeatureSet;
class TimeLimitProcessor;
class TutorialCanvas;
class UIController;

// The idle hint's exchange: break a piece worth `from` into pieces worth `to`.
struct ExchangeHint {
    engine::Decimal from;
    engine::Decimal to;
};

// How this build plays a level: as a cash sale, a card sale, as the fruit mini-game, or not at all yet (its
// mode comes with its own feature).
enum class LevelPlay { CashSale, CardSale, FruitMechanic, Thief, NotPlayableYet };

class GameController : public engine::Component {
public:
    // [SECTION] Timings (seconds of game time)
    static constexpr float WalkInDelay = 2.5f;
    static constexpr float ProductShowDelay = 0.5f;
    static constexpr float PaymentStepDelay = 0.5f;
    static constexpr float InputOnDelay = 0.15f;
    static constexpr float CashTutorialDelay = 1.05f;
    static constexpr float RefundStateDelay = 0.625f;
    static constexpr float CheerDelay = 0.5f;
    static constexpr float LevelEndDelay = 1.5f;
    static constexpr float BarcodeHintDelay = 0.15f;
    static constexpr float ScannerAwayDelay = 0.5f;
    static constexpr float SpeechBubbleDelay = 1.0f;
    static constexpr float ScaleHintDelay = 0.55f;
    static constexpr float ScaleReminderDelay = 3.0f;
    static constexpr float ScaleDoneDelay = 1.25f;
    static constexpr float ProductAfterScaleDelay = 1.0f;
    static constexpr float PosMachineDelay = 0.6f;
    static constexpr float CardBackDelay = 1.0f;

    // [SECTION] State and events
    // Raised on every assignment of the state, also when the value does not change.
    engine::Event<GameState> OnGameStateChanged;
    // Once per cash sale, shortly after the payment starts moving into the drawer.
    engine::Event<const std::vector<engine::Decimal>&> OnCashPaymentReceived;
    engine::Event<const LevelCompletionInfo&> OnLevelCompleted;
    // The level-end chain is over: the next level or day is being loaded.
    engine::Event<> OnLevelEndDone;

    GameState GetGameState() const { return _gameState; }
    void SetGameState(GameState state);

    // [SECTION] Scene references
    engine::Ref<UIController> uiController;
    engine::Ref<MapController> mapController;
    engine::Ref<CameraController> cameraController;
    engine::Ref<CashRegister> cashRegister;
    engine::Ref<CustomerPaymentArea> customerPaymentArea;
    engine::Ref<ExtraPeopleSpawner> extraPeopleSpawner;
    engine::Ref<RateUsWrapper> rateUsWrapper;
    engine::Ref<TutorialCanvas> tutorialCanvas;
    engine::Ref<FruitsMechanicProcessor> fruitsMechanicProcessor;
    engine::Ref<TimeLimitProcessor> timeLimitProcessor;
    engine::Ref<RushHourProcessor> rushHourProcessor;
    engine::Ref<FruitsMechanicController> fruitsMechanic;
    engine::Ref<BarcodeScanner> barcodeScanner;
    engine::Ref<PriceTagWithLabel> priceTagWithLabel;
    engine::Ref<ScaleFeatureSet> scaleFeature;
    engine::Ref<PosMachine> posMachine;
    engine::Ref<CosmeticShopHelper> cosmeticShopHelper;

    // [SECTION] Operations
    // True on fruit mini-game levels, else when the level has a customer.
    bool CanStartGame() const;
    // The start tap: only in Lobby and when the level can start.
    void StartGame();
    // Plays the level again from the start; progress is not changed.
    void RestartLevel();
    void MoveCameraToGamePosition();
    void MoveCameraToInitialPosition();
    void MoveToPaymentState();
    void MoveMoneyToBottom();
    void ShowPaymentForLevel(const LevelConfig& config);
    void OnAllPaymentCollected(bool hasMistake);
    void Customer_OnReceivedChangeBack(Money& money);
    void OnPaidBackAllChange();
    // The level's clock (GameControllerTimeLimit.cpp): started when the customer shows the product, on
    // levels with a time limit; a second start while it runs (tag levels show the product twice) is
    // ignored. Stopped when the sale ends.
    void TryStartingTimeLimit();
    void StopTimeLimit();
    // The fruit mini-game once its offer is accepted (GameControllerFruitMechanic.cpp): the camera to its
    // view, then input on; its win, loss and restart callbacks; the first pour.
    void StartFruitMechanic();

    // [SECTION] Product checks: the security tag and the barcode scan
    // The scan's timed sequence; a callback left empty is the controller's own handler.
    engine::Routine ShowBarcode(std::function<void()> onScanStart, std::function<void()> onScanCompleted,
                                std::function<void()> onReleaseBack);
    void Barcode_OnScanStart();
    void Barcode_OnScanComplete();
    void Barcode_OnReleaseBack();
    void HandleProductAlarmTapped();

    // [SECTION] Scale
    // The weighing's timed sequence, from the walk-in to the player's turn.
    engine::Routine ShowScale();
    // Waits, then shows the scale hint again.
    engine::Routine RemindScaleTutorial();
    void Scale_OnComplete();
    engine::Routine ProceedToGameFlow();
    bool IsScaleLevel() const { return _isScaleLevel; }

    // [SECTION] Card payment
    // The terminal comes in, takes the card and waits for the price to be keyed.
    engine::Routine ShowPosMachine();
    void Pos_OnPaymentComplete(bool hadMistake);
    engine::Routine FinishCreditCard();
    // A wrong key was pressed on the terminal in this level.
    bool HadMisplacedMoney() const { return _hadMisplacedMoney; }

    // [SECTION] Drawer and input events
    void OnKeyCollected();
    void OnExchangeMoney(CashRegisterSlot& slot, Money& money);
    void Register_OnMoneyReleased();
    void OnCashEnteredRegister();
    void OnPlayerDidNothingFor3Secs();
    void OnPlayerTakeActionAfterAWhile();

    // [SECTION] The level's end (GameControllerLevelEnd.cpp)
    // The chain after a sale: an interstitial or the rate-us prompt, the level-complete panel (the income
    // is credited when it closes), the chest panel when three keys are held, the new category's panel, on
    // a day's last level the end-of-day tip box, then the next level or day. Every step waits for its panel.
    //
    // Shows an interstitial when the ads pacing allows one now (thief and lost rush-hour flows).
    void TryShowingInterstitials();
    // The interstitial, then ProcessLevelEndPopups 1 s later (the advert covers the screen meanwhile).
    void ShowInterstitialAndProceedLevelEndPopups();
    // The level-complete panel with this sale's revenue; the credit step runs when it closes.
    void ProcessLevelEndPopups();
    // Entry of the thief, rush-hour win and fruit flows: the unlocked category's panel when this level
    // unlocks one, then ShowEndOfTheDayOrPlayNext; the drawer is saved here, in the same frame.
    void CheckFinalPopups();
    void CheckFinalPopups(const std::optional<UnlockCategoryData>& unlockData);
    // Entry of rejected offers and lost rush hours: the end-of-day panel on a day's last level (tips paid
    // only after its video), then PlayNextLevel.
    void ShowEndOfTheDayOrPlayNext();
    // The next level of the day, or the first of the next day; reloads the level scene.
    void PlayNextLevel();
    // The chest panel's report of one opened chest.
    void OnChestOpened(const ChestReward& reward);
    // A sale's revenue: price × (1 + career bonus / 100), the factor taken in single precision.
    static engine::Decimal SaleRevenue(const engine::Decimal& price, int careerBonusPercent);
    // "level_complete_rv_multiplier"; below 1 it is 3, with a warning.
    static int LevelCompleteMultiplier();
    // The chain has asked for the next level or day (the scene reloads at the end of the frame).
    bool IsLevelEndDone() const { return _levelEndDone; }

    // [SECTION] VIP customers (GameControllerVip.cpp)
    static constexpr float VIPOptionsDelay = 2.0f;
    static constexpr float VIPLeaveDelay = 1.5f;
    // The offer, with the level's price as the potential revenue, while the customer walks in.
    void ShowVIPCustomer();
    // Video watched: the sale goes on as an ordinary one once the customer is at the counter.
    void VIP_OnAccepted();
    // Turned away or the video failed: the customer leaves to the right and, 1.5 s later, the day's end
    // or the next level follows, with nothing credited. Answers once.
    void VIP_OnRejected();
    bool IsVIPTurnedAway() const { return _vipTurnedAway; }

    // [SECTION] Rush hours (GameControllerRushHour.cpp)
    // From an item handed back to the next one on the counter.
    static constexpr float RushHourItemDelay = 1.0f;
    // The start tap's offer: accepted → ShowRushHour; refused → the next level, nothing credited.
    void OfferRushHour();
    // The customers walk in; 2.5 s later the countdown starts and the items are served.
    engine::Routine ShowRushHour();
    // The countdown; its time-up opens the lost card (extra seconds restart it, giving up moves on).
    void StartRushHourCountdown(int duration);
    // Each item on the counter and through the scanner in turn; after the last the one payment for all.
    engine::Routine ServeRushHourItems();
    void StopRushHourCountdown();
    // The level is played as a rush hour.
    bool IsRushHourLevel() const { return _isRushHour; }
    // From the offer until the rush hour is refused, given up or its reward claimed.
    bool IsRushHourActive() const;

    // [SECTION] Store upgrades in the lobby (GameControllerStoreUpgrade.cpp)
    // The panel after an upgrade follows the new objects' puffs by this much.
    static constexpr float UpgradePanelDelay = 2.25f;
    // In the lobby: offers the upgrade from the store's level at its cost, or shows that there is no
    // further one (the highest level, or a next level that costs 0).
    void InitializeUpgradeButton();
    // The upgrade button's callback: takes the button's taps off, pays (cash) or reports the video, then
    // PerformShopUpgrade; when its panel closes the menu comes back with the button set up again.
    void OnUpgradeShopRequested(bool paidInCash);
    // Fades the menu out, moves the store to its next level and, 2.25 s later, announces a new store or
    // shows the tip-box bonus of the store's levels; `onComplete` runs when that panel closes.
    void PerformShopUpgrade(std::function<void()> onComplete);
    // From the upgrade request until its panel has closed.
    bool IsUpgradingStore() const { return _isUpgradingStore; }

    // [SECTION] Thieves (GameControllerThief.cpp)
    // A thief walks in and demands money; the alarm view with its sweeping hand follows. Caught: the police
    // take the thief away. Missed (or out of time): pay the demand from the drawer as change, or stall with a
    // video until the police come. Every outcome ends with the newspaper page, then the final popups; no
    // sale is credited, only a caught thief's rewarded bonus.
    static constexpr float ThiefDemandDelay = 1.25f;
    static constexpr float ThiefAlarmDelay = 0.5f;
    static constexpr float ThiefAlarmFlashDelay = 0.75f;
    static constexpr float ThiefMissDelay = 1.0f;
    static constexpr float PoliceWalkInDelay = 2.0f;
    static constexpr float PoliceCatchDelay = 0.25f;
    static constexpr float ThiefLeaveDelay = 1.5f;
    static constexpr float ThiefRobbedDelay = 0.75f;
    // The demand: the drawer's banknotes at the level's start × MoneyDemand (at most 1), rounded down to a
    // multiple of 5. It does not change during the level.
    engine::Decimal exactThiefDemand() const { return _thiefDemand; }
    static engine::Decimal ThiefDemandOf(const engine::Decimal& banknoteTotal, double moneyDemand);
    engine::Routine ShowThief();
    engine::Routine CheckOutOfThiefTimer(int thiefTime);
    void CheckForThiefTutorial();
    void AlarmButton_OnPress(bool succeed);
    engine::Routine ThiefCaught();
    engine::Routine PlayerMisClickedAlarm();
    engine::Routine MovePoliceIn(TheftState theftState);
    void ChoseToGiveMoney();
    void Thief_OnReceivedChange(Money& money);
    void Thief_OnGetAllTheMoney();
    engine::Routine ShowRobbed();
    void StalledThief();
    void FinishRobbery();
    bool IsTheftLevel() const { return _isTheftLevel; }
    // How the thief level is going (none before the alarm's outcome).
    std::optional<TheftState> TheftOutcome() const { return _theftOutcome; }

    // [SECTION] What the level is, for the interface, the automated player and tests
    int Day() const { return _day; }
    int Level() const { return _level; }
    const LevelConfig& GetLevelConfig() const { return _levelConfig; }
    LevelPlay GetLevelPlay() const { return _levelPlay; }
    const engine::Decimal& RemainingChange() const { return _remainingChange; }
    const std::optional<std::vector<engine::Decimal>>& CashPayment() const { return _cashPayment; }
    Customer* GetCustomer() const;
    // Built when the controller awakes; the level catalogue of this scene.
    const ConfigHandler& GetConfigHandler() const { return *_configHandler; }
    ConfigHandler& GetConfigHandler() { return *_configHandler; }
    // The chest keys held and the level's chest pools.
    ChestHelper& GetChestHelper() { return _chestHelper; }
    int CumulativeLevel() const;
    // The store upgrade level the scene shows (0 without a store unlocker).
    int StoreUpgradeLevel() const;
    // The hint raised by the last idle event, until the next touch.
    const std::optional<ExchangeHint>& IdleHint() const { return _idleHint; }
    std::optional<ExchangeHint> IdleExchangeHint() const;

protected:
    void Awake() override;
    void Start() override;

private:
    // [SECTION] The sale's steps
    void PrepareLevel();
    // A mini-game level: its objects shown and the pool filled with its produce.
    void PrepareFruitMechanic();
    // The start tap on a mini-game level: the offer, whose accept starts it.
    void OfferFruitMechanic();
    // After the won card: the confetti, then the level's end (straight to the final popups).
    engine::Routine FinishFruitMechanicLevel();
    static LevelPlay HowToPlay(const LevelConfig& config, std::string& reason);
    void MoveOnWithoutPlaying(const std::string& reason);
    engine::Routine LookAtTheProduct(float initialDelay);
    void RunPaymentStep();
    engine::Routine InsertPayment();
    engine::Routine GiveRefundChange();
    engine::Routine FinishLevel();
    // Leaving the sale: the interstitial when one is due, else the rate-us try; then the popups.
    void LeaveTheSale(int cumulativeLevel);
    void CreditLevelIncome(const engine::Decimal& revenue, bool multiplied, int multiplier);
    engine::Routine SendScannerAway();
    // The product checks this level asks for, as far as the scene can play them.
    void CheckProductChecks();
    // Whether the level's scale record can be weighed; otherwise it is sold as a plain sale.
    void CheckScaleLevel();
    void SetInputEnabled(bool enabled);
    // The thief's start: shoppers crouch, the thief walks in, the ambience and ShowThief.
    void StartThief();

    // [SECTION] Rush hours
    void CheckRushHourLevel();
    void FinishRushHourItem(bool last);
    void GiveUpRushHour();

    // [SECTION] Hints that come with the change tutorials
    void TryShowingCashToRegisterTutorial();
    void TryShowingGiveBackChangeTutorial();
    void TryShowingExchangeTutorial();

    GameState _gameState = GameState::Loading;
    int _day = 1;
    int _level = 1;
    LevelConfig _levelConfig;
    LevelPlay _levelPlay = LevelPlay::CashSale;
    std::optional<ConfigHandler> _configHandler;
    engine::Ref<InputHandler> _inputHandler;
    engine::Ref<Customer> _customer;
    bool _isScaleLevel = false;
    bool _isTheftLevel = false;
    bool _isFruitsMechanic = false;
    bool _requiresBarcodeScan = false;
    bool _requiresProductAlarmRemoval = false;
    bool _requiresBarcodeTutorial = false;
    bool _requiresScaleTutorial = false;
    bool _canShowExchangeTutorial = false;
    bool _didShowGiveBackChangeTutorial = false;
    bool _requireTapCash = false;
    // The card terminal's tutorial, the chest panel's flag and the cash tutorial's pointer come with
    // their features.
    std::optional<std::vector<engine::Decimal>> _cashPayment;
    engine::Decimal _remainingChange;
    std::optional<ExchangeHint> _idleHint;
    // Three chest keys are held: the chest panel follows the level-complete panel (set by the chests).
    bool _willShowChestPopup = false;
    // The chest keys held across levels and the reward draw of the chest room.
    ChestHelper _chestHelper;
    // The level's income was credited; a second close of the level-complete panel credits nothing.
    bool _levelIncomeCredited = false;
    bool _levelEndDone = false;
    // When the VIP offer was shown (game time), and whether the customer was turned away.
    double _vipOfferTime = 0;
    bool _vipTurnedAway = false;
    engine::ListenerId _productAlarmListener = 0;
    // The cost the upgrade button was set up with, and whether an upgrade is under way.
    int _upgradeCost = 0;
    bool _isUpgradingStore = false;
    engine::RoutineHandle _scaleTutorialReminder;
    std::size_t _cashPaymentIndex = 0;
    bool _requiresPosMachineTutorial = false;
    bool _hadMisplacedMoney = false;
    // The rush hour: played as one, the item on the counter, waiting for it to be handed back, the
    // serving and the item's scan sequences, and given up.
    bool _isRushHour = false;
    std::size_t _rushHourItemIndex = 0;
    bool _rushHourWaiting = false;
    engine::RoutineHandle _rushHourServe;
    engine::RoutineHandle _rushHourBarcode;
    bool _rushHourGivenUp = false;
    // The thief level: its demand, the alarm handler and the timer, and how it ended.
    engine::Decimal _thiefDemand;
    engine::ListenerId _alarmPressListener = 0;
    engine::RoutineHandle _outOfThiefTimer;
    bool _alarmAnswered = false;
    bool _thiefPaying = false;
    std::optional<TheftState> _theftOutcome;
};
