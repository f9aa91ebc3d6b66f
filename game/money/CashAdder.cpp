// Adding money to the balance from a scene control.
#include "game/money/CashAdder.h"

#include "game/level/ApplicationManager.h"
#include "platform/base/Log.h"

// Passes the amount to the application manager, then raises onBalanceChanged with the balance read
// back afterwards, so listeners get the manager's own total rather than one computed here.
void CashAdder::AddCash(int amount) {
    if (!ApplicationManager::instance) {
        engine::Log::Warning("No application manager to add {} to the balance", amount);
        return;
    }
    ApplicationManager::instance->IncreaseTotalRevenue(RevenueIncreaseReason::none, engine::Decimal(amount));
    onBalanceChanged.Invoke(ApplicationManager::CurrentMoney());
}
