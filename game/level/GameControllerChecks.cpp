// The level controller's product checks: the security tag tapped off the product, then the barcode scanned
// with the scanner station, before the payment.
#include "game/level/ApplicationManager.h"
#include "game/level/GameController.h"
#include "game/level/InputHandler.h"
#include "game/money/TutorialCanvas.h"
#include "game/store/BarcodeScanner.h"
#include "game/store/MapController.h"
#include "platform/base/Log.h"

namespace {
ApplicationManager* Manager() {
    return ApplicationManager::instance.Get();
}
} // namespace

// A level asks for checks its scene cannot play (no station, a product without a tag): they are skipped
// with a line in the log, so the sale goes on.
void GameController::CheckProductChecks() {
    // The two flags are working copies of the level's settings, so a check can be dropped here, or
    // the tag marked as done after its tap, while the level's record stays as it was.
    _requiresBarcodeScan = _levelConfig.requiresBarcodeScan;
    _requiresProductAlarmRemoval = _levelConfig.hasProductAlarm;
    if (_requiresBarcodeScan && !barcodeScanner) {
        engine::Log::Warning(
            "Day {} level {} asks for a barcode scan but the store has no scanner; the price "
            "is shown at once",
            _day, _level);
        _requiresBarcodeScan = false;
    }
    // Without a map controller the product is null, which counts as a product without a tag: the
    // tag step is dropped too.
    Product* product = mapController ? mapController->GetProduct() : nullptr;
    if (_requiresProductAlarmRemoval && (!product || !product->FindAlarm())) {
        engine::Log::Warning("Day {} level {} asks for a security tag but its product has none; the tag step "
                             "is skipped",
                             _day, _level);
        _requiresProductAlarmRemoval = false;
    }
    // Read after the scan flag may have been cleared above, so a store without a scanner never
    // asks for the barcode lesson either.
    _requiresBarcodeTutorial = _requiresBarcodeScan && Manager() && !Manager()->DidShowBarcodeTutorial();
}

// [SECTION] Security tag

void GameController::HandleProductAlarmTapped() {
    // The handler comes off before the sequence is started again below; left on, another tap would
    // start a second LookAtTheProduct beside the first.
    if (_inputHandler)
        _inputHandler->productAlarmTapped.RemoveListener(_productAlarmListener);
    _productAlarmListener = 0;
    // Cleared ahead of the new LookAtTheProduct run, which must not find the tag still pending.
    _requiresProductAlarmRemoval = false;
    if (mapController)
        mapController->RemoveProductAlarm();
    if (tutorialCanvas)
        tutorialCanvas->Hide();
    StartRoutine(LookAtTheProduct(0));
}

// [SECTION] Barcode

engine::Routine GameController::ShowBarcode(std::function<void()> onScanStart,
                                            std::function<void()> onScanCompleted,
                                            std::function<void()> onReleaseBack) {
    SetGameState(GameState::ScanBarcode);
    if (BarcodeScanner* scanner = barcodeScanner.Get()) {
        scanner->GetSceneObject().SetActive(true);
        // The station outlives a single scan, and a rush hour sends several items through it.
        // Handlers left from an earlier run would fire together with the new ones and advance the
        // sequence twice.
        scanner->onScanStart.RemoveAllListeners();
        scanner->onScanComplete.RemoveAllListeners();
        scanner->onReleaseBack.RemoveAllListeners();
        scanner->onScanStart.AddListener(
            *this,
            onScanStart ? std::move(onScanStart) : std::function<void()>([this] { Barcode_OnScanStart(); }));
        scanner->onScanComplete.AddListener(
            *this, onScanCompleted ? std::move(onScanCompleted)
                                   : std::function<void()>([this] { Barcode_OnScanComplete(); }));
        scanner->onReleaseBack.AddListener(
            *this, onReleaseBack ? std::move(onReleaseBack)
                                 : std::function<void()>([this] { Barcode_OnReleaseBack(); }));
    }
    SetInputEnabled(true);
    co_await engine::WaitForSeconds{BarcodeHintDelay};
    if (_requiresBarcodeTutorial && tutorialCanvas && mapController)
        tutorialCanvas->ShowBarcodeToProduct(mapController->GetProductPricePos());
}

void GameController::Barcode_OnScanStart() {
    if (_requiresBarcodeTutorial && tutorialCanvas)
        tutorialCanvas->Hide();
}

void GameController::Barcode_OnScanComplete() {
    // A card customer's card already lies on the counter; no cash comes with it.
    if (mapController && customerPaymentArea && !_levelConfig.isPayingWithCard) {
        const bool tutorialOrder = Manager() && Manager()->CanShowCashRegisterTutorial();
        // For a card, or without a map controller or payment area, the list stays unset, and the
        // cash hint returns at once when it finds none. Otherwise that hint walks these values in
        // the order they are stored.
        _cashPayment = mapController->ShowPayment(*customerPaymentArea, _levelConfig, tutorialOrder);
    }
    if (mapController)
        mapController->ShowProduct(false);
    if (_requiresBarcodeTutorial && tutorialCanvas && mapController)
        tutorialCanvas->ShowProductToBarcode(mapController->GetProductPricePos());
}

void GameController::Barcode_OnReleaseBack() {
    SetInputEnabled(false);
    if (_requiresBarcodeTutorial) {
        if (tutorialCanvas)
            tutorialCanvas->Hide();
        // The lesson counts as shown only when the scanner is released, not when its hint appears,
        // so a scan broken off earlier leaves it unmarked.
        if (ApplicationManager* manager = Manager())
            manager->SetBarcodeTutorialShowed();
    }
    StartRoutine(SendScannerAway());
}

// Input is already off when this starts. With ScannerAwayDelay at 0.5 s, the camera and the
// scanner move 0.5 s after the release and the payment state follows at 1 s, so the second wait
// gives both moves time before the payment begins.
engine::Routine GameController::SendScannerAway() {
    co_await engine::WaitForSeconds{ScannerAwayDelay};
    if (!_requireTapCash)
        MoveCameraToGamePosition();
    if (barcodeScanner)
        barcodeScanner->GoBack();
    co_await engine::WaitForSeconds{ScannerAwayDelay};
    MoveToPaymentState();
}
