// The aspects' names.
#include "game/town/TownUpgradeType.h"

// Turns aspects into names and back. Both directions fall back to Landscape, for a value outside
// the enum as for an unknown or empty text, and each name produced here reads back as its own
// aspect.
std::string_view TownUpgradeTypeName(TownUpgradeType type) {
    switch (type) {
    case TownUpgradeType::Building:
        return "Building";
    case TownUpgradeType::Income:
        return "Income";
    case TownUpgradeType::Landscape:
        return "Landscape";
    }
    return "Landscape";
}

TownUpgradeType TownUpgradeTypeFromItemName(std::string_view itemName) {
    if (itemName == "Building")
        return TownUpgradeType::Building;
    if (itemName == "Income")
        return TownUpgradeType::Income;
    return TownUpgradeType::Landscape;
}
