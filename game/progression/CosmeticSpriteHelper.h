// CosmeticSpriteHelper: the picture of each cosmetic item, by kind and id (painted when first asked for).
#pragma once

#include "game/progression/CosmeticType.h"
#include "game/progression/ShopConfig.h"
#include "platform/ui/Sprite.h"

#include <optional>
#include <vector>

struct CosmeticSpriteHelper {
    std::vector<PaintedOnce<engine::Sprite>> Money;
    std::vector<PaintedOnce<engine::Sprite>> Environment;
    std::vector<PaintedOnce<engine::Sprite>> CashRegister;

    // The catalogue's pictures (shared with it: each is painted once).
    static CosmeticSpriteHelper From(const ShopConfig& config);
    // Nothing for `undefined`, an id past the list's end, or an item without a picture.
    std::optional<engine::Sprite> Get(CosmeticType type, int id) const;
};
