// The level controller's rush hour: the offer on the start tap, the customer's walk-in, the countdown with
// its loss and extra time, and the items served one by one through the scanner before the one payment for
// them all. The win is the level's end (GameControllerLevelEnd.cpp), which hands over to the won card.
#include "game/config/RemoteConfigAPI.h"
#include "game/level/ApplicationManager.h"
#include "game/level/GameController.h"
#include "game/level/InputHandler.h"
#include "game/modes/RushHourProcessor.h"
#include "game/money/CashRegister.h"
#include "game/money/TutorialCanvas.h"
#include "game/services/Tracker.h"
#include "game/store/BarcodeScanner.h"
#include "game/store/Customer.h"
#include "game/store/MapController.h"
#include "game/store/PriceTagWithLabel.h"
#include "platform/base/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Tween.h"

// A rush-hour record is played as one only where no mode checked before it (thief, scale) claims the
// level. Its items bring their own product checks; the level's own are not asked for.
void GameController::CheckRushHourLevel() {
    _isRushHour = _levelConfig.IsRushHourLevel() && !_isTheftLevel && !_isScaleLevel && !_isFruitsMechanic;
    if (!_isRushHour)
        return;
    if (!rushHourProcessor) {
        engine::Log::Warning(
            "Day {} level {} is a rush hour but the scene has none; it is sold as a plain sale", _day,
            _level);
        _isRushHour = false;
        return;
    }
    _requiresBarcodeScan = false;
    _requiresBarcodeTutorial = false;
    _requiresProductAlarmRemoval = false;
}

void GameController::OfferRushHour() {
    RushHourProcessor& processor = *rushHourProcessor;
    // The reward, the drawer and the progress past this level reach the store in the same frame, so a game
    // that dies on the won card neither credits the reward again nor loses it.
    processor.onRewardCredited = [this] {
        if (cashRegister)
            cashRegister->SaveMoneyData();
        if (ApplicationManager* manager = ApplicationManager::instance.Get())
            manager->SaveProgressPastLevel(*_configHandler);
    };
    processor.Offer(
        *_levelConfig.rushHourConfig, [this] { StartRoutine(ShowRushHour()); },
        [this] {
            // Skipped: nothing is sold, nothing credited, and the level counts as completed.
            ShowEndOfTheDayOrPlayNext();
            Tracker::TrackLevelCompleted(CumulativeLevel(), &_levelConfig);
        });
}

engine::Routine GameController::ShowRushHour() {
    if (Customer* customer = _customer.Get())
        customer->MoveToCheckOut();
    if (mapController)
        mapController->MoveAdditionalCustomersToCheckOut();
    co_await engine::WaitForSeconds{WalkInDelay};
    StartRushHourCountdown(_levelConfig.rushHourConfig->Duration);
    _rushHourServe = StartRoutine(ServeRushHourItems());
}

void GameController::StartRushHourCountdown(int duration) {
    if (!rushHourProcessor)
        return;
    rushHourProcessor->StartCountdown(duration, [this] {
        // The sale ended in the moment the time ran out: it stands.
        if (_gameState == GameState::End || _rushHourGivenUp) {
            engine::Log::Info("The rush hour's time ran out as the sale ended: the sale stands");
            return;
        }
        // A piece or the scanner in the player's hand goes back; nothing moves under the lost card.
        SetInputEnabled(false);
        if (tutorialCanvas)
            tutorialCanvas->Hide();
        rushHourProcessor->StartLostFlow([this](bool extraTime) {
            if (extraTime) {
                SetInputEnabled(true);
                StartRushHourCountdown(RemoteConfigAPI::TimeLimitExtraSeconds());
                return;
            }
            GiveUpRushHour();
        });
    });
}

// Given up: the entry paid stays paid, nothing is credited and the drawer keeps its saved counts; the
// day's end or the next level follows. The sale under the card is over and cannot finish any more.
void GameController::GiveUpRushHour() {
    _rushHourGivenUp = true;
    StopRoutine(_rushHourServe);
    StopRoutine(_rushHourBarcode);
    SetGameState(GameState::End);
    SetInputEnabled(false);
    TryShowingInterstitials();
    if (rushHourProcessor)
        rushHourProcessor->Hide();
    ShowEndOfTheDayOrPlayNext();
}

void GameController::StopRushHourCountdown() {
    if (rushHourProcessor)
        rushHourProcessor->StopCountdown();
}

bool GameController::IsRushHourActive() const {
    return rushHourProcessor && rushHourProcessor->IsActive();
}

engine::Routine GameController::ServeRushHourItems() {
    const std::vector<LevelConfig> items = _levelConfig.rushHourConfig->RushHourLevelConfigs;
    while (_rushHourItemIndex < items.size()) {
        const std::size_t index = _rushHourItemIndex;
        const LevelConfig& item = items[index];
        if (mapController) {
            mapController->InitializeMap(item);
            mapController->ShowProduct(item.requiresBarcodeScan);
        }
        _rushHourWaiting = true;
        StopRoutine(_rushHourBarcode);
        // The item is handed back once: a second release of the same scanned gun is not a second item.
        auto handedBack = [this, index, count = items.size()] {
            if (_rushHourItemIndex != index)
                return;
            ++_rushHourItemIndex;
            engine::tween::DelayedCall(*this, RushHourItemDelay, [this, last = _rushHourItemIndex >= count] {
                FinishRushHourItem(last);
            });
        };
        if (barcodeScanner)
            _rushHourBarcode = StartRoutine(ShowBarcode([] {},
                                                        [this] {
                                                            if (mapController)
                                                                mapController->ShowProduct(false);
                                                        },
                                                        handedBack));
        else
            handedBack();
        while (_rushHourWaiting)
            co_await engine::NextFrame{};
    }
}

// The item goes off the counter; after the last one the customer pays for all of them at once.
void GameController::FinishRushHourItem(bool last) {
    if (_rushHourGivenUp)
        return;
    if (barcodeScanner)
        barcodeScanner->ResetScanner();
    if (mapController)
        mapController->HideProduct();
    if (last) {
        if (barcodeScanner)
            barcodeScanner->GoBack();
        ShowPaymentForLevel(_levelConfig);
        MoveCameraToGamePosition();
        if (PriceTagWithLabel* tag = priceTagWithLabel.Get()) {
            tag->SetPrice(_levelConfig.price());
            tag->GetSceneObject().SetActive(true);
        }
        engine::tween::DelayedCall(*this, PaymentStepDelay, [this] {
            if (!_rushHourGivenUp)
                MoveToPaymentState();
        });
    }
    _rushHourWaiting = false;
}
