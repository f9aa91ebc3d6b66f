// TownUpgradeType: the three aspects of the town's plot that level up, and their names, which are also the
// texts of their keys, labels and analytics values.
#pragma once

#include <array>
#include <string_view>

enum class TownUpgradeType { Building = 0, Income = 1, Landscape = 2 };

inline constexpr std::array<TownUpgradeType, 3> kTownUpgradeTypes{
    TownUpgradeType::Building, TownUpgradeType::Income, TownUpgradeType::Landscape};

// "Building", "Income" or "Landscape".
std::string_view TownUpgradeTypeName(TownUpgradeType type);
// The aspect an upgrade object's ItemNameString names: "Building", "Income", any other text the landscape
// (case matters: "building" is the landscape).
TownUpgradeType TownUpgradeTypeFromItemName(std::string_view itemName);
