// Buying the plot.
#include "game/town/PlotOwnershipManager.h"

#include "game/town/ConfigAPI.h"
#include "game/town/GemWallet.h"
#include "game/town/IncomeManager.h"
#include "game/town/UpgradeStorage.h"

// Buys the plot once: payment, the saved flag, the income update and the event run in that order.
bool PlotOwnershipManager::OwnsPlot() {
    return UpgradeStorage::OwnsPlot();
}

void PlotOwnershipManager::BuyPlot() {
    if (OwnsPlot() || !configAPI)
        return;
    if (gemWallet)
        gemWallet->RemoveGems(configAPI->GetPlotPrice());
    // Saved before UpdateIncome, which computes an income of 0 while the plot is not owned.
    UpgradeStorage::SetOwnsPlot();
    if (incomeManager)
        incomeManager->UpdateIncome();
    OnOwnershipUpdated.Invoke();
}
