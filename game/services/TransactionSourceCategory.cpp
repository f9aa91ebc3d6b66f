// Names of the transaction sources, as the analytics service receives them.
#include "game/services/TransactionSourceCategory.h"

#include <array>

namespace {
// Maps a transaction source to its text by position, so this list must keep the enum's order:
// `initial` has value 8 and picks the ninth name.
constexpr std::array<std::string_view, 10> kNames = {
    "Claimx1_Tapped",
    "Claimx3_Tapped",
    "UnlockRandomCurrency_Money_WithCash",
    "UnlockRandomCurrency_Environment_WithCash",
    "rush_hour",
    "rush_hour_claim",
    "store_upgrade",
    "chest_screen",
    "initial",
    "tipbox_screen",
};
} // namespace

std::string_view TransactionSourceCategoryName(TransactionSourceCategory source) {
    const auto index = static_cast<std::size_t>(source);
    // A value outside the list gets the first name.
    return index < kNames.size() ? kNames[index] : kNames[0];
}
