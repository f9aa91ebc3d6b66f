// Pictures of the cosmetic items.
#include "game/progression/CosmeticSpriteHelper.h"

// Copies the catalogue's pictures into one list per cosmetic kind and looks them up by kind and
// id. An id is simply a position in its list, so the lists must keep the catalogue's order for ids
// to match.
CosmeticSpriteHelper CosmeticSpriteHelper::From(const ShopConfig& config) {
    CosmeticSpriteHelper sprites;
    for (const ShopMoneyItem& item : config.moneyItems)
        sprites.Money.push_back(item.image);
    for (const ShopEnvironmentItem& item : config.environmentItems)
        sprites.Environment.push_back(item.image);
    for (const ShopRegisterItem& item : config.registerItems)
        sprites.CashRegister.push_back(item.image);
    return sprites;
}

std::optional<engine::Sprite> CosmeticSpriteHelper::Get(CosmeticType type, int id) const {
    const std::vector<PaintedOnce<engine::Sprite>>* list = nullptr;
    switch (type) {
    case CosmeticType::money:
        list = &Money;
        break;
    case CosmeticType::environment:
        list = &Environment;
        break;
    case CosmeticType::cash_register:
        list = &CashRegister;
        break;
    case CosmeticType::undefined:
        return std::nullopt;
    }
    // A list of six answers ids 0 to 5. The sign is tested before the cast, which would turn −1
    // into a huge index.
    if (id < 0 || id >= static_cast<int>(list->size()))
        return std::nullopt;
    return (*list)[static_cast<std::size_t>(id)].Get();
}
