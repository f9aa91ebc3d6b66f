// The product categories of the store; the category unlocks of the levels document refer to them by number.
#pragma once

#include <optional>
#include <string_view>

// Members are written as the analytics and the unlock panels name the categories.
enum class ItemCategory {
    toys = 0,
    spirits = 1,
    instruments = 2,
    shoes = 3,
    perfumes = 4,
    bags = 5,
    electronics = 6,
    homeappliances = 7,
    plants = 8,
};

inline constexpr int kItemCategoryCount = 9;

// "toys", "spirits", …; empty for a value outside the enumeration.
std::string_view ItemCategoryName(ItemCategory category);
bool IsItemCategory(int value);
std::optional<ItemCategory> ParseItemCategory(std::string_view name);
