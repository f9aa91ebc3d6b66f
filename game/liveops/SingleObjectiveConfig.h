// SingleObjectiveConfig: one daily objective of the chain — what it asks (earn income or serve customers)
// and what it pays (cash, or a random locked skin of one kind).
#pragma once

struct SingleObjectiveConfig {
    // Above 0: a revenue objective with this target (whole units of level income).
    int TargetRevenue = 0;
    // Used when TargetRevenue is 0 or less: serve this many customers.
    int TargetCustomers = 0;
    // Above 0: the reward is this much money.
    int CashReward = 0;
    // Otherwise the first set flag, in this order, names the kind of skin won.
    bool MoneySkinReward = false;
    bool EnvironmentReward = false;
    bool RegisterReward = false;

    bool IsRevenueObjective() const { return TargetRevenue > 0; }
    // The target shown and compared: TargetRevenue when above 0, else TargetCustomers.
    int Target() const { return TargetRevenue > 0 ? TargetRevenue : TargetCustomers; }
    // Met when the target above 0 is reached; an objective without a target above 0 is never met.
    bool IsMet(int progress) const {
        if (TargetRevenue > 0)
            return progress >= TargetRevenue;
        return TargetCustomers > 0 && progress >= TargetCustomers;
    }
};
