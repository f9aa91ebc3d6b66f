// The rush-hour price label.
#include "game/store/PriceTagWithLabel.h"

#include "game/store/Product.h"

// Uses the product's own formatting, so both show prices alike.
void PriceTagWithLabel::SetPrice(const engine::Decimal& price) {
    if (Label)
        Label->text = Product::PriceText(price);
}
