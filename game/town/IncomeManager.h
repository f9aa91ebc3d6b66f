// IncomeManager: the town's hourly gem income and the live payout while the town is open.
//
// The income is 0 without the plot; with it, the plot's own income plus what every aspect's levels add.
// UpdateIncome (when the town starts, after the plot is bought, after each level) restarts the payout: one
// gem every 3600 ÷ income seconds of game time, the first after one interval, none at an income of 0.
// The payout is a routine of this component and ends with the town scene.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

class ConfigAPI;
class GemWallet;

class IncomeManager : public engine::Component {
public:
    engine::Ref<ConfigAPI> configAPI;
    engine::Ref<GemWallet> gemWallet;

    // Raised by UpdateIncome with the gems per hour.
    engine::Event<int> OnIncomeChanged;

    // Gems per hour as the saved plot and levels stand (saturating at the 32-bit limit).
    int CalculateIncomePerHour() const;
    int GetHourlyIncome() const { return CalculateIncomePerHour(); }
    // Seconds between two gems: 3600 ÷ income, infinite at 0.
    float GetIncomeInterval() const;
    void UpdateIncome();

protected:
    void Start() override;

private:
    engine::Routine Payout(float interval);

    engine::RoutineHandle _payout;
};
