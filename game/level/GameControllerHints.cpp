// The level controller's money hints: the hand over each piece of the customer's cash to its compartment,
// then from the compartment of the largest piece of change still owed to the customer.
#include "game/level/ApplicationManager.h"
#include "game/level/GameController.h"
#include "game/money/CashRegister.h"
#include "game/money/Money.h"
#include "game/money/TutorialCanvas.h"
#include "game/store/MapController.h"
#include "platform/engine/Transform.h"

namespace {
ApplicationManager* Manager() {
    return ApplicationManager::instance.Get();
}

// A piece of the customer's cash of that value still out of the drawer (the first one laid out), so that a
// second piece of a value is pointed at once the first went in; none when every such piece is in.
const Money* PieceOnTheCounter(const MapController& map, const CashRegister& drawer,
                               const engine::Decimal& value) {
    for (const engine::Ref<Money>& ref : map.CustomerPayment())
        if (const Money* money = ref.Get();
            money && money->value == value && !money->GetTransform().IsChildOf(drawer.GetTransform()))
            return money;
    return nullptr;
}
} // namespace

// The next piece of the payment still on the counter, in the order it was laid out, until every piece was
// pointed at.
void GameController::TryShowingCashToRegisterTutorial() {
    ApplicationManager* manager = Manager();
    if (!manager || !manager->CanShowCashRegisterTutorial() || !_cashPayment || !tutorialCanvas ||
        !mapController || !cashRegister || _cashPaymentIndex >= _cashPayment->size())
        return;
    auto pointAt = [this](const engine::Decimal& value) {
        const Money* piece = PieceOnTheCounter(*mapController, *cashRegister, value);
        if (piece)
            tutorialCanvas->ShowMoneyToRegister(value, piece->GetTransform().Position());
        return piece != nullptr;
    };
    // The hand never starts inside the drawer: a value whose pieces all went in before their turn is passed
    // over, and once the list is used up a piece still out (one that took such a piece's turn) is next.
    while (_cashPaymentIndex < _cashPayment->size())
        if (pointAt((*_cashPayment)[_cashPaymentIndex++]))
            return;
    for (const engine::Decimal& value : *_cashPayment)
        if (pointAt(value))
            return;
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
