// ShopConfig: the catalogue of cosmetics — six money skins, six backgrounds, three drawers — with each
// item's picture and look. An item's id is its position in its list.
//
// Looks are painted when first needed: a skin's banknote faces and a background's patterns are made by the
// item's painter the first time the item is put on, then kept. A catalogue without painters (Plain) knows
// only how many items there are; the game's logic needs no more, so headless tests use it.
#pragma once

#include "game/money/BanknoteMaterials.h"
#include "platform/engine/Math.h"
#include "platform/render/Texture.h"
#include "platform/ui/Sprite.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// One surface look of a background: a pattern painted in two colours.
struct ShopEnvironmenMaterial {
    engine::TextureHandle texture;
    engine::Color color1;
    engine::Color color2;
};

// A background's looks, one per restyled scene material (0 the floors, 1 the walls). An empty list keeps
// the store's own floors and walls.
struct EnvironmentMaterials {
    std::vector<ShopEnvironmenMaterial> materials;
};

// A value painted by `paint` the first time it is asked for; copies share the painted value.
template <class T>
class PaintedOnce {
public:
    PaintedOnce() = default;
    explicit PaintedOnce(std::function<T()> paint)
        : _state(std::make_shared<State>(State{std::move(paint)})) {}
    bool HasPainter() const { return _state && _state->paint; }
    // Nothing when there is no painter.
    std::optional<T> Get() const {
        if (!HasPainter())
            return std::nullopt;
        if (!_state->value)
            _state->value = _state->paint();
        return _state->value;
    }

private:
    struct State {
        std::function<T()> paint;
        std::optional<T> value;
    };
    std::shared_ptr<State> _state;
};

struct ShopMoneyItem {
    int id = 0;
    PaintedOnce<engine::Sprite> image;
    PaintedOnce<BanknoteMaterials> material;
};

struct ShopEnvironmentItem {
    int id = 0;
    PaintedOnce<engine::Sprite> image;
    PaintedOnce<::EnvironmentMaterials> EnvironmentMaterials;
};

struct ShopRegisterItem {
    int id = 0;
    PaintedOnce<engine::Sprite> image;
};

struct ShopConfig {
    static constexpr int MoneyCount = 6;
    static constexpr int EnvironmentCount = 6;
    static constexpr int RegisterCount = 3;

    std::vector<ShopMoneyItem> moneyItems;
    std::vector<ShopEnvironmentItem> environmentItems;
    std::vector<ShopRegisterItem> registerItems;

    // Ids only: 6 money skins, 6 backgrounds, 3 drawers, no pictures or looks.
    static ShopConfig Plain();
};
