// ObjectiveInfoViewModel: one objective as a row of the daily objectives popup shows it.
#pragma once

#include "game/services/LocalisationKey.h"

struct ObjectiveInfoViewModel {
    int CashReward = 0;
    // DAILY_OBJECTIVES_MAKE_REVENUE for a revenue objective, DAILY_OBJECTIVES_SERVE_CUSTOMERS otherwise.
    LocalisationKey DailyObjectiveKey = LocalisationKey::DAILY_OBJECTIVES_SERVE_CUSTOMERS;
    int Target = 0;
    int Current = 0;
    bool MoneySkinReward = false;
    bool EnvironmentReward = false;
    bool RegisterReward = false;
};
