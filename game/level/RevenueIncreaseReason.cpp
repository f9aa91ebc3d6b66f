// Names of the revenue reasons.
#include "game/level/RevenueIncreaseReason.h"

// Maps each reason to a fixed text; the views point at string literals, so they stay valid for the
// whole run.
std::string_view RevenueIncreaseReasonName(RevenueIncreaseReason reason) {
    switch (reason) {
    case RevenueIncreaseReason::none:
        return "none";
    case RevenueIncreaseReason::sales:
        return "sales";
    case RevenueIncreaseReason::chest:
        return "chest";
    case RevenueIncreaseReason::rush_hour:
        return "rush_hour";
    case RevenueIncreaseReason::vip:
        return "vip";
    case RevenueIncreaseReason::tips:
        return "tips";
    case RevenueIncreaseReason::event_reward:
        return "event_reward";
    case RevenueIncreaseReason::theft:
        return "theft";
    case RevenueIncreaseReason::daily_objective:
        return "daily_objective";
    }
    // Reached only by a number outside the enum, such as 9 cast to it, which then reads as "none".
    return "none";
}
