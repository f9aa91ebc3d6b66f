// The scene's product templates: what every product number of the levels document stands for and how it
// looks. Read from the shipped data file "products" (assets/products.json).
#pragma once

#include "game/config/ItemCategory.h"
#include "game/config/UnlockSprite.h"
#include "platform/engine/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The solid a product is drawn as.
enum class ProductShape { Box, Cylinder, Sphere, Capsule, RoundedSlab };

struct ProductTemplate {
    int Id = 0; // the product number of the levels document (1-based position in the list)
    std::string name;
    ItemCategory category = ItemCategory::toys;
    bool canKidPurchase = true;
    ProductShape shape = ProductShape::Box;
    engine::Vector3 size{0.1f, 0.1f, 0.1f}; // metres
    engine::Color mainColor = engine::Color::White();
    engine::Color accentColor = engine::Color::White();
};

class ProductCatalogue {
public:
    // Reads the file's text; nothing, with the reason in `error`, when it is not a valid product list.
    static std::optional<ProductCatalogue> Parse(std::string_view text, std::string* error = nullptr);
    // The shipped list; an empty catalogue (with a log line) when it is missing or broken.
    static ProductCatalogue LoadShipped();

    // In product-number order: Products()[n - 1] is product n.
    const std::vector<ProductTemplate>& Products() const { return _products; }
    // The bag of produce shown after a scale level's weighing.
    const ProductTemplate& ScaleProduct() const { return _scaleProduct; }
    // The unlock panel's pictures, one per category in ItemCategory order.
    std::vector<UnlockSprite> UnlockSprites() const;

private:
    std::vector<ProductTemplate> _products;
    ProductTemplate _scaleProduct;
};

std::optional<ProductShape> ParseProductShape(std::string_view name);
