// The upgrade sources' names.
#include "game/town/TownUpgradeSource.h"

std::string_view TownUpgradeSourceName(TownUpgradeSource source) {
    return source == TownUpgradeSource::rewarded_video ? "rewarded_video" : "gems";
}
