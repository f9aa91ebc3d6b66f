// The level controller's money hints: the hand over each piece of the customer's cash to its compartment,
// then from the compartment of the largest piece of change still owed to the customer.
#include "game/level/ApplicationManager.h"
#include "game/level/GameController.h"
#include "game/money/CashRegister.h"
#include "game/money/TutorialCanvas.h"
#include "game/store/MapController.h"

namespace {
ApplicationManager* Manager() {
    return ApplicationManager::instance.Get();
}
} // namespace

// The next piece of the payment, in the order it was laid out, until every piece was pointed at.
void GameController::TryShowingCashToRegisterTutorial() {
    ApplicationManager* manager = Manager();
    if (!manager || !manager->CanShowCashRegisterTutorial() || !_cashPayment || !tutorialCanvas ||
        !mapController || _cashPaymentIndex >= _cashPayment->size())
        return;
    const engine::Decimal value = (*_cashPayment)[_cashPaymentIndex++];
    tutorialCanvas->ShowMoneyToRegister(value, mapController->GetMoneyPosition(value));
}

// The hint follows the change the drawer still waits for, so a piece taken back is owed (and pointed at)
// again.
void GameController::TryShowingGiveBackChangeTutorial() {
    ApplicationManager* manager = Manager();
    if (!manager || !manager->CanShowGiveBackTutorial() || !tutorialCanvas || !cashRegister)
        return;
    const engine::Decimal owed = cashRegister->GetCurrentRequiredChange();
    if (!(owed > engine::Decimal::Zero()))
        return;
    _didShowGiveBackChangeTutorial = true;
    tutorialCanvas->ShowGiveMoneyBack(owed);
}
