// Names of the produce types.
#include "game/config/FruitType.h"

#include <array>

namespace {
// Maps a produce number to its name by position, so this table must keep the order of FruitType;
// IsFruitType guards the lookup against numbers outside it.
constexpr std::array<std::string_view, kFruitTypeCount> kNames = {
    "Green_Apple", "Kiwi", "Lemon", "Mango", "Onion", "Orange", "Pear", "Potato", "Red_Apple", "Tomato",
};
} // namespace

bool IsFruitType(int value) {
    return value >= 0 && value < kFruitTypeCount;
}

std::string_view FruitTypeName(FruitType type) {
    const int index = static_cast<int>(type);
    return IsFruitType(index) ? kNames[static_cast<std::size_t>(index)] : std::string_view{};
}
