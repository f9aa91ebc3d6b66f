// What a cell of the cosmetics shop's grid shows: a money skin, a background or a drawer.
#pragma once

#include "game/progression/CosmeticType.h"

enum class ShopItemType {
    MoneyItem = 0,
    EnvItem = 1,
    RegisterItem = 2,
};

constexpr CosmeticType CosmeticTypeOf(ShopItemType type) {
    switch (type) {
    case ShopItemType::MoneyItem:
        return CosmeticType::money;
    case ShopItemType::EnvItem:
        return CosmeticType::environment;
    case ShopItemType::RegisterItem:
        return CosmeticType::cash_register;
    }
    return CosmeticType::undefined;
}
