// TownUpgradeSource: what paid for a town level, by the name the analytics receive.
#pragma once

#include <string_view>

enum class TownUpgradeSource { gems = 0, rewarded_video = 1 };

// "gems" or "rewarded_video".
std::string_view TownUpgradeSourceName(TownUpgradeSource source);
