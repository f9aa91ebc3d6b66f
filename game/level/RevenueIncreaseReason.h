// Why the balance changed; passed with every change so listeners can tell a sale from a chest or tips.
#pragma once

#include <string_view>

// Member names are also the texts analytics report, hence lower case.
enum class RevenueIncreaseReason {
    none = 0, // spending, and amounts added without a category
    sales = 1,
    chest = 2,
    rush_hour = 3,
    vip = 4, // VIP income is credited as sales; kept for the stored numbers
    tips = 5,
    event_reward = 6,
    theft = 7,
    daily_objective = 8,
};

// The member's name ("sales", "rush_hour").
std::string_view RevenueIncreaseReasonName(RevenueIncreaseReason reason);
