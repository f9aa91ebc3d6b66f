// Which offer a rewarded video was for; its name is reported when the offer is passed by.
#pragma once

#include <string_view>

enum class RewardedVideoSource { unknown = 0, claimx3 = 1, chest = 2, tip_box = 3 };

std::string_view RewardedVideoSourceName(RewardedVideoSource source);
