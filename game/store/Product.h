// The product on the counter: its number, whether a child may buy it, its price and the price label that the
// scanner reads. The product's look is built by the scene; it carries the children "Price" (with the label
// "PriceText") and "PriceTAG" (the tag the scanner looks for), and optionally a security tag (ProductAlarm).
#pragma once

#include "platform/base/Decimal.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/TextMesh.h"

#include <string>

class Product : public engine::Component {
public:
    // What the label shows instead of the price until the barcode is scanned.
    static constexpr const char* HiddenPriceText = "Il ? lI";

    int Id = 0;
    bool canKidPurchase = true;

    void SetPrice(const engine::Decimal& price) { _price = price; }
    const engine::Decimal& Price() const { return _price; }
    // With barcode the label hides the price behind a mock barcode, otherwise it shows "$12.35".
    void ShowPrice(bool barcode);
    // "$12.35".
    static std::string PriceText(const engine::Decimal& price);
    const engine::TextMesh* PriceLabel() const { return _moneyText.Get(); }
    // Where the scanner must be held: the price tag's world position.
    engine::Vector3 GetPricePos() const;
    // Attaches the security tag when the level has one; false changes nothing.
    void SetAlarm(bool hasAlarm);
    engine::SceneObject* FindAlarm() const;

protected:
    void Awake() override;

private:
    engine::Decimal _price;
    engine::Ref<engine::TextMesh> _moneyText;
    engine::Ref<engine::SceneObject> _tagBg;
};
