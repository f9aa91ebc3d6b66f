// The level controller's card sale: the terminal slides in, the card goes into it, the player keys the
// price and confirms; the card goes back and the sale closes.
#include "game/level/ApplicationManager.h"
#include "game/level/GameController.h"
#include "game/money/CustomerPaymentArea.h"
#include "game/money/PosMachine.h"
#include "game/money/TutorialCanvas.h"
#include "game/store/MapController.h"

namespace {
ApplicationManager* Manager() {
    return ApplicationManager::instance.Get();
}
} // namespace

engine::Routine GameController::ShowPosMachine() {
    PosMachine* terminal = posMachine.Get();
    if (!terminal) {
        // A store without a terminal takes the card as paid.
        Pos_OnPaymentComplete(false);
        co_return;
    }
    terminal->GetSceneObject().SetActive(true);
    terminal->SetProductPrice(_levelConfig.price());
    terminal->onPaymentComplete.AddListener(*this,
                                            [this](bool hadMistake) { Pos_OnPaymentComplete(hadMistake); });
    co_await engine::WaitForSeconds{PosMachineDelay};
    if (Manager() && !Manager()->DidShowPosTutorial() && tutorialCanvas) {
        _requiresPosMachineTutorial = true;
        terminal->ShowTutorial(*tutorialCanvas);
    }
    if (mapController)
        mapController->MoveCardIntoPosMachine();
    SetGameState(GameState::InsertMoney);
    SetInputEnabled(true);
}

void GameController::Pos_OnPaymentComplete(bool hadMistake) {
    SetGameState(GameState::End);
    SetInputEnabled(false);
    if (hadMistake)
        _hadMisplacedMoney = true;
    if (_requiresPosMachineTutorial)
        if (ApplicationManager* manager = Manager())
            manager->SetPosTutorialShowed();
    StartRoutine(FinishCreditCard());
}

engine::Routine GameController::FinishCreditCard() {
    if (posMachine)
        posMachine->AnimateGreen();
    co_await engine::WaitForSeconds{CardBackDelay};
    if (mapController && customerPaymentArea)
        mapController->GetCreditCardBack(*customerPaymentArea);
    if (posMachine)
        posMachine->GoBack();
    StartRoutine(FinishLevel());
}
