// Hourly income and the live payout.
#include "game/town/IncomeManager.h"

#include "game/town/ConfigAPI.h"
#include "game/town/GemWallet.h"
#include "game/town/UpgradeStorage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

// Derives the hourly income from the saved plot and levels and turns it into a payout of single
// gems. UpdateIncome ties the two together and has to run after a change has been saved, since a
// running payout keeps the interval it was started with.
int IncomeManager::CalculateIncomePerHour() const {
    if (!UpgradeStorage::OwnsPlot() || !configAPI)
        return 0;
    std::int64_t income = configAPI->GetPlotIncome();
    for (TownUpgradeType type : kTownUpgradeTypes)
        income += configAPI->GetItemIncome(type, UpgradeStorage::GetCurrentLevel(type));
    return static_cast<int>(std::min<std::int64_t>(income, std::numeric_limits<int>::max()));
}

float IncomeManager::GetIncomeInterval() const {
    const int income = CalculateIncomePerHour();
    // An income of 3 gives 1200 seconds; at 0, infinity avoids the division and tells UpdateIncome
    // to start no payout.
    return income > 0 ? 3600.0f / static_cast<float>(income) : std::numeric_limits<float>::infinity();
}

void IncomeManager::Start() {
    UpdateIncome();
}

void IncomeManager::UpdateIncome() {
    // Without stopping the old routine first, two payouts would add gems side by side.
    StopRoutine(_payout);
    const float interval = GetIncomeInterval();
    if (std::isfinite(interval) && IsActiveAndEnabled())
        _payout = StartRoutine(Payout(interval));
    OnIncomeChanged.Invoke(CalculateIncomePerHour());
}

engine::Routine IncomeManager::Payout(float interval) {
    while (true) {
        co_await engine::WaitForSeconds{interval};
        if (gemWallet)
            gemWallet->AddGems(1);
    }
}
