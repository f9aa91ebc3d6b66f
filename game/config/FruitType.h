// The loose produce of scale levels and of the fruit mini-game. The levels document gives a produce as
// 10000 plus its type (kFruitProductBase).
#pragma once

#include <string_view>

enum class FruitType {
    Green_Apple = 0,
    Kiwi = 1,
    Lemon = 2,
    Mango = 3,
    Onion = 4,
    Orange = 5,
    Pear = 6,
    Potato = 7,
    Red_Apple = 8,
    Tomato = 9,
};

inline constexpr int kFruitTypeCount = 10;
inline constexpr int kFruitProductBase = 10000;
// The scale's basket holds this many pieces.
inline constexpr int kBasketPieceCount = 9;

bool IsFruitType(int value);
// "Green_Apple", "Kiwi", …; empty for a value outside the table.
std::string_view FruitTypeName(FruitType type);
