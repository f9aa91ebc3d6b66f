// The level's flow from the scene's start to the hand-over at its end.
#include "game/level/GameController.h"

#include "game/config/JsonConfigAdaptor.h"
#include "game/config/RemoteConfigAPI.h"
#include "game/level/ApplicationManager.h"
#include "game/level/CameraController.h"
#include "game/level/InputHandler.h"
#include "game/liveops/EventsAPI.h"
#include "game/money/CashRegister.h"
#include "game/money/CashRegisterSlot.h"
#include "game/money/CustomerPaymentArea.h"
#include "game/money/Money.h"
#include "game/money/TutorialCanvas.h"
#include "game/progression/CosmeticShopHelper.h"
#include "game/progression/LevelObjectUnlocker.h"
#include "game/services/AudioController.h"
#include "game/services/Tracker.h"
#include "game/store/Customer.h"
#include "game/store/ExtraPeopleSpawner.h"
#include "game/store/MapController.h"
#include "game/store/ProductCatalogue.h"
#include "game/ui/RateUsWrapper.h"
#include "game/ui/UIController.h"
#include "platform/base/KeyValueStore.h"
#include "platform/base/Log.h"
#include "platform/engine/Random.h"

#include <chrono>

namespace {
ApplicationManager* Manager() {
    return ApplicationManager::instance.Get();
}

} // namespace

// [SECTION] State

void GameController::SetGameState(GameState state) {
    _gameState = state;
    OnGameStateChanged(state);
}

Customer* GameController::GetCustomer() const {
    return _customer.Get();
}

int GameController::StoreUpgradeLevel() const {
    const LevelObjectUnlocker* unlocker = LevelObjectUnlocker::Instance.Get();
    return unlocker ? unlocker->CurrentLevel() : 0;
}

int GameController::CumulativeLevel() const {
    return _configHandler->GetCumulativeLevel(_day, _level);
}

bool GameController::CanStartGame() const {
    return _isFruitsMechanic || _customer;
}

void GameController::SetInputEnabled(bool enabled) {
    if (_inputHandler)
        _inputHandler->SetEnabled(enabled);
}

// [SECTION] Scene start

void GameController::Awake() {
    // Seeded with the millisecond of the current time, so the customers and shoppers vary between levels.
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    engine::Random::InitState(engine::Random::SeedFor(static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 1000)));

    ProductCatalogue catalogue = ProductCatalogue::LoadShipped();
    _configHandler.emplace(JsonConfigAdaptor(catalogue.Products(), catalogue.UnlockSprites()));
    _inputHandler = GetComponent<InputHandler>();
}

void GameController::Start() {
    PrepareLevel();
}

// What this build can play of a level. Modes that come with their own features are played as a plain
// cash sale when the customer pays cash (scale, rush hour, barcode, tag and time-limited levels),
// and otherwise passed over honestly (see MoveOnWithoutPlaying). Thief and fruit mini-game levels are
// played as themselves.
LevelPlay GameController::HowToPlay(const LevelConfig& config, std::string& reason) {
    if (config.theftConfig)
        return LevelPlay::Thief;
    if (config.IsFruitsMechanicConfig())
        return LevelPlay::FruitMechanic;
    else if (config.isPayingWithCard && config.price().IsNegative())
        reason = "a card payment of a negative price";
    else if (config.isPayingWithCard)
        return LevelPlay::CardSale;
    else if (config.payment().empty())
        reason = "no cash payment";
    else if (config.totalPayment() < config.price())
        reason = "the cash does not cover the price";
    else
        return LevelPlay::CashSale;
    return LevelPlay::NotPlayableYet;
}

void GameController::PrepareLevel() {
    // The menu waits; the input stays off until the sale needs it.
    SetGameState(GameState::Lobby);
    engine::Log::Info("Fetching configs..");
    Tracker::SetCumulativeLevelFinder(*_configHandler, *this);
    SetInputEnabled(false);
    if (_inputHandler) {
        _inputHandler->onPlayerDidNothingForSomeTime.AddListener(*this,
                                                                 [this] { OnPlayerDidNothingFor3Secs(); });
        _inputHandler->onPlayerTakeActionAfterAWhile.AddListener(*this,
                                                                 [this] { OnPlayerTakeActionAfterAWhile(); });
    }

    // Which level this is.
    if (ApplicationManager* manager = Manager()) {
        _day = manager->GetDay();
        _level = manager->GetLevel();
    }
    _levelConfig = _configHandler->GetLevelConfig(_day, _level);
    // Without a catalogue no level can be played or passed: the level stays where it is, progress untouched.
    if (!_configHandler->GetJsonConfigAdaptor().HasDocument()) {
        engine::Log::Error("There is no level catalogue; day {} level {} cannot be played", _day, _level);
        return;
    }

    std::string notPlayable;
    _levelPlay = HowToPlay(_levelConfig, notPlayable);
    if (_levelPlay == LevelPlay::NotPlayableYet) {
        MoveOnWithoutPlaying(notPlayable);
        return;
    }

    CheckScaleLevel();
    _isTheftLevel = _levelConfig.theftConfig.has_value();
    _isFruitsMechanic = _levelConfig.IsFruitsMechanicConfig();
    if (_isFruitsMechanic)
        PrepareFruitMechanic();

    // The product, the customer and the queue.
    engine::Log::Info("Creating map and customer..");
    if (mapController) {
        mapController->InitializeMap(_levelConfig);
        if (_isTheftLevel)
            _customer = mapController->CreateThief();
        else if (!_isFruitsMechanic)
            _customer = mapController->CreateCustomer(_configHandler->GetLevelCustomers());
    }

    engine::Log::Info("Initializing chest..");
    _chestHelper.cosmeticShopHelper = cosmeticShopHelper;
    _chestHelper.Initialize(_day);

    // The HUD: balance, day and the day's levels.
    engine::Log::Info("Setting UI data..");
    if (uiController) {
        uiController->SetTotalMoney(ApplicationManager::CurrentMoney());
        uiController->CumulativeLevel = CumulativeLevel();
        uiController->SetDayAndLevel(_day, _level, _configHandler->ItemCount(_day));
        uiController->ShowBannerBg(true);
    }

    engine::Log::Info("Checking for Barcode Scanner..");
    CheckProductChecks();
    CheckRushHourLevel();

    engine::Log::Info("Initializing upgrade button..");
    InitializeUpgradeButton();

    // The drawer from the saved counts, with this sale's price and payment and its chest key.
    // Not on a mini-game level: the drawer keeps its saved counts untouched.
    if (cashRegister && !_isFruitsMechanic) {
        engine::Log::Info("Setting cash register data..");
        cashRegister->Initialize(_configHandler->GetInitialMoneyCount());
        cashRegister->SetProductPrice(_levelConfig.price());
        cashRegister->SetCustomerPayment(_levelConfig.totalPayment());
        cashRegister->SetChestConfig(_configHandler->GetChestKeys(), _day, _level);
        cashRegister->onKeyCollected.AddListener(*this, [this] { OnKeyCollected(); });
        cashRegister->onExchangeMoney.AddListener(
            *this, [this](CashRegisterSlot& slot, Money& money) { OnExchangeMoney(slot, money); });
        cashRegister->onMoneyReleased.AddListener(*this, [this] { Register_OnMoneyReleased(); });
        if (_isTheftLevel)
            _thiefDemand =
                ThiefDemandOf(cashRegister->GetBanknoteTotal(), _levelConfig.theftConfig->MoneyDemand);
    }

    // The change the customer will expect.
    engine::Log::Info("Setting customer payment config");
    if (customerPaymentArea)
        customerPaymentArea->SetChangeToBePaid(_levelConfig.totalPayment() - _levelConfig.price());

    if (!_isFruitsMechanic)
        engine::Log::Info("Spawning extra people");
    if (extraPeopleSpawner)
        extraPeopleSpawner->GenerateExtras(_customer ? _customer->Id : 0, StoreUpgradeLevel());

    _canShowExchangeTutorial = Manager() && !Manager()->DidShowExchangeTutorial();

    if (rateUsWrapper)
        rateUsWrapper->onAndroidRateRequest.AddListener(*this, [this] {
            engine::Log::Info("Showing Android rate us...");
            if (uiController)
                uiController->ShowRateUs();
        });
    if (AudioController* audio = AudioController::instance.Get())
        audio->FadeInStoreAmbience();
    _requireTapCash = RemoteConfigAPI::IsTapCashRequired();
    // The starting balances, once per run (the tracker keeps it to the first level scene of the run).
    if (CosmeticShopHelper* cosmetics = cosmeticShopHelper.Get())
        Tracker::InitialTrackTransaction(static_cast<int>(cosmetics->GetLockedMoneys().size()),
                                         static_cast<int>(cosmetics->GetLockedEnvironments().size()),
                                         ApplicationManager::CurrentMoney(),
                                         static_cast<int>(cosmetics->GetLockedCashRegisters().size()));
    if (uiController)
        uiController->ShowEventViewProgressionView(
            EventsAPI::GetProgressionViewModel(cosmeticShopHelper.Get()));
}

// A level whose mode is not in this build is not faked: it is logged, nothing is credited or saved, and
// the game moves on to the next level so the player is never stuck.
void GameController::MoveOnWithoutPlaying(const std::string& reason) {
    engine::Log::Warning("Day {} level {} ({}) is not playable in this build; moving on to the next level",
                         _day, _level, reason);
    if (ApplicationManager* manager = Manager())
        manager->PlayNextLevelOrDay(*_configHandler);
}

void GameController::RestartLevel() {
    if (ApplicationManager* manager = Manager())
        manager->RestartLevel();
}

// [SECTION] The sale

void GameController::StartGame() {
    if (!CanStartGame() || _gameState != GameState::Lobby)
        return;
    Tracker::TrackLevelStarted(CumulativeLevel(), ApplicationManager::CurrentMoney());
    SetGameState(GameState::WaitingCustomer);

    // FIXME: hand-over points of the modes that come with their own features, checked in this order:
    // thief (ShowThief), scale, rush hour (RushHourProcessor.Offer), fruit mini-game
    // (FruitsMechanicProcessor.Offer), then VIP.
    if (_isTheftLevel) {
        StartThief();
        return;
    }
    if (_isRushHour) {
        OfferRushHour();
        return;
    }
    if (Customer* customer = _customer.Get())
        customer->MoveToCheckOut();
    if (mapController)
        mapController->MoveAdditionalCustomersToCheckOut();
    if (_isScaleLevel) {
        StartRoutine(ShowScale());
        return;
    }
    if (_isFruitsMechanic) {
        OfferFruitMechanic();
        return;
    }
    if (_levelConfig.isVIPCustomer) {
        ShowVIPCustomer();
        return;
    }
    StartRoutine(LookAtTheProduct(WalkInDelay));
}

engine::Routine GameController::LookAtTheProduct(float initialDelay) {
    co_await engine::WaitForSeconds{initialDelay};
    TryStartingTimeLimit();
    if (mapController)
        mapController->ShowProduct(_requiresBarcodeScan);
    ShowPaymentForLevel(_levelConfig);
    co_await engine::WaitForSeconds{ProductShowDelay};

    if (_requiresProductAlarmRemoval) {
        SetGameState(GameState::ProductAlarmRemoval);
        if (tutorialCanvas && mapController)
            tutorialCanvas->ShowProductAlarmTutorial(mapController->productAlarmPosition());
        if (_inputHandler)
            _productAlarmListener =
                _inputHandler->productAlarmTapped.AddListener(*this, [this] { HandleProductAlarmTapped(); });
        SetInputEnabled(true);
        co_return;
    }
    if (_requiresBarcodeScan) {
        StartRoutine(ShowBarcode({}, {}, {}));
        co_return;
    }
    if (!_requireTapCash)
        MoveCameraToGamePosition();
    co_await engine::WaitForSeconds{PaymentStepDelay};
    MoveToPaymentState();
}

void GameController::ShowPaymentForLevel(const LevelConfig& config) {
    // A card customer lays the card on the counter; cash listed beside it is never laid out.
    if (config.isPayingWithCard) {
        if (mapController && customerPaymentArea && !mapController->CreditCard())
            mapController->ShowCreditCard(*customerPaymentArea);
        return;
    }
    // The cash is laid out once the scan is done or the tag is off.
    if (config.requiresBarcodeScan && _requiresBarcodeScan)
        return;
    if (_requiresProductAlarmRemoval)
        return;
    if (!mapController || !customerPaymentArea)
        return;
    const bool tutorialOrder = Manager() && Manager()->CanShowCashRegisterTutorial();
    _cashPayment = mapController->ShowPayment(*customerPaymentArea, config, tutorialOrder);
}

void GameController::MoveToPaymentState() {
    SetGameState(GameState::GetPayment);
    if (!_requireTapCash) {
        RunPaymentStep();
        return;
    }
    if (customerPaymentArea)
        customerPaymentArea->onClick.AddListener(*this, [this] {
            if (_gameState != GameState::GetPayment)
                return;
            MoveCameraToGamePosition();
            RunPaymentStep();
        });
}

void GameController::RunPaymentStep() {
    if (_levelConfig.isPayingWithCard) {
        StartRoutine(ShowPosMachine());
        return;
    }
    MoveMoneyToBottom();
}

void GameController::MoveMoneyToBottom() {
    SetGameState(GameState::InsertMoney);
    if (cashRegister) {
        cashRegister->onAllPaymentCollected.AddListener(
            *this, [this](bool hadMistake) { OnAllPaymentCollected(hadMistake); });
        cashRegister->onCashEnteredRegister.AddListener(*this, [this] { OnCashEnteredRegister(); });
        cashRegister->ShowTotalZero();
    }
    if (mapController)
        mapController->GetAllMoneyFromCustomer();
    if (customerPaymentArea)
        customerPaymentArea->ResetPositionData();
    StartRoutine(InsertPayment());
}

engine::Routine GameController::InsertPayment() {
    co_await engine::WaitForSeconds{InputOnDelay};
    SetInputEnabled(true);
    if (_cashPayment)
        OnCashPaymentReceived(*_cashPayment);
    co_await engine::WaitForSeconds{CashTutorialDelay};
    TryShowingCashToRegisterTutorial();
}

void GameController::OnAllPaymentCollected(bool /*hasMistake: noted by the drawer, changes nothing here*/) {
    if (ApplicationManager* manager = Manager(); manager && manager->CanShowCashRegisterTutorial()) {
        if (tutorialCanvas)
            tutorialCanvas->Hide();
        manager->SetCashRegisterTutorialShowed();
    }
    StartRoutine(GiveRefundChange());
}

engine::Routine GameController::GiveRefundChange() {
    co_await engine::WaitForSeconds{RefundStateDelay};
    SetGameState(GameState::RefundChange);
    if (cashRegister)
        cashRegister->SwitchToRefundState();
    _remainingChange = _levelConfig.totalPayment() - _levelConfig.price();
    TryShowingGiveBackChangeTutorial();
    TryShowingExchangeTutorial();
    if (_remainingChange == engine::Decimal::Zero()) {
        OnPaidBackAllChange();
        co_return;
    }
    if (customerPaymentArea)
        customerPaymentArea->onReceivedChange.AddListener(
            *this, [this](Money& money) { Customer_OnReceivedChangeBack(money); });
    if (cashRegister)
        cashRegister->onPaidBackAllChange.AddListener(*this, [this] { OnPaidBackAllChange(); });
}

void GameController::Customer_OnReceivedChangeBack(Money& money) {
    _remainingChange -= money.value;
    if (cashRegister)
        cashRegister->MoneyMovedOut(money);
    TryShowingGiveBackChangeTutorial();
}

void GameController::OnPaidBackAllChange() {
    // The drawer reaches zero once per sale; a second report would close the sale twice.
    if (_gameState == GameState::End)
        return;
    SetGameState(GameState::End);
    SetInputEnabled(false);
    if (ApplicationManager* manager = Manager(); manager && _didShowGiveBackChangeTutorial)
        manager->SetGiveBackTutorialShowed();
    StartRoutine(FinishLevel());
}

engine::Routine GameController::FinishLevel() {
    StopTimeLimit();
    StopRushHourCountdown();
    const int cumulativeLevel = CumulativeLevel();
    Tracker::TrackLevelCompleted(cumulativeLevel, &_levelConfig);
    if (tutorialCanvas)
        tutorialCanvas->HideMoneyExchangeTutorial();
    MoveCameraToInitialPosition();
    co_await engine::WaitForSeconds{CheerDelay};

    if (Customer* customer = _customer.Get())
        customer->GoHappy();
    if (mapController)
        mapController->AdditionalCustomersHappy();
    if (uiController)
        uiController->PlayConfetti();
    if (cashRegister)
        cashRegister->ClearCashRegisterDisplay();
    EventsAPI::IncrementServedCustomers();
    co_await engine::WaitForSeconds{LevelEndDelay};
    LeaveTheSale(cumulativeLevel);
}

// [SECTION] Camera

void GameController::MoveCameraToGamePosition() {
    if (cameraController)
        cameraController->MoveToGameRotation();
    if (uiController && _levelPlay != LevelPlay::CardSale)
        uiController->ShowKeyView(_chestHelper.CollectedKeyCount());
}

void GameController::MoveCameraToInitialPosition() {
    if (cameraController)
        cameraController->MoveToInitialRotation();
    if (uiController)
        uiController->MovedToInitialPosition();
}

// [SECTION] Drawer and input events

void GameController::OnKeyCollected() {
    _chestHelper.CollectedNewKey();
    if (uiController)
        uiController->CollectedNewKey();
    _willShowChestPopup = _chestHelper.CollectedKeyCount() > 2;
}

void GameController::OnExchangeMoney(CashRegisterSlot& slot, Money& money) {
    if (_canShowExchangeTutorial) {
        if (tutorialCanvas)
            tutorialCanvas->HideMoneyExchangeTutorial();
        if (_inputHandler)
            _inputHandler->DisableMoneyExchangeTutorial();
        _canShowExchangeTutorial = false;
    }
    Tracker::TrackMoneyExchange(money.value, slot.GetValue());
}

void GameController::Register_OnMoneyReleased() {
    TryShowingExchangeTutorial();
}

void GameController::OnCashEnteredRegister() {
    TryShowingCashToRegisterTutorial();
}

// The idle hint while change is given: the piece to break when the player holds none of the one to give.
std::optional<ExchangeHint> GameController::IdleExchangeHint() const {
    if (_gameState != GameState::RefundChange || _levelConfig.isPayingWithCard || _canShowExchangeTutorial ||
        CumulativeLevel() < 3 || !cashRegister)
        return std::nullopt;
    const engine::Decimal needed =
        CashRegister::GetHighestMoneyToPayBack(cashRegister->GetCurrentRequiredChange());
    if (cashRegister->HasThatMoney(needed))
        return std::nullopt;
    const engine::Decimal larger = cashRegister->GetNearestHigherMoneyOwned(needed, 1);
    if (larger == engine::Decimal::Zero())
        return std::nullopt;
    return ExchangeHint{larger, needed};
}

void GameController::OnPlayerDidNothingFor3Secs() {
    _idleHint = IdleExchangeHint();
    if (_idleHint && tutorialCanvas)
        tutorialCanvas->ShowMoneyExchange(_idleHint->from, _idleHint->to);
}

// Only the idle hint goes: a give-change or exchange hint that was showing stays.
void GameController::OnPlayerTakeActionAfterAWhile() {
    if (_gameState != GameState::RefundChange || !_idleHint)
        return;
    _idleHint.reset();
    if (tutorialCanvas)
        tutorialCanvas->Hide();
}
