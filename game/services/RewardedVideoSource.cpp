// Names of the rewarded-video offers, as the analytics service receives them.
#include "game/services/RewardedVideoSource.h"

std::string_view RewardedVideoSourceName(RewardedVideoSource source) {
    switch (source) {
    case RewardedVideoSource::claimx3:
        return "claimx3";
    case RewardedVideoSource::chest:
        return "chest";
    case RewardedVideoSource::tip_box:
        return "tip_box";
    case RewardedVideoSource::unknown:
        break;
    }
    return "unknown";
}
