// The level controller's VIP customer: the offer while the customer walks in, and its two answers.
#include "game/level/GameController.h"
#include "game/store/Customer.h"
#include "game/ui/UIController.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tween.h"

#include <algorithm>

void GameController::ShowVIPCustomer() {
    _vipOfferTime = engine::Time::GameTime();
    if (!uiController) {
        VIP_OnAccepted();
        return;
    }
    uiController->ShowVIPCustomerPanel(
        _levelConfig.price(), VIPOptionsDelay, [this] { VIP_OnAccepted(); }, [this] { VIP_OnRejected(); });
}

void GameController::VIP_OnAccepted() {
    if (_vipTurnedAway || _gameState != GameState::WaitingCustomer)
        return;
    // A quick answer still lets the customer reach the counter before the product is shown.
    const double walked = engine::Time::GameTime() - _vipOfferTime;
    StartRoutine(LookAtTheProduct(static_cast<float>(std::max(0.0, WalkInDelay - walked))));
}

void GameController::VIP_OnRejected() {
    if (_vipTurnedAway || _gameState != GameState::WaitingCustomer)
        return;
    _vipTurnedAway = true;
    if (Customer* customer = _customer.Get())
        customer->LeaveFromRight();
    engine::tween::DelayedCall(*this, VIPLeaveDelay, [this] { ShowEndOfTheDayOrPlayNext(); });
}
