// Names of the product categories.
#include "game/config/ItemCategory.h"

#include <array>

namespace {
// Translates categories to names and back through one table indexed by the enumeration's value, so
// its order must match ItemCategory.
constexpr std::array<std::string_view, kItemCategoryCount> kNames = {
    "toys", "spirits", "instruments", "shoes", "perfumes", "bags", "electronics", "homeappliances", "plants",
};
} // namespace

std::string_view ItemCategoryName(ItemCategory category) {
    const int index = static_cast<int>(category);
    return IsItemCategory(index) ? kNames[static_cast<std::size_t>(index)] : std::string_view{};
}

bool IsItemCategory(int value) {
    return value >= 0 && value < kItemCategoryCount;
}

std::optional<ItemCategory> ParseItemCategory(std::string_view name) {
    // The comparison is exact and case-sensitive: "shoes" gives the category at index 3, while
    // "Shoes" gives nothing.
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name)
            return static_cast<ItemCategory>(i);
    return std::nullopt;
}
